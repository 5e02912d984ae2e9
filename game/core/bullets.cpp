// Combat: firing, the bullet pass of the authoritative machine, and kills.
#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/overlap.h"
#include "game/core/isoundbank.h"
#include "game/core/wrap.h"
#include "platform/rounding.h"

namespace fortwar {
namespace {

constexpr std::int32_t HardBridgeDamage = 4;

// What the fall of a wall of each type does, and what its shooter scores and counts.
struct WallFall {
  TWallType Type;
  bool BecomesWater;  // else it goes
  std::int32_t Score;
  std::int32_t Game::*Counter;
};
constexpr std::array<WallFall, 3> WallFalls{{
    {TWallType::wtStone, false, 27, &Game::StonesDestroyed},
    {TWallType::wtBrick, false, 7, &Game::BricksDestroyed},
    {TWallType::wtBridge, true, 100, &Game::BridgesDestroyed},
}};

bool IsBulletTarget(const TWall& wall) {
  if (!wall.Active) return false;
  const WallTypeRule* rule = FindWallTypeRule(wall.WallType);
  return rule && rule->StopsBullets;
}
void PlayAt(ISoundBank& bank, int sound, std::int32_t pan, int volume) {
  bank.SetPan(sound, pan);
  bank.SetVolume(sound, volume);
  bank.Play(sound);
}

}  // namespace

void Game::FireBullet(std::int32_t index) {
  if (index < 0 || index >= TankCount) return;
  const TTank& t = Tanks[static_cast<std::size_t>(index)];
  TBullet& b = Bullets[static_cast<std::size_t>(index)];
  b.Active = true;
  Tanks[static_cast<std::size_t>(index)].BulletFlying = true;
  b.Width = BulletSize;
  b.Height = BulletSize;

  const std::int32_t down = platform::RoundHalfEven(t.Height / 2.0 - b.Height / 2.0);
  const std::int32_t across = platform::RoundHalfEven(t.Width / 2.0 - b.Width / 2.0);
  switch (t.Direction) {
    case TDirection::drLeft: b.X = t.X; b.Y = WrapAdd(t.Y, down); break;
    case TDirection::drRight: b.X = WrapAdd(t.X, t.Width); b.Y = WrapAdd(t.Y, down); break;
    case TDirection::drUp: b.X = WrapAdd(t.X, across); b.Y = t.Y; break;
    case TDirection::drDown: b.X = WrapAdd(t.X, across); b.Y = WrapAdd(t.Y, t.Height); break;
  }
  b.Speed = t.BulletSpeed;
  b.Ammo = t.Ammo;
  b.Direction = t.Direction;
  b.FromEnemy = index >= FirstEnemy;
  b.Owner = index;

  P.DXWaveList1.SetVolume(snd::Skott, index >= FirstEnemy ? snd::EnemyShotVolume : 0);
  P.DXWaveList1.SetPan(snd::Skott, SoundPan(t.X, t.Width));
  P.DXWaveList1.Play(snd::Skott);

  if (!SinglePlayer) {
    SendGameMessage(gmBulletFired,
                    MessageFields(index, index, b.X, b.Y, b.Speed, b.Ammo, b.Direction, b.FromEnemy));
  }
}

void Game::RemoveBullet(std::int32_t b) {
  TBullet& bullet = Bullets[static_cast<std::size_t>(b)];
  bullet.Active = false;
  if (IsNetworkHost()) SendGameMessage(gmBulletRemoved, MessageFields(b));
  if (bullet.Owner >= 0 && bullet.Owner < TankCount) {
    Tanks[static_cast<std::size_t>(bullet.Owner)].BulletFlying = false;
  }
}

bool Game::BulletFlightStep(std::int32_t b) {
  TBullet& bullet = Bullets[static_cast<std::size_t>(b)];
  // Only the bullet's corner counts: going right or down it leaves only once
  // the corner is beyond the far edge.
  bool left = false;
  switch (bullet.Direction) {
    case TDirection::drLeft:
      bullet.X = WrapSub(bullet.X, bullet.Speed);
      left = bullet.X < 0;
      break;
    case TDirection::drRight:
      bullet.X = WrapAdd(bullet.X, bullet.Speed);
      left = bullet.X > P.DXDraw.Width();
      break;
    case TDirection::drUp:
      bullet.Y = WrapSub(bullet.Y, bullet.Speed);
      left = bullet.Y < 0;
      break;
    case TDirection::drDown:
      bullet.Y = WrapAdd(bullet.Y, bullet.Speed);
      left = bullet.Y > P.DXDraw.Height();
      break;
  }
  if (left) RemoveBullet(b);
  return !left;
}

void Game::BulletPass() {
  for (std::int32_t b = 0; b < BulletCount; ++b) {
    TBullet& bullet = Bullets[static_cast<std::size_t>(b)];
    if (!bullet.Active) continue;
    if (!BulletFlightStep(b)) continue;
    if (BulletHitsWall(b)) continue;
    if (LocalPlayerOut) continue;
    // Any bullet breaks an open home base, the players' own too.
    if (HomeShield == 0 && OverlapTest(RgnB, HomeBaseRect, RectOf(bullet))) {
      RemoveBullet(b);
      if (IsNetworkHost()) SendGameMessage(gmHomeDestroyed, MessageFields(0));
      EndLocalGame();
      return;  // later slots do not move on this frame
    }
    if (BulletHitsTank(b)) continue;
    BulletHitsBullet(b);
  }
}

bool Game::BulletHitsWall(std::int32_t b) {
  const TBullet& bullet = Bullets[static_cast<std::size_t>(b)];
  for (std::int32_t w = 0; w < WallCount; ++w) {
    TWall& wall = Walls[static_cast<std::size_t>(w)];
    if (!IsBulletTarget(wall)) continue;
    if (!OverlapTest(RgnA, RectOf(wall), RectOf(bullet))) continue;

    const std::int32_t owner = bullet.Owner;
    const TAmmoKind ammo = bullet.Ammo;
    RemoveBullet(b);
    if (ammo == TAmmoKind::akHard) {
      wall.HitPoints = wall.WallType == TWallType::wtBridge ? WrapAdd(wall.HitPoints, -HardBridgeDamage) : 0;
    } else {
      wall.HitPoints = WrapAdd(wall.HitPoints, -1);
    }

    if (wall.HitPoints > 0) {
      PlayAt(P.DXWaveList1, snd::Hard, SoundPan(wall.X, wall.Width), 0);
      if (IsNetworkHost()) SendGameMessage(gmPlaySound, MessageFields(snd::Hard, 0, 0));
      return true;
    }

    if (IsNetworkHost()) SendGameMessage(gmWallDestroyed, MessageFields(w, owner));
    WallFallen(wall, owner);
    return true;
  }
  return false;
}

bool Game::BulletHitsTank(std::int32_t b) {
  const TBullet& bullet = Bullets[static_cast<std::size_t>(b)];
  for (std::int32_t t = 0; t < TankCount; ++t) {
    TTank& tank = Tanks[static_cast<std::size_t>(t)];
    if (!tank.Alive || t == bullet.Owner) continue;
    if (bullet.FromEnemy && t >= FirstEnemy) continue;  // enemies do not hit each other
    if (!OverlapTest(RgnC, RectOf(tank), RectOf(bullet))) continue;

    const std::int32_t owner = bullet.Owner;
    const TAmmoKind ammo = bullet.Ammo;
    RemoveBullet(b);
    tank.Armour = ammo == TAmmoKind::akHard ? 0 : WrapAdd(tank.Armour, -1);
    if (tank.Armour != 0) {
      const std::int32_t pan = SoundPan(tank.X, tank.Width);
      PlayAt(P.DXWaveList1, snd::Ricochet, pan, 0);
      if (IsNetworkHost()) SendGameMessage(gmPlaySound, MessageFields(snd::Ricochet, 0, pan));
    } else {
      KillTank(t, owner);
    }
    return true;
  }
  return false;
}

void Game::WallFallen(TWall& wall, std::int32_t owner) {
  for (const WallFall& fall : WallFalls) {
    if (fall.Type != wall.WallType) continue;
    // A bridge stays active as water, and now stops tanks.
    if (fall.BecomesWater)
      wall.WallType = TWallType::wtWater;
    else
      wall.Active = false;
    if (owner == LocalPlayer) {
      LevelScore = WrapAdd(LevelScore, fall.Score);
      this->*fall.Counter = WrapAdd(this->*fall.Counter, 1);
    }
    return;
  }
}

void Game::BulletHitsBullet(std::int32_t b) {
  const TBullet& bullet = Bullets[static_cast<std::size_t>(b)];
  for (std::int32_t j = 0; j < BulletCount; ++j) {
    const TBullet& other = Bullets[static_cast<std::size_t>(j)];
    // Only a player's bullet is met, so two enemy bullets fly through each other.
    if (j == b || !other.Active || !IsPlayerSlot(other.Owner)) continue;
    if (!OverlapTest(RgnB, RectOf(other), RectOf(bullet))) continue;
    RemoveBullet(b);
    RemoveBullet(j);
    return;
  }
}

void Game::KillTank(std::int32_t victim, std::int32_t killer) {
  TTank& tank = Tanks[static_cast<std::size_t>(victim)];
  tank.Alive = false;
  if (IsNetworkHost()) SendGameMessage(gmTankDestroyed, MessageFields(victim, killer));

  if (victim == LocalPlayer) {
    LocalTankLost();
    return;  // a player's death never completes a level
  }
  if (victim >= FirstEnemy) EnemyDestroyed(victim, killer == LocalPlayer);
  // The other player's machine counts that player's lives when gmTankDestroyed arrives.
}

void Game::LocalTankLost() {
  const TTank& tank = Tanks[static_cast<std::size_t>(LocalPlayer)];
  PlayAt(P.DXWaveList1, snd::Litensprangs, SoundPan(tank.X, tank.Width), 0);
  Lives = WrapAdd(Lives, -1);
  if (Lives > 0) {
    if (IsAuthoritative()) {
      SpawnPlayer(LocalPlayer, Player0Start.X, Player0Start.Y, TTankKind::tkSmall);
    } else {
      RespawnLocalTankFresh(Player1Start.X);
    }
  } else if (SinglePlayer) {
    EndLocalGame();
  } else {
    LocalPlayerOutOfLives();
  }
}

void Game::EnemyDestroyed(std::int32_t victim, bool scores) {
  const TTank& tank = Tanks[static_cast<std::size_t>(victim)];
  if (tank.CarriesPowerUp) SpawnPowerUp();
  PlayAt(P.DXWaveList1, snd::Explosion, SoundPan(tank.X, tank.Width), snd::ExplosionVolume);
  if (scores) LevelScore = WrapAdd(LevelScore, KillScore(tank.Kind));
  const auto point = P.Rand.Random(static_cast<std::int32_t>(SpawnPoints.size()));
  SpawnEnemy(SpawnPoints[static_cast<std::size_t>(point)]);

  bool allDead = true;
  for (std::size_t i = FirstEnemy; i < Tanks.size(); ++i) allDead = allDead && !Tanks[i].Alive;
  if (EnemiesStarted && allDead) CompleteLevel();
}

void Game::LocalPlayerOutOfLives() {
  SendGameMessage(gmPlayerOut, MessageFields(LocalPlayer));
  (LocalPlayer == 0 ? Player0InGame : Player1InGame) = false;
  if (!Player0InGame && !Player1InGame) {
    GameOver = true;
    Playing = false;
  }
  TotalScore = WrapAdd(TotalScore, LevelScore);
  LocalPlayerOut = true;
  StartBonesOverlay();
}

}  // namespace fortwar
