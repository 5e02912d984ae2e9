// Firing, the bullet pass of the authoritative machine, and kills.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/play/combatfixture.h"

namespace fortwar::testing {
namespace {

using enum TDirection;
using enum TAmmoKind;
using enum TTankKind;
using enum TWallType;

constexpr auto Unknown = static_cast<TDirection>(7);

// ---- FireBullet

struct StartCase {
  const char* what;
  TDirection direction;
  int width, height;
  int x, y;
};

TEST(FireBullet, StartsAtTheShootersEdgeByDirection) {
  const StartCase cases[] = {
      {"left", drLeft, 40, 40, 100, 215},
      {"right", drRight, 40, 40, 140, 215},
      {"up", drUp, 40, 40, 115, 200},
      {"down", drDown, 40, 40, 115, 240},
      // 35 / 2 - 5 = 12.5 and 25 / 2 - 5 = 7.5: halves go to the even neighbour.
      {"left, odd sizes", drLeft, 35, 25, 100, 208},
      {"right, odd sizes", drRight, 35, 25, 135, 208},
      {"up, odd sizes", drUp, 35, 25, 112, 200},
      {"down, odd sizes", drDown, 35, 25, 112, 225},
      {"unknown direction keeps the slot's position", Unknown, 40, 40, 3, 4},
  };
  for (const StartCase& c : cases) {
    CombatGame t;
    TTank& tank = t.PlaceTank(3, tkLarge, 100, 200, c.direction);
    tank.Width = c.width;
    tank.Height = c.height;
    tank.BulletSpeed = 7;
    tank.Ammo = akHard;
    // The slot is taken whatever it held.
    TBullet& old = t.PlaceBullet(3, 3, 4, drDown, 1, akFast);
    old.Width = old.Height = 2;
    old.Owner = 9;
    tank.BulletFlying = false;

    t.g.FireBullet(3);

    const TBullet& b = t.g.Bullets[3];
    EXPECT_EQ(b.X, c.x) << c.what;
    EXPECT_EQ(b.Y, c.y) << c.what;
    EXPECT_TRUE(b.Active) << c.what;
    EXPECT_TRUE(t.g.Tanks[3].BulletFlying) << c.what;
    EXPECT_EQ(b.Width, 10) << c.what;
    EXPECT_EQ(b.Height, 10) << c.what;
    EXPECT_EQ(b.Speed, 7) << c.what;
    EXPECT_EQ(b.Ammo, akHard) << c.what;
    EXPECT_EQ(b.Direction, c.direction) << c.what;
    EXPECT_TRUE(b.FromEnemy) << c.what;
    EXPECT_EQ(b.Owner, 3) << c.what;
  }
}

TEST(FireBullet, APlayersShotIsLoudAnEnemysSofterBothPannedByTheShooter) {
  struct Case {
    int index;
    int x;
    PlayedSound expected;
    bool fromEnemy;
  };
  const Case cases[] = {
      {0, 300, {snd::Skott, 0, 0}, false},
      {1, 0, {snd::Skott, -9375, 0}, false},
      {2, 600, {snd::Skott, 9375, -1000}, true},
      {11, 100, {snd::Skott, -6250, -1000}, true},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.PlaceTank(c.index, tkSmall, c.x, 200, drRight);
    t.g.FireBullet(c.index);
    EXPECT_EQ(Played(t.sound), std::vector<PlayedSound>{c.expected}) << c.index;
    EXPECT_EQ(t.g.Bullets[static_cast<std::size_t>(c.index)].FromEnemy, c.fromEnemy) << c.index;
  }
}

TEST(FireBullet, SendsTheShotWheneverANetworkGameRuns) {
  struct Case {
    const char* what;
    bool singlePlayer, host;
    int localPlayer, index;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"single player", true, false, 0, 0, {}},
      {"host's own shot", false, true, 0, 0, {"4:0;0;140;215;5;2;1;0;"}},
      {"an enemy's shot on the host", false, true, 0, 4, {"4:4;4;140;215;5;2;1;1;"}},
      {"joining machine's own shot", false, false, 1, 1, {"4:1;1;140;215;5;2;1;0;"}},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.PlayAs(c.singlePlayer, c.host, c.localPlayer);
    t.PlaceTank(c.index, tkSmall, 100, 200, drRight).Ammo = akHard;
    t.g.FireBullet(c.index);
    EXPECT_EQ(t.Sent(), c.sent) << c.what;
  }
}

// ---- The bullet pass: flight and field edges

TEST(BulletPass, AShotFiredOnAFrameMovesInThatFrameBeforeItIsDrawn) {
  CombatGame t;
  t.PlaceTank(0, tkSmall, 300, 300, drUp);
  t.input.pressed = MaskOf(TInputState::inButton1);

  t.g.PlayFrame();

  const TBullet& b = t.g.Bullets[0];
  ASSERT_TRUE(b.Active);
  EXPECT_EQ(b.X, 315);
  EXPECT_EQ(b.Y, 295);
  const auto draws = t.Draws();
  EXPECT_NE(std::find(draws.begin(), draws.end(), "Draw 22 315 295"), draws.end());
  EXPECT_EQ(std::find(draws.begin(), draws.end(), "Draw 22 315 300"), draws.end());
}

struct EdgeCase {
  const char* what;
  TDirection direction;
  int x, y;
  bool inPlay;
  int xAfter, yAfter;
};

TEST(BulletPass, FieldEdgesCompareTheBulletsCornerOnly) {
  const EdgeCase cases[] = {
      {"right to 640 is still in play", drRight, 635, 200, true, 640, 200},
      {"right to 641 is gone", drRight, 636, 200, false, 641, 200},
      {"left to 0 is still in play", drLeft, 5, 200, true, 0, 200},
      {"left to -1 is gone", drLeft, 4, 200, false, -1, 200},
      {"up to 0 is still in play", drUp, 100, 5, true, 100, 0},
      {"up to -1 is gone", drUp, 100, 4, false, 100, -1},
      {"down to 480 is still in play", drDown, 100, 475, true, 100, 480},
      {"down to 481 is gone", drDown, 100, 476, false, 100, 481},
      {"unknown direction neither moves nor leaves", Unknown, -50, 100, true, -50, 100},
  };
  for (const EdgeCase& c : cases) {
    CombatGame t;
    t.Host();
    t.PlaceBullet(3, c.x, c.y, c.direction, 5);

    t.g.BulletPass();

    const TBullet& b = t.g.Bullets[3];
    EXPECT_EQ(b.Active, c.inPlay) << c.what;
    EXPECT_EQ(b.X, c.xAfter) << c.what;
    EXPECT_EQ(b.Y, c.yAfter) << c.what;
    EXPECT_EQ(t.g.Tanks[3].BulletFlying, c.inPlay) << c.what;
    EXPECT_EQ(t.Sent(), c.inPlay ? std::vector<std::string>{} : std::vector<std::string>{"8:3;"})
        << c.what;
  }
}

TEST(BulletPass, ABulletNeverHitsItsOwnShooter) {
  for (const int shooter : {0, 5}) {
    for (const TDirection d : {drLeft, drUp}) {
      CombatGame t;
      TTank& tank = t.PlaceTank(shooter, tkBauta, 100, 200, d);
      t.g.FireBullet(shooter);
      t.g.BulletPass();
      // Still inside the shooter after its first step.
      EXPECT_TRUE(t.g.Bullets[static_cast<std::size_t>(shooter)].Active) << shooter;
      EXPECT_TRUE(tank.Alive);
      EXPECT_EQ(tank.Armour, 4);
    }
  }
}

TEST(BulletPass, EnemyBulletsHitOnlyThePlayersTanks) {
  struct Case {
    int shooter, target;
    bool hit;
  };
  const Case cases[] = {
      {0, 1, true}, {0, 6, true}, {1, 0, true}, {4, 0, true}, {4, 1, true}, {4, 6, false},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.PlaceTank(c.target, tkBauta, 200, 200);
    t.PlaceBullet(c.shooter, 215, 245, drUp, 10);
    t.g.BulletPass();
    EXPECT_EQ(t.g.Bullets[static_cast<std::size_t>(c.shooter)].Active, !c.hit)
        << c.shooter << " at " << c.target;
    EXPECT_EQ(t.g.Tanks[static_cast<std::size_t>(c.target)].Armour, c.hit ? 3 : 4)
        << c.shooter << " at " << c.target;
  }
}

// ---- Order of the pass and bullets against bullets

struct MeetCase {
  const char* what;
  int slotA, xA, speedA;
  TDirection dirA;
  int slotB, xB, speedB;
  TDirection dirB;
  std::vector<std::string> sent;  // empty: they do not meet
};

TEST(BulletPass, SlotsRunInOrderAgainstEarlierSlotsMovedAndLaterOnesNot) {
  const MeetCase cases[] = {
      {"slot 1 is met before its own step", 0, 100, 5, drRight, 1, 114, 20, drRight,
       {"8:0;", "8:1;"}},
      {"slot 0 is met where its step took it", 0, 120, 5, drLeft, 1, 200, 80, drLeft,
       {"8:1;", "8:0;"}},
      {"an enemy bullet meets a player's when the enemy's slot is tested", 0, 100, 5, drRight, 5,
       110, 5, drLeft, {"8:5;", "8:0;"}},
      {"two enemy bullets never meet", 4, 100, 0, drUp, 5, 100, 0, drUp, {}},
  };
  for (const MeetCase& c : cases) {
    CombatGame t;
    t.Host();
    t.PlaceBullet(c.slotA, c.xA, 100, c.dirA, c.speedA);
    t.PlaceBullet(c.slotB, c.xB, 100, c.dirB, c.speedB);

    t.g.BulletPass();

    const bool meet = !c.sent.empty();
    EXPECT_EQ(t.Sent(), c.sent) << c.what;
    for (const int slot : {c.slotA, c.slotB}) {
      EXPECT_EQ(t.g.Bullets[static_cast<std::size_t>(slot)].Active, !meet) << c.what;
      // Both players may fire again.
      EXPECT_EQ(t.g.Tanks[static_cast<std::size_t>(slot)].BulletFlying, !meet) << c.what;
    }
  }
}

// ---- The home base

TEST(BulletPass, AHomeBaseHitEndsTheGameAndThePassForLaterSlots) {
  for (const int homeSlot : {3, 1}) {  // any bullet destroys it, a player's own too
    CombatGame t;
    t.Host();
    t.PlaceTank(0, tkSmall, 200, 440);
    t.PlaceBullet(0, 100, 100, drUp);
    t.PlaceBullet(homeSlot, 315, 405, drDown, 10);
    t.PlaceBullet(7, 500, 100, drUp);

    t.g.BulletPass();

    EXPECT_FALSE(t.g.Bullets[static_cast<std::size_t>(homeSlot)].Active) << homeSlot;
    EXPECT_FALSE(t.g.Tanks[static_cast<std::size_t>(homeSlot)].BulletFlying) << homeSlot;
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{"8:" + std::to_string(homeSlot) + ";", "18:0;"}))
        << homeSlot;
    EXPECT_TRUE(t.g.LocalPlayerOut) << homeSlot;
    EXPECT_FALSE(t.g.Tanks[0].Alive) << homeSlot;
    EXPECT_EQ(t.g.Bullets[0].Y, 95) << "an earlier slot has moved";
    EXPECT_EQ(t.g.Bullets[7].Y, 100) << "a later slot does not move on that frame";
    EXPECT_TRUE(t.g.Bullets[7].Active);
  }
}

