// Tanks onto the field: the players at the start of play and after a death, the
// enemies at the start, in two timed stages after it, and as replacements.
#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"

namespace fortwar {
namespace {

constexpr int EngineSpawnFrequency = 4900;
constexpr int EnemyEngineVolume = -1000;
constexpr std::int32_t CarrierDraw = 8, CarrierValue = 4;  // one enemy in eight carries

// The kind each value of the spawn's draw stands for.
constexpr auto EnemyKindDraws = std::to_array<TTankKind>(
    {TTankKind::tkSmall, TTankKind::tkLarge, TTankKind::tkBauta, TTankKind::tkFast, TTankKind::tkSmart});
constexpr auto EnemyKindDrawCount = static_cast<std::int32_t>(EnemyKindDraws.size());

void TakeKindValues(TTank& tank, const TankKindRule& rule) {
  tank.Armour = rule.Armour;
  tank.Speed = rule.Speed;
  tank.BulletSpeed = rule.BulletSpeed;
  tank.Ammo = rule.Ammo;
  tank.Hover = rule.Hover;
}

// The Timer1 stages: which entry points each tick fills, by SimultanTanks.
struct SpawnStage {
  std::int32_t Above[SpawnPointCount];  // point i spawns when SimultanTanks > Above[i]
};
constexpr SpawnStage FirstTick{{3, 4, 5}};
constexpr SpawnStage SecondTick{{6, 7, 8}};
constexpr std::int32_t SecondWaveAbove = 6;

}  // namespace

void Game::SpawnEnemy(TPoint point) {
  if (!IsAuthoritative()) return;

  TTank* slot = nullptr;
  for (std::size_t i = FirstEnemy; i < Tanks.size() && !slot; ++i) {
    if (!Tanks[i].Alive) slot = &Tanks[i];
  }
  if (!slot) return;
  const bool anyLeft = LeftSmall > 0 || LeftFast > 0 || LeftLarge > 0 || LeftBauta > 0 || LeftSmart > 0;
  if (!anyLeft) return;

  // Every kind with tanks left is equally likely, however many it has left.
  TTankKind kind{};
  std::int32_t* left = nullptr;
  do {
    kind = EnemyKindDraws[static_cast<std::size_t>(P.Rand.Random(EnemyKindDrawCount))];
    left = EnemiesLeftOf(kind);
  } while (*left <= 0);
  *left -= 1;

  TTank& tank = *slot;
  tank.Kind = kind;
  tank.X = point.X;
  tank.Y = point.Y;
  tank.Width = TankSize;
  tank.Height = TankSize;
  TakeKindValues(tank, *FindTankKindRule(kind));
  tank.CarriesPowerUp = P.Rand.Random(CarrierDraw) == CarrierValue;
  tank.BulletFlying = false;
  tank.Alive = true;
  // The direction is left as the slot had it: a replacement keeps the dead tank's.

  StartEnemyEngine();

  if (IsNetworkHost()) {
    const auto index = static_cast<std::int32_t>(slot - Tanks.data());
    SendGameMessage(gmTankSpawned, MessageFields(index, tank.X, tank.Y, tank.Kind, tank.Armour,
                                                 tank.Speed, tank.CarriesPowerUp));
  }
}

void Game::StartEnemyEngine() {
  if (EnemiesStarted) return;
  PlayEnemyEngine();
  EnemiesStarted = true;
}

void Game::PlaySpawnedPlayerEngine() {
  P.DXWaveList1.SetFrequency(snd::Liten, EngineSpawnFrequency);
  P.DXWaveList1.Play(snd::Liten);
  P.DXWaveList1.SetVolume(snd::Liten, 0);
}

void Game::PlayEnemyEngine() {
  P.DXWaveList1.SetLooped(snd::Stor, true);
  P.DXWaveList1.SetVolume(snd::Stor, EnemyEngineVolume);
  P.DXWaveList1.Play(snd::Stor);
}

void Game::SpawnPlayer(std::int32_t index, std::int32_t x, std::int32_t y, TTankKind kind) {
  if (!IsAuthoritative() || !IsPlayerSlot(index)) return;

  TTank& tank = Tanks[static_cast<std::size_t>(index)];
  tank.Kind = kind;
  tank.X = x;
  tank.Y = y;
  tank.Width = TankSize;
  tank.Height = TankSize;
  tank.Direction = TDirection::drUp;
  tank.MinesLaid = 0;

  const TTank& saved = SavedTanks[static_cast<std::size_t>(index)];
  if (LevelTime != 0) {
    // A respawn during play: the power-ups are lost. A kind without a rule
    // keeps what the slot held.
    if (const TankKindRule* rule = FindTankKindRule(kind)) TakeKindValues(tank, *rule);
  } else if (saved.Speed > 0) {
    // The level's start: the power-ups carried over from the level before.
    tank.Armour = saved.Armour;
    tank.Speed = saved.Speed;
    tank.BulletSpeed = saved.BulletSpeed;
    tank.Hover = saved.Hover;
    tank.Ammo = saved.Ammo;
  } else {
    TakeKindValues(tank, *FindTankKindRule(TTankKind::tkSmall));
  }

  tank.CarriesPowerUp = false;
  tank.BulletFlying = false;
  tank.Alive = true;

  if (index == 0) PlaySpawnedPlayerEngine();
  if (IsNetworkHost()) SendPlayerSpawned(index);
}

void Game::SendPlayerSpawned(std::int32_t index) {
  if (!IsPlayerSlot(index)) return;
  const TTank& tank = Tanks[static_cast<std::size_t>(index)];
  SendGameMessage(gmTankSpawned,
                  MessageFields(index, tank.X, tank.Y, tank.Kind, tank.Armour, tank.Speed,
                                tank.CarriesPowerUp, tank.Hover, tank.Ammo, tank.BulletSpeed));
}

void Game::RespawnLocalTankFresh(std::int32_t x) {
  TTank& tank = Tanks[static_cast<std::size_t>(LocalPlayer)];
  const std::int32_t minesLaid = tank.MinesLaid;
  tank = TTank{};
  tank.Kind = TTankKind::tkSmall;
  tank.X = x;
  tank.Y = Player0Start.Y;
  tank.Width = TankSize;
  tank.Height = TankSize;
  TakeKindValues(tank, *FindTankKindRule(TTankKind::tkSmall));
  tank.Direction = TDirection::drUp;
  tank.Alive = true;
  tank.MinesLaid = minesLaid;
  SendPlayerSpawned(LocalPlayer);
}

void Game::Timer1Timer() {
  P.Timer1.SetEnabled(false);
  const SpawnStage& stage = SecondWaveDue ? SecondTick : FirstTick;
  for (std::size_t point = 0; point < SpawnPoints.size(); ++point) {
    if (SimultanTanks > stage.Above[point]) SpawnEnemy(SpawnPoints[point]);
  }
  if (SimultanTanks > SecondWaveAbove && !SecondWaveDue) {
    SecondWaveDue = true;
    P.Timer1.SetEnabled(true);
  }
}

}  // namespace fortwar
