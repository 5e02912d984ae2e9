// What the host's reports of tanks, bullets, walls and power-ups do to the
// receiving machine's world.
#include <gtest/gtest.h>

#include <climits>

#include "game/core/assets.h"
#include "game/core/isoundbank.h"
#include "tests/network_core/netgame.h"
#include "tests/play/tankfields.h"

namespace fortwar::testing {
namespace {

using Sounds = std::vector<SoundCall>;

TEST(TankPositionMessage, SetsDirectionAndPositionOnly) {
  NetGame t;
  TTank& tank = t.game.Tanks[5];
  tank.Alive = false;
  tank.Speed = 3;
  t.Receive(gmTankPosition, "5;-20;2147483647;3;");
  EXPECT_EQ(tank.X, -20);
  EXPECT_EQ(tank.Y, INT_MAX);
  EXPECT_EQ(tank.Direction, TDirection::drDown);
  EXPECT_FALSE(tank.Alive);
  EXPECT_EQ(tank.Speed, 3);
  EXPECT_TRUE(t.sound.calls.empty());
}

TEST(TankPositionMessage, DirectionKeepsItsLowByte) {
  const std::pair<const char*, int> cases[] = {
      {"2;0;0;258;", 2}, {"2;0;0;-1;", 255}, {"2;0;0;4;", 4}, {"2;0;0;x;", 7}};
  for (const auto& [text, direction] : cases) {
    NetGame t;
    t.Receive(gmTankPosition, text);
    EXPECT_EQ(static_cast<int>(t.game.Tanks[2].Direction), direction) << text;
  }
}

TEST(TankSpawnedMessage, PlayerFormMakesAFreshTankAndStartsTheEngine) {
  for (std::int32_t slot : {0, 1}) {  // the other player's and this machine's own
    NetGame t;
    TTank& tank = t.game.Tanks[static_cast<std::size_t>(slot)];
    tank.BulletFlying = true;
    tank.Direction = TDirection::drLeft;
    tank.MinesLaid = 2;
    t.Receive(gmTankSpawned, std::to_string(slot) + ";400;440;257;4;3;1;263;258;9;");
    ExpectTank(tank, {.Kind = TTankKind::tkSmall,  // low byte of 257
                      .X = 400, .Y = 440, .Width = 40, .Height = 40, .Armour = 4, .Speed = 3,
                      .BulletSpeed = 9, .Ammo = TAmmoKind::akHard, .BulletFlying = false,
                      .Alive = true, .Direction = TDirection::drUp,
                      .CarriesPowerUp = false,  // field 6 is not read
                      .Hover = 7, .MinesLaid = 2});
    EXPECT_EQ(t.sound.calls, (Sounds{{"SetFrequency", snd::Liten, 4900}, {"Play", snd::Liten, 0},
                                     {"SetVolume", snd::Liten, 0}}));
  }
}

TEST(TankSpawnedMessage, EnemyFormFillsWhatItDoesNotCarry) {
  NetGame t;
  TTank& tank = t.game.Tanks[11];
  tank.Hover = 7;
  tank.Ammo = TAmmoKind::akFast;
  t.Receive(gmTankSpawned, "11;280;0;4;4;2;1;");
  EXPECT_EQ(tank.Kind, TTankKind::tkSmart);
  EXPECT_EQ(tank.X, 280);
  EXPECT_EQ(tank.Y, 0);
  EXPECT_EQ(tank.Armour, 4);
  EXPECT_EQ(tank.Speed, 2);
  EXPECT_EQ(tank.BulletSpeed, 5);
  EXPECT_EQ(tank.Ammo, TAmmoKind::akNormal);
  EXPECT_EQ(tank.Hover, 0);
  EXPECT_EQ(tank.Direction, TDirection::drDown);
  EXPECT_TRUE(tank.CarriesPowerUp);
  EXPECT_TRUE(tank.Alive);
  EXPECT_EQ(tank.Width, 40);
  EXPECT_EQ(tank.Height, 40);
}

TEST(TankSpawnedMessage, EnemyFormCountsDownItsKind) {
  struct Case {
    int kind;
    std::int32_t Game::*left;  // null: no counter moves
  };
  const Case cases[] = {{0, &Game::LeftLarge}, {1, &Game::LeftSmall}, {2, &Game::LeftFast},
                        {3, &Game::LeftBauta}, {4, &Game::LeftSmart}, {5, nullptr},
                        {256 + 3, &Game::LeftBauta}};
  for (const Case& c : cases) {
    NetGame t;
    Game& g = t.game;
    g.LeftLarge = g.LeftSmall = g.LeftFast = g.LeftBauta = g.LeftSmart = 5;
    t.Receive(gmTankSpawned, "2;0;0;" + std::to_string(c.kind) + ";1;1;0;");
    for (auto left : {&Game::LeftLarge, &Game::LeftSmall, &Game::LeftFast, &Game::LeftBauta, &Game::LeftSmart}) {
      EXPECT_EQ(g.*left, left == c.left ? 4 : 5) << c.kind;
    }
  }
}

TEST(TankSpawnedMessage, FirstEnemyStartsTheEnemyEngineOnce) {
  NetGame t;
  t.Receive(gmTankSpawned, "2;0;0;1;1;2;0;");
  EXPECT_TRUE(t.game.EnemiesStarted);
  EXPECT_EQ(t.sound.calls, (Sounds{{"SetLooped", snd::Stor, 1}, {"SetVolume", snd::Stor, -1000},
                                   {"Play", snd::Stor, 0}}));
  t.sound.calls.clear();
  t.Receive(gmTankSpawned, "3;280;0;1;1;2;0;");
  EXPECT_TRUE(t.sound.calls.empty());
}

TEST(BulletFiredMessage, FillsTheSlotAndPlaysTheShot) {
  struct Case {
    const char* text;
    std::int32_t slot;
    std::int32_t shooterX;
    int volume;
  };
  const Case cases[] = {
      {"1;1;415;430;7;3;2;0;", 1, 600, 0},
      {"0;0;415;430;7;3;2;0;", 0, 600, 0},
      {"6;6;415;430;7;3;2;1;", 6, 600, -1000},
  };
  for (const Case& c : cases) {
    NetGame t;
    t.game.Tanks[static_cast<std::size_t>(c.slot)].X = c.shooterX;
    t.game.Tanks[static_cast<std::size_t>(c.slot)].Width = 40;
    t.Receive(gmBulletFired, c.text);
    const TBullet& b = t.game.Bullets[static_cast<std::size_t>(c.slot)];
    EXPECT_TRUE(b.Active);
    EXPECT_EQ(b.Owner, c.slot);
    EXPECT_EQ(b.X, 415);
    EXPECT_EQ(b.Y, 430);
    EXPECT_EQ(b.Width, 10);
    EXPECT_EQ(b.Height, 10);
    EXPECT_EQ(b.Speed, 7);
    EXPECT_EQ(b.Ammo, TAmmoKind::akFast);
    EXPECT_EQ(b.Direction, TDirection::drUp);
    EXPECT_EQ(b.FromEnemy, c.slot > 1);
    EXPECT_FALSE(t.game.Tanks[static_cast<std::size_t>(c.slot)].BulletFlying);
    EXPECT_EQ(t.sound.calls, (Sounds{{"SetVolume", snd::Skott, c.volume},
                                     {"SetPan", snd::Skott, SoundPan(c.shooterX, 40)},
                                     {"Play", snd::Skott, 0}}))
        << c.text;
  }
}

TEST(BulletFiredMessage, AShooterFarOffTheFieldPansFullyToItsSide) {
  const std::pair<const char*, bool> cases[] = {
      {"3;-2147483648;0;1;", true}, {"3;2147483647;0;1;", false}, {"3;-5000;0;1;", true}};
  for (const auto& [position, left] : cases) {
    NetGame t;
    t.Receive(gmTankPosition, position);
    t.Receive(gmBulletFired, "3;3;0;0;5;0;1;1;");
    ASSERT_EQ(t.sound.calls.size(), 3u);
    const int pan = t.sound.calls[1].value;
    if (left)
      EXPECT_LE(pan, -10000) << position;
    else
      EXPECT_GE(pan, 10000) << position;
  }
}

TEST(PowerUpSpawnedMessage, PutsAFreshPowerUpInTheSlot) {
  NetGame t;
  t.Receive(gmPowerUpSpawned, "4;263;579;299;");
  const TPowerUp& p = t.game.PowerUps[4];
  EXPECT_TRUE(p.Active);
  EXPECT_EQ(p.Kind, TPowerUpKind::pkHover);
  EXPECT_EQ(p.X, 579);
  EXPECT_EQ(p.Y, 299);
  EXPECT_EQ(p.TimeLeft, 30);
  EXPECT_TRUE(p.Visible);
}

TEST(BulletRemovedMessage, EndsTheBulletAndFreesItsOwner) {
  NetGame t;
  t.game.Bullets[5].Active = true;
  t.game.Bullets[5].Owner = 5;
  t.game.Tanks[5].BulletFlying = true;
  t.game.Tanks[0].BulletFlying = true;
  t.Receive(gmBulletRemoved, "5;");
  EXPECT_FALSE(t.game.Bullets[5].Active);
  EXPECT_FALSE(t.game.Tanks[5].BulletFlying);
  EXPECT_TRUE(t.game.Tanks[0].BulletFlying);
}

TEST(WallDestroyedMessage, EachTypeFallsItsOwnWay) {
  struct Case {
    TWallType type;
    bool activeAfter;
    TWallType typeAfter;
    std::int32_t score;
    std::int32_t Game::*counter;
  };
  const Case cases[] = {
      {TWallType::wtStone, false, TWallType::wtStone, 27, &Game::StonesDestroyed},
      {TWallType::wtBrick, false, TWallType::wtBrick, 7, &Game::BricksDestroyed},
      {TWallType::wtBridge, true, TWallType::wtWater, 100, &Game::BridgesDestroyed},
      {TWallType::wtWood, true, TWallType::wtWood, 0, nullptr},
      {TWallType::wtWater, true, TWallType::wtWater, 0, nullptr},
      {TWallType::wtSand, true, TWallType::wtSand, 0, nullptr},
      {static_cast<TWallType>(6), true, static_cast<TWallType>(6), 0, nullptr},
  };
  for (const Case& c : cases) {
    for (std::int32_t owner : {1, 0, 5}) {  // this machine's player, the other, an enemy
      NetGame t;
      Game& g = t.game;
      g.Walls[7].WallType = c.type;
      g.Walls[7].Active = true;
      g.LevelScore = 10;
      t.Receive(gmWallDestroyed, "7;" + std::to_string(owner) + ";");
      const bool ours = owner == g.LocalPlayer;
      const int type = static_cast<int>(c.type);
      EXPECT_EQ(g.Walls[7].Active, c.activeAfter) << type;
      EXPECT_EQ(g.Walls[7].WallType, c.typeAfter) << type;
      EXPECT_EQ(g.LevelScore, 10 + (ours ? c.score : 0)) << type << " " << owner;
      for (auto counter : {&Game::StonesDestroyed, &Game::BricksDestroyed, &Game::BridgesDestroyed}) {
        EXPECT_EQ(g.*counter, ours && counter == c.counter ? 1 : 0) << type << " " << owner;
      }
      EXPECT_TRUE(t.sound.calls.empty());
    }
  }
}

TEST(PowerUpTakenMessage, TheOtherMachinesPickupActsOnItsTankHere) {
  struct Case {
    int kind;
    TTank before;
    TTank after;
    std::int32_t shieldGain;
  };
  const auto tank = [](std::int32_t speed, std::int32_t armour, std::int32_t bulletSpeed, TAmmoKind ammo,
                       std::uint8_t hover) {
    TTank t;
    t.Speed = speed;
    t.Armour = armour;
    t.BulletSpeed = bulletSpeed;
    t.Ammo = ammo;
    t.Hover = hover;
    return t;
  };
  using enum TAmmoKind;
  const Case cases[] = {
      {1, tank(2, 1, 5, akNormal, 0), tank(3, 1, 5, akNormal, 0), 0},
      {1, tank(4, 1, 5, akNormal, 0), tank(4, 1, 5, akNormal, 0), 0},
      {2, tank(2, 1, 5, akNormal, 7), tank(2, 4, 5, akNormal, 2), 0},  // the copy stops hovering
      {2, tank(2, INT_MAX, 5, akNormal, 0), tank(2, INT_MIN + 2, 5, akNormal, 2), 0},
      {3, tank(2, 1, 5, akHard, 0), tank(2, 1, 7, akFast, 0), 0},
      {3, tank(2, 1, 11, akNormal, 0), tank(2, 1, 11, akFast, 0), 0},
      {4, tank(2, 1, 5, akFast, 0), tank(2, 1, 5, akHard, 0), 0},
      {5, tank(2, 1, 5, akNormal, 0), tank(2, 1, 5, akNormal, 0), 20},
      {6, tank(2, 1, 5, akNormal, 0), tank(2, 1, 5, akNormal, 0), 0},
      {7, tank(2, 1, 5, akNormal, 0), tank(2, 1, 5, akNormal, 0), 0},
      {8, tank(2, 1, 5, akNormal, 0), tank(2, 1, 5, akFire, 0), 0},
      {0, tank(2, 1, 5, akNormal, 0), tank(2, 1, 5, akNormal, 0), 0},
      {9, tank(2, 1, 5, akNormal, 0), tank(2, 1, 5, akNormal, 0), 0},
  };
  for (const Case& c : cases) {
    NetGame t(Machine::Host);
    Game& g = t.game;
    g.Lives = 2;
    g.HomeShield = 3;
    g.PowerUps[3].Active = true;
    g.PowerUps[3].Kind = static_cast<TPowerUpKind>(c.kind);
    TTank& taker = g.Tanks[1];
    taker = c.before;
    taker.X = 100;
    taker.Width = 40;
    t.Receive(gmPowerUpTaken, "3;1;");
    EXPECT_EQ(taker.Speed, c.after.Speed) << c.kind;
    EXPECT_EQ(taker.Armour, c.after.Armour) << c.kind;
    EXPECT_EQ(taker.BulletSpeed, c.after.BulletSpeed) << c.kind;
    EXPECT_EQ(taker.Ammo, c.after.Ammo) << c.kind;
    EXPECT_EQ(taker.Hover, c.after.Hover) << c.kind;
    EXPECT_EQ(g.HomeShield, 3 + c.shieldGain) << c.kind;
    EXPECT_EQ(g.Lives, 2) << c.kind;  // an extra life is the other machine's
    EXPECT_FALSE(g.PowerUps[3].Active) << c.kind;
    EXPECT_EQ(t.sound.calls, (Sounds{{"SetPan", snd::Fanfar, SoundPan(100, 40)}, {"Play", snd::Fanfar, 0}}));
  }
}

TEST(TankDestroyedMessage, AnEnemyKilledByThisMachineScoresByKind) {
  const std::pair<int, std::int32_t> cases[] = {{0, 350}, {1, 200}, {2, 200}, {3, 500}, {4, 1000}, {9, 0}};
  for (const auto& [kind, score] : cases) {
    for (std::int32_t killer : {1, 0, 4}) {
      NetGame t;
      Game& g = t.game;
      TTank& victim = g.Tanks[4];
      victim.Alive = true;
      victim.Kind = static_cast<TTankKind>(kind);
      victim.X = 320;
      victim.Width = 40;
      g.LevelScore = 5;
      t.Receive(gmTankDestroyed, "4;" + std::to_string(killer) + ";");
      EXPECT_FALSE(victim.Alive);
      EXPECT_EQ(g.LevelScore, 5 + (killer == g.LocalPlayer ? score : 0)) << kind << " " << killer;
      EXPECT_EQ(g.Lives, 3);
      EXPECT_EQ(t.sound.calls, (Sounds{{"SetPan", snd::Explosion, SoundPan(320, 40)},
                                       {"SetVolume", snd::Explosion, -500}, {"Play", snd::Explosion, 0}}));
      EXPECT_TRUE(t.session.sent.empty());
    }
  }
}

TEST(TankDestroyedMessage, TheOtherPlayerKilledByThisMachineScores200) {
  NetGame t;  // joining machine: the host's tank 0, killed by this machine's bullet
  Game& g = t.game;
  g.Tanks[0].Alive = true;
  g.Tanks[0].Kind = TTankKind::tkSmall;
  t.Receive(gmTankDestroyed, "0;1;");
  EXPECT_FALSE(g.Tanks[0].Alive);
  EXPECT_EQ(g.LevelScore, 200);
  EXPECT_EQ(g.Lives, 3);
  EXPECT_EQ(t.sound.calls.back(), (SoundCall{"Play", snd::Explosion, 0}));
}

TEST(TankDestroyedMessage, ScoresWrapInsteadOfOverflowing) {
  NetGame t;
  t.game.LevelScore = INT_MAX;
  t.game.Tanks[3].Kind = TTankKind::tkSmart;
  t.Receive(gmTankDestroyed, "3;1;");
  EXPECT_EQ(t.game.LevelScore, INT_MIN + 999);
}

}  // namespace
}  // namespace fortwar::testing