TEST(BulletPass, WhileTheHomeShieldLastsBulletsFlyOverTheHomeBaseToTheEdge) {
  CombatGame t;
  t.g.HomeShield = 5;
  t.PlaceTank(0, tkSmall, 200, 440);
  t.PlaceBullet(3, 315, 400, drDown, 10);
  std::vector<int> ys;
  for (int frame = 0; frame < 10 && t.g.Bullets[3].Active; ++frame) {
    t.g.BulletPass();
    ys.push_back(t.g.Bullets[3].Y);
  }
  EXPECT_EQ(ys, (std::vector<int>{410, 420, 430, 440, 450, 460, 470, 480, 490}));
  EXPECT_FALSE(t.g.Bullets[3].Active);
  EXPECT_FALSE(t.g.LocalPlayerOut);
  EXPECT_TRUE(t.g.Tanks[0].Alive);
}

// ---- Walls

struct WallDamageCase {
  const char* what;
  TWallType type;
  TAmmoKind ammo;
  std::vector<int> hitPoints;  // after each hit
  TWallType typeAfter;
  bool activeAfter;
};

TEST(BulletPass, HitPointsLostByAmmunitionAndWhatAFallenWallBecomes) {
  const WallDamageCase cases[] = {
      {"stone, normal", wtStone, akNormal, {3, 2, 1, 0}, wtStone, false},
      {"stone, fire acts as normal", wtStone, akFire, {3, 2, 1, 0}, wtStone, false},
      {"stone, hard", wtStone, akHard, {0}, wtStone, false},
      {"brick, normal", wtBrick, akNormal, {0}, wtBrick, false},
      {"brick, hard", wtBrick, akHard, {0}, wtBrick, false},
      {"bridge, hard", wtBridge, akHard, {4, 0}, wtWater, true},
      {"bridge, fast", wtBridge, akFast, {7, 6, 5, 4, 3, 2, 1, 0}, wtWater, true},
  };
  for (const WallDamageCase& c : cases) {
    CombatGame t;
    const int w = t.AddWall(c.type, 200, 200);
    for (std::size_t hit = 0; hit < c.hitPoints.size(); ++hit) {
      t.PlaceBullet(0, 185, 205, drRight, 10, c.ammo);
      t.g.BulletPass();
      EXPECT_FALSE(t.g.Bullets[0].Active) << c.what << " hit " << hit;
      EXPECT_FALSE(t.g.Tanks[0].BulletFlying) << c.what << " hit " << hit;
      EXPECT_EQ(t.g.Walls[static_cast<std::size_t>(w)].HitPoints, c.hitPoints[hit])
          << c.what << " hit " << hit;
    }
    EXPECT_EQ(t.g.Walls[static_cast<std::size_t>(w)].WallType, c.typeAfter) << c.what;
    EXPECT_EQ(t.g.Walls[static_cast<std::size_t>(w)].Active, c.activeAfter) << c.what;
  }
}

