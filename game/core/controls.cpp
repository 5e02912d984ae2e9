// The simulation steps of a play frame: the local player's input, the enemies on
// the authoritative machine, the replicas on the joining machine, and the other
// player's tank.
#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/wrap.h"

namespace fortwar {
namespace {

constexpr int EngineMovingFrequency = 22000;
constexpr int EngineStandingFrequency = 19000;

// The direction states in the order they are tested: the first held one steers.
constexpr std::array<std::pair<TInputState, TDirection>, DirectionCount> SteeringStates{{
    {TInputState::inLeft, TDirection::drLeft},
    {TInputState::inRight, TDirection::drRight},
    {TInputState::inUp, TDirection::drUp},
    {TInputState::inDown, TDirection::drDown},
}};

constexpr std::int32_t TurnDownDraw = 10, TurnDownAbove = 5;

}  // namespace

void Game::SimulateFrame() {
  LocalInputStep();
  if (IsAuthoritative()) {
    EnemyStep();
    BulletPass();
  } else {
    ReplicaStep();
  }
  PeerStep();
}

void Game::LocalInputStep() {
  if (LocalPlayerOut) return;
  DXInput.Update();
  TTank& tank = Tanks[static_cast<std::size_t>(LocalPlayer)];
  // A press made while the tank is dead stays in the set for its next life.
  if (!tank.Alive) return;

  if (DXInput.Contains(TInputState::inButton1)) {
    DXInput.Remove(TInputState::inButton1);
    if (!tank.BulletFlying && P.DXTimer.Enabled()) {
      FireBullet(LocalPlayer);
      LevelScore = WrapAdd(LevelScore, -1);
      ShotsFired = WrapAdd(ShotsFired, 1);
    }
  }
  if (DXInput.Contains(TInputState::inButton3)) {
    DXInput.Remove(TInputState::inButton3);
    if (tank.MinesLaid < MineCount && P.DXTimer.Enabled() && LayMine(LocalPlayer)) {
      tank.MinesLaid = WrapAdd(tank.MinesLaid, 1);
      LevelScore = WrapAdd(LevelScore, -1);
    }
  }

  for (const auto& [state, direction] : SteeringStates) {
    if (!DXInput.Contains(state)) continue;
    P.DXWaveList1.SetFrequency(snd::Liten, EngineMovingFrequency);
    if (!LocalMoving) {
      LocalMoving = true;
      if (!SinglePlayer) SendGameMessage(gmMoveStart, MessageFields(LocalPlayer));
    }
    MoveTank(LocalPlayer, direction);
    return;
  }

  LocalMoving = false;
  // On every standing frame, not only the first: each one puts the other machine's copy right.
  if (!SinglePlayer) {
    SendGameMessage(gmMoveStop, MessageFields(LocalPlayer));
    SendTankPosition(LocalPlayer);
  }
  P.DXWaveList1.SetFrequency(snd::Liten, EngineStandingFrequency);
}

void Game::EnemyStep() {
  for (std::int32_t i = FirstEnemy; i < TankCount; ++i) {
    TTank& tank = Tanks[static_cast<std::size_t>(i)];
    if (!tank.Alive || !IsDirection(tank.Direction)) continue;
    const TDirection d = tank.Direction;
    if (MoveTank(i, d)) continue;
    // Blocked: unless it was going down already, down is the likelier way on,
    // towards the home base.
    tank.Direction = d != TDirection::drDown && P.Rand.Random(TurnDownDraw) > TurnDownAbove
                         ? TDirection::drDown
                         : static_cast<TDirection>(P.Rand.Random(DirectionCount));
    SendTankPosition(i);
  }
}

void Game::ReplicaStep() {
  for (std::int32_t i = FirstEnemy; i < TankCount; ++i) {
    if (Tanks[static_cast<std::size_t>(i)].Alive) MoveTankReplica(i);
  }
  for (std::int32_t b = 0; b < BulletCount; ++b) {
    if (Bullets[static_cast<std::size_t>(b)].Active) BulletFlightStep(b);
  }
}

void Game::PeerStep() {
  if (RemoteMoving) MoveTankReplica(1 - LocalPlayer);
}

}  // namespace fortwar