TEST(BulletPass, OnlyTheFirstOverlappingTargetWallIsHit) {
  CombatGame t;
  t.AddWall(wtWood, 190, 200);
  const int first = t.AddWall(wtBrick, 200, 200);
  const int second = t.AddWall(wtStone, 195, 200);
  t.PlaceBullet(0, 185, 205, drRight, 10);
  t.g.BulletPass();
  EXPECT_FALSE(t.g.Walls[static_cast<std::size_t>(first)].Active);
  EXPECT_EQ(t.g.Walls[static_cast<std::size_t>(second)].HitPoints, 4);
}

TEST(BulletPass, ADestroyedBridgeIsWaterThatStopsTanksAndLetsBulletsOver) {
  CombatGame t;
  t.AddWall(wtBridge, 200, 200);
  TTank& tank = t.PlaceTank(0, tkSmall, 200, 241, drUp);
  EXPECT_TRUE(t.g.MoveTank(0, drUp)) << "the bridge carries tanks";
  EXPECT_EQ(tank.Y, 239);

  tank.Y = 245;
  for (int shot = 0; shot < 2; ++shot) {
    t.PlaceBullet(3, 185, 215, drRight, 10, akHard);
    t.g.BulletPass();
  }
  ASSERT_EQ(t.g.Walls[0].WallType, wtWater);

  t.PlaceBullet(3, 185, 215, drRight, 10);
  t.g.BulletPass();
  t.g.BulletPass();
  EXPECT_TRUE(t.g.Bullets[3].Active) << "bullets fly over water";
  EXPECT_EQ(t.g.Bullets[3].X, 205);

  tank.Y = 241;
  EXPECT_FALSE(t.g.MoveTank(0, drUp));
  EXPECT_EQ(tank.Y, 240) << "stopped at the water's edge";
  EXPECT_FALSE(t.g.MoveTank(0, drUp));
  EXPECT_EQ(tank.Y, 240);
  tank.Hover = HoverValue;
  EXPECT_TRUE(t.g.MoveTank(0, drUp));
  EXPECT_EQ(tank.Y, 238) << "a hovering tank crosses";
}

struct RewardCase {
  const char* what;
  TWallType type;
  int owner;
  int score;
  int stones, bricks, bridges;
};

TEST(BulletPass, EveryBulletBreaksWallsButOnlyTheLocalPlayersScoreAndCount) {
  const RewardCase cases[] = {
      {"local player, stone", wtStone, 0, 27, 1, 0, 0},
      {"local player, brick", wtBrick, 0, 7, 0, 1, 0},
      {"local player, bridge", wtBridge, 0, 100, 0, 0, 1},
      {"other player, stone", wtStone, 1, 0, 0, 0, 0},
      {"other player, bridge", wtBridge, 1, 0, 0, 0, 0},
      {"enemy, brick", wtBrick, 5, 0, 0, 0, 0},
      {"enemy, bridge", wtBridge, 5, 0, 0, 0, 0},
  };
  for (const RewardCase& c : cases) {
    CombatGame t;
    t.Host();
    t.g.LevelScore = 10;
    t.AddWall(wtWood, 0, 0);
    const int w = t.AddWall(c.type, 200, 200);
    t.g.Walls[static_cast<std::size_t>(w)].HitPoints = 1;
    t.PlaceBullet(c.owner, 185, 205, drRight, 10);

    t.g.BulletPass();

    const TWall& wall = t.g.Walls[static_cast<std::size_t>(w)];
    EXPECT_TRUE(c.type == wtBridge ? wall.WallType == wtWater && wall.Active : !wall.Active) << c.what;
    EXPECT_EQ(t.g.LevelScore, 10 + c.score) << c.what;
    EXPECT_EQ(t.g.StonesDestroyed, c.stones) << c.what;
    EXPECT_EQ(t.g.BricksDestroyed, c.bricks) << c.what;
    EXPECT_EQ(t.g.BridgesDestroyed, c.bridges) << c.what;
    const std::string slot = std::to_string(c.owner);
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{"8:" + slot + ";", "7:1;" + slot + ";"})) << c.what;
    EXPECT_TRUE(Played(t.sound).empty()) << "a falling wall is silent: " << c.what;
  }
}

TEST(BulletPass, AWallThatStandsSoundsPannedByTheWallAndTellsTheOtherMachine) {
  struct Case {
    const char* what;
    TWallType type;
    int x;
    int pan;
  };
  const Case cases[] = {
      {"stone", wtStone, 160, -4375},
      // (170 x 31.25) = 5312.5 goes to the even 5312.
      {"brick of 20 pixels", wtBrick, 160, -4688},
  };
  for (const bool host : {false, true}) {
    for (const Case& c : cases) {
      CombatGame t;
      if (host) t.Host();
      const int w = t.AddWall(c.type, c.x, 200);
      t.g.Walls[static_cast<std::size_t>(w)].HitPoints = 3;
      t.PlaceBullet(4, c.x - 15, 205, drRight, 10);

      t.g.BulletPass();

      EXPECT_EQ(Played(t.sound), (std::vector<PlayedSound>{{snd::Hard, c.pan, 0}})) << c.what;
      const std::vector<std::string> sent = host ? std::vector<std::string>{"8:4;", "21:5;0;0;"}
                                                 : std::vector<std::string>{};
      EXPECT_EQ(t.Sent(), sent)
          << c.what << (host ? " on the host" : " in single player");
    }
  }
}

// ---- Tanks hit

TEST(BulletPass, ATankThatSurvivesAHitRicochetsPannedByTheTank) {
  for (const int x : {100, 600}) {
    CombatGame t;
    t.Host();
    TTank& bauta = t.PlaceTank(6, tkBauta, x, 100);
    t.PlaceBullet(0, x + 15, 145, drUp, 10);

    t.g.BulletPass();

    const int pan = x == 100 ? -6250 : 9375;
    EXPECT_EQ(bauta.Armour, 3);
    EXPECT_TRUE(bauta.Alive);
    EXPECT_FALSE(t.g.Bullets[0].Active);
    EXPECT_FALSE(t.g.Tanks[0].BulletFlying);
    EXPECT_EQ(Played(t.sound), (std::vector<PlayedSound>{{snd::Ricochet, pan, 0}}));
    EXPECT_EQ(t.Sent(), (std::vector<std::string>{"8:0;", "21:4;0;" + std::to_string(pan) + ";"}));
  }
}

TEST(BulletPass, HardAmmunitionKillsAnyTankInOneHit) {
  for (const TTankKind kind : {tkLarge, tkSmall, tkFast, tkBauta, tkSmart}) {
    CombatGame t;
    TTank& victim = t.PlaceTank(6, kind, 100, 100);
    victim.Armour = 9;
    t.PlaceBullet(0, 115, 145, drUp, 10, akHard);
    t.g.BulletPass();
    EXPECT_EQ(victim.Armour, 0) << static_cast<int>(kind);
    EXPECT_FALSE(victim.Alive) << static_cast<int>(kind);
  }
}

TEST(BulletPass, AfterTheLocalPlayerIsOutBulletsStillFlyAndBreakWallsButHitNothingElse) {
  CombatGame t;
  t.Host();
  t.g.LocalPlayerOut = true;
  t.g.Player0InGame = false;  // the other player still plays
  TTank& other = t.PlaceTank(1, tkSmall, 400, 300);
  t.AddWall(wtBrick, 200, 200);
  t.PlaceBullet(2, 315, 405, drDown, 10);  // onto the unshielded home base
  t.PlaceBullet(3, 445, 315, drLeft, 10);  // into the other player's tank
  t.PlaceBullet(1, 100, 100, drUp, 0);     // a player's bullet ...
  t.PlaceBullet(4, 100, 100, drUp, 0);     // ... and an enemy's on the same spot
  t.PlaceBullet(5, 185, 205, drRight, 10);  // into the brick

  t.g.BulletPass();

  EXPECT_TRUE(t.g.Bullets[2].Active);
  EXPECT_EQ(t.g.Bullets[2].Y, 415);
  EXPECT_TRUE(t.g.Bullets[3].Active);
  EXPECT_EQ(t.g.Bullets[3].X, 435);
  EXPECT_TRUE(other.Alive);
  EXPECT_EQ(other.Armour, 1);
  EXPECT_TRUE(t.g.Bullets[1].Active);
  EXPECT_TRUE(t.g.Bullets[4].Active);
  EXPECT_FALSE(t.g.Bullets[5].Active);
  EXPECT_FALSE(t.g.Walls[0].Active);
  EXPECT_EQ(t.Sent(), (std::vector<std::string>{"8:5;", "7:0;5;"}));
}

// ---- KillTank

TEST(KillTank, TheLocalPlayerWithLivesLeftIsBackAtTheStartInTheSameFrame) {
  CombatGame t;
  t.g.EnemiesStarted = true;  // and no enemy alive: still no completion
  TTank& tank = t.PlaceTank(0, tkSmall, 100, 300, drLeft);
  tank.Speed = 3;
  tank.Ammo = akHard;
  tank.MinesLaid = 2;
  t.PlaceBullet(4, 115, 340, drUp, 5);

  t.g.PlayFrame();

  EXPECT_EQ(t.g.Lives, 2);
  EXPECT_TRUE(tank.Alive);
  EXPECT_EQ(tank.X, 200);
  EXPECT_EQ(tank.Y, 440);
  EXPECT_EQ(tank.Direction, drUp);
  EXPECT_EQ(tank.Speed, 2) << "power-ups are lost on a respawn during play";
  EXPECT_EQ(tank.Ammo, akNormal);
  EXPECT_EQ(tank.MinesLaid, 0);
  const auto draws = t.Draws();
  EXPECT_NE(std::find(draws.begin(), draws.end(), "Draw 6 200 440"), draws.end());
  const auto played = Played(t.sound);
  EXPECT_NE(std::find(played.begin(), played.end(), PlayedSound{snd::Litensprangs, -6250, 0}), played.end());
  EXPECT_FALSE(t.g.ResultsShown) << "a player's death never completes a level";
  EXPECT_FALSE(t.g.LocalPlayerOut);
  EXPECT_TRUE(t.random.ranges.empty()) << "no replacement enemy is drawn for a player";
}

TEST(KillTank, TheLastLifeInSinglePlayerEndsTheLocalGame) {
  CombatGame t;
  t.g.Lives = 1;
  t.g.LevelScore = 40;
  t.g.TotalScore = 1000;
  t.g.EnemiesStarted = true;
  t.PlaceTank(0, tkSmall, 100, 300);
  t.PlaceBullet(4, 115, 340, drUp, 5);

  t.g.BulletPass();

  EXPECT_EQ(t.g.Lives, 0);
  EXPECT_TRUE(t.g.LocalPlayerOut);
  EXPECT_FALSE(t.g.Tanks[0].Alive);
  EXPECT_EQ(t.g.TotalScore, 1040);
  EXPECT_FALSE(t.timer2.enabled);
  EXPECT_TRUE(t.g.Playing) << "the play frame goes on under the bones";
  EXPECT_FALSE(t.g.GameOver);
  EXPECT_FALSE(t.g.ResultsShown);
  EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{5, 5}));
  EXPECT_EQ(t.g.BonesY, 500);
  EXPECT_TRUE(t.Sent().empty());
}

TEST(KillTank, TheLastLifeOfTheNetworkHostPutsItOutAndEndsTheGameWhenBothAreOut) {
  for (const bool otherStillIn : {true, false}) {
    CombatGame t;
    t.Host();
    t.g.Player1InGame = otherStillIn;
    t.g.Lives = 1;
    t.g.LevelScore = 40;
    t.g.TotalScore = 1000;
    t.g.HomeShield = 7;
    t.PlaceTank(0, tkSmall, 100, 300);
    t.PlaceBullet(4, 115, 340, drUp, 5);

    t.g.BulletPass();

    EXPECT_EQ(t.Sent(), (std::vector<std::string>{"8:4;", "6:0;4;", "20:0;"})) << otherStillIn;
    EXPECT_FALSE(t.g.Player0InGame);
    EXPECT_EQ(t.g.GameOver, !otherStillIn);
    EXPECT_EQ(t.g.Playing, otherStillIn);
    EXPECT_EQ(t.g.TotalScore, 1040);
    EXPECT_TRUE(t.g.LocalPlayerOut);
    EXPECT_FALSE(t.g.Tanks[0].Alive);
    EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{5, 5})) << "the bones overlay starts";
    EXPECT_EQ(t.g.BonesY, 500);
    EXPECT_TRUE(t.timer2.enabled) << "the host's clock goes on for the other player";
    EXPECT_EQ(t.g.HomeShield, 7);
  }
}

TEST(KillTank, AnEnemyDropsItsPowerUpExplodesAndIsReplacedInThatDrawOrder) {
  CombatGame t;
  t.g.LeftSmall = 1;
  TTank& victim = t.PlaceTank(2, tkLarge, 100, 100, drRight);
  victim.Armour = 1;
  victim.CarriesPowerUp = true;
  t.PlaceTank(3, tkLarge, 500, 100);
  t.PlaceBullet(0, 115, 145, drUp, 10);
  // Power-up kind, x, y; spawn point; the replacement's kind and carrier draws.
  t.random.script = {3, 123, 45, 2, 0, 0};
  t.g.EnemiesStarted = true;

  t.g.BulletPass();

  EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{7, 580, 300, 3, 5, 8}));
  const TPowerUp& p = t.g.PowerUps[0];
  EXPECT_TRUE(p.Active);
  EXPECT_EQ(p.Kind, TPowerUpKind::pkHardAmmo);
  EXPECT_EQ(p.X, 123);
  EXPECT_EQ(p.Y, 45);
  EXPECT_EQ(Played(t.sound), (std::vector<PlayedSound>{{snd::Explosion, -6250, -500}}));
  // The replacement takes the first free slot, the victim's, at entry point 2.
  EXPECT_TRUE(victim.Alive);
  EXPECT_EQ(victim.Kind, tkSmall);
  EXPECT_EQ(victim.X, 600);
  EXPECT_EQ(victim.Y, 0);
  EXPECT_EQ(t.g.LeftSmall, 0);
  EXPECT_FALSE(t.g.ResultsShown);
}

TEST(KillTank, AnEnemyWithoutAPowerUpDrawsOnlyTheSpawnPointAndTheSpawn) {
  CombatGame t;
  t.g.LeftFast = 2;
  t.PlaceTank(2, tkSmall, 100, 100);
  t.PlaceBullet(0, 115, 145, drUp, 10);
  t.random.script = {0, 3, 0};  // spawn point, a fast tank, no power-up
  t.g.BulletPass();
  EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{3, 5, 8}));
  EXPECT_FALSE(t.g.PowerUps[0].Active);
}

TEST(KillTank, TheKillScoreGoesToTheLocalPlayersBulletOnly) {
  struct Case {
    TTankKind kind;
    int score;
  };
  const Case cases[] = {{tkLarge, 350}, {tkSmall, 200}, {tkFast, 200}, {tkBauta, 500}, {tkSmart, 1000}};
  for (const Case& c : cases) {
    for (const int killer : {0, 1}) {
      CombatGame t;
      t.g.LevelScore = 10;
      t.PlaceTank(5, c.kind, 100, 100);
      t.PlaceBullet(killer, 115, 145, drUp, 10, akHard);
      t.g.BulletPass();
      ASSERT_FALSE(t.g.Tanks[5].Alive);
      EXPECT_EQ(t.g.LevelScore, killer == 0 ? 10 + c.score : 10)
          << static_cast<int>(c.kind) << " killed by " << killer;
    }
  }
}

TEST(KillTank, TheLevelIsCompleteOnlyWhenAnEnemysDeathLeavesNoneAndEnemiesHaveStarted) {
  struct Case {
    const char* what;
    bool enemiesStarted;
    bool otherEnemyAlive;
    int leftSmall;
    bool completed;
  };
  const Case cases[] = {
      {"the last enemy", true, false, 0, true},
      {"another enemy still alive", true, true, 0, false},
      {"a replacement enters", true, false, 1, false},
      {"enemies not started", false, false, 0, false},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.WriteLevel(2, "[LevelInfo]\r\nName=Next\r\n");
    t.g.EnemiesStarted = c.enemiesStarted;
    t.g.LeftSmall = c.leftSmall;
    t.PlaceTank(0, tkSmall, 200, 440);
    t.PlaceTank(4, tkSmall, 100, 100);
    if (c.otherEnemyAlive) t.PlaceTank(11, tkSmall, 500, 100);
    t.PlaceBullet(0, 115, 145, drUp, 10);
    t.PlaceBullet(9, 500, 300, drLeft, 5);  // a later slot

    t.g.BulletPass();

    EXPECT_EQ(t.g.ResultsShown, c.completed) << c.what;
    EXPECT_EQ(t.g.LevelsCompleted, c.completed ? 1 : 0) << c.what;
    EXPECT_EQ(t.g.CurrentLevel, c.completed ? 2 : 1) << c.what;
    EXPECT_EQ(t.timer2.enabled, !c.completed) << c.what;
    // The completed level's reset leaves the rest of the pass nothing to do.
    EXPECT_EQ(t.g.Bullets[9].Active, !c.completed) << c.what;
    EXPECT_EQ(t.g.Bullets[9].X, c.completed ? 0 : 495) << c.what;
  }
}

TEST(KillTank, TheHostsRespawnFollowsItsDeathMessages) {
  CombatGame t;
  t.Host();
  t.PlaceTank(0, tkSmall, 100, 300);
  t.PlaceBullet(4, 115, 340, drUp, 5);
  t.g.BulletPass();
  EXPECT_EQ(t.Sent(), (std::vector<std::string>{"8:4;", "6:0;4;", "3:0;200;440;1;1;2;0;0;0;5;"}));
  EXPECT_EQ(t.g.Lives, 2);
}

TEST(BulletPass, SpeedsFromTheOtherMachineWrapInsteadOfOverflowing) {
  struct Case {
    TDirection direction;
    int x, y;
    bool inPlay;
  };
  // Minus the lowest speed is itself: 0 - (-2^31) wraps to -2^31.
  const Case cases[] = {{drLeft, 0, 100, false}, {drUp, 100, 0, false}, {drRight, 0, 100, true},
                        {drDown, 100, 0, true}};
  for (const Case& c : cases) {
    CombatGame t;
    t.PlaceBullet(3, c.x, c.y, c.direction, INT32_MIN);
    t.g.BulletPass();
    EXPECT_EQ(t.g.Bullets[3].Active, c.inPlay) << static_cast<int>(c.direction);
  }
}

TEST(KillTank, KillingTheOtherPlayersTankDoesNothingMoreOnTheHost) {
  CombatGame t;
  t.Host();
  t.g.EnemiesStarted = true;
  t.g.LevelScore = 10;
  t.PlaceTank(0, tkSmall, 200, 440);
  TTank& other = t.PlaceTank(1, tkSmall, 400, 300);
  t.PlaceBullet(0, 415, 345, drUp, 10);

  t.g.BulletPass();

  EXPECT_FALSE(other.Alive);
  EXPECT_EQ(t.Sent(), (std::vector<std::string>{"8:0;", "6:1;0;"}));
  EXPECT_EQ(t.g.LevelScore, 10);
  EXPECT_EQ(t.g.Lives, 3);
  EXPECT_TRUE(Played(t.sound).empty());
  EXPECT_TRUE(t.random.ranges.empty());
  EXPECT_FALSE(t.g.ResultsShown);
}

TEST(KillTank, ANetworkKillSendsItsMessagesInOrder) {
  struct Case {
    const char* what;
    int leftSmall;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"with a replacement", 1,
       {"8:0;", "6:2;0;", "5:0;4;123;45;", "3:2;600;0;1;1;2;0;"}},
      {"the last enemy", 0, {"8:0;", "6:2;0;", "5:0;4;123;45;", "14:2;1;", "19:360;1360;"}},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.Host();
    t.WriteLevel(2, "[LevelInfo]\r\nName=Next\r\n");
    t.g.EnemiesStarted = true;
    t.g.LeftSmall = c.leftSmall;
    t.g.LevelScore = 10;
    t.g.TotalScore = 1000;
    TTank& victim = t.PlaceTank(2, tkLarge, 100, 100);
    victim.Armour = 1;
    victim.CarriesPowerUp = true;
    t.PlaceBullet(0, 115, 145, drUp, 10);
    t.random.script = {3, 123, 45, 2, 0, 0};

    t.g.BulletPass();

    EXPECT_EQ(t.Sent(), c.sent) << c.what;
  }
}

}  // namespace
}  // namespace fortwar::testing
