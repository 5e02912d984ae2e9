// Mines: a tank that runs onto one (the local player, the other player, enemies),
// tanks stopped before a mine, and laying mines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/assets.h"
#include "tests/play/motionfixture.h"
#include "tests/play/tankfields.h"

namespace fortwar::testing {
namespace {

using testing::PrintTo;  // case names in failures

using D = TDirection;
using W = TWallType;

// ---- Mines: the local player's tank

struct MinedPlayer : MotionField {
  TTank* tank = nullptr;
  explicit MinedPlayer(int slot = 0) {
    tank = &PutTank(slot, 200, 200, D::drRight);
    tank->MinesLaid = 1;
    PutMine(2, 241, 215);
  }
  bool Step(int slot = 0) { return g.MoveTank(slot, D::drRight); }
};

TEST(MinePath, SinglePlayerLastLifeEndsTheLocalGame) {
  MinedPlayer f;
  f.g.Lives = 1;
  EXPECT_FALSE(f.Step());
  EXPECT_EQ(f.g.Lives, 0);
  EXPECT_FALSE(f.g.Mines[2].Active);
  EXPECT_EQ(f.tank->MinesLaid, 0);
  EXPECT_FALSE(f.tank->Alive);
  EXPECT_TRUE(f.g.LocalPlayerOut);
  EXPECT_FALSE(f.timer2.enabled);  // EndLocalGame stops the level clock
  ASSERT_GE(f.sound.calls.size(), 3u);
  EXPECT_EQ(std::vector<SoundCall>(f.sound.calls.begin(), f.sound.calls.begin() + 3),
            (std::vector<SoundCall>{Pan(snd::Litensprangs, 200), {"SetVolume", snd::Litensprangs, 0},
                                    {"Play", snd::Litensprangs, 0}}));
}

TEST(MinePath, NoLivesLeftBeforeTheDeathIsOutToo) {
  MinedPlayer f;
  f.g.Lives = 0;
  f.Step();
  EXPECT_TRUE(f.g.LocalPlayerOut);
  EXPECT_FALSE(f.tank->Alive);
}

TEST(MinePath, WithLivesLeftThePlayerIsSpawnedAgain) {
  MinedPlayer f;
  f.tank->Speed = 3;
  f.tank->Armour = 4;
  f.tank->MinesLaid = 2;
  f.tank->Hover = 2;
  EXPECT_FALSE(f.Step());
  EXPECT_EQ(f.g.Lives, 2);
  EXPECT_FALSE(f.g.Mines[2].Active);
  EXPECT_TRUE(f.tank->Alive);
  EXPECT_EQ(f.tank->X, 200);
  EXPECT_EQ(f.tank->Y, 440);
  EXPECT_EQ(f.tank->Direction, D::drUp);
  EXPECT_EQ(f.tank->Speed, 2);  // during play the power-ups are lost
  EXPECT_EQ(f.tank->Armour, 1);
  EXPECT_EQ(f.tank->Hover, 0);
  EXPECT_EQ(f.tank->MinesLaid, 0);
  EXPECT_FALSE(f.g.LocalPlayerOut);
  EXPECT_EQ(f.sound.calls.front(), Pan(snd::Litensprangs, 200));
}

TEST(MinePath, PlayerDeathNeverCompletesTheLevel) {
  MinedPlayer f;
  f.g.EnemiesStarted = true;
  f.Step();
  EXPECT_FALSE(f.g.ResultsShown);
  EXPECT_EQ(f.g.LevelsCompleted, 0);
}

TEST(MinePath, HostRespawnSendsThePlayerForm) {
  MinedPlayer f;
  f.Network(true);
  f.Step();
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"3:0;200;440;1;1;2;0;0;0;5;"}));
}

TEST(MinePath, JoiningMachineSpawnsAFreshTankAtItsStart) {
  MotionField f;
  f.Network(false);
  TTank& t = f.PutTank(1, 200, 200, D::drRight, 3);
  t.Armour = 4;
  t.BulletSpeed = 9;
  t.Ammo = TAmmoKind::akHard;
  t.Hover = 2;
  t.CarriesPowerUp = true;
  t.MinesLaid = 2;
  f.g.SavedTanks[1].Speed = 4;  // a carry-over is never used here
  f.g.SavedTanks[1].Armour = 4;
  f.g.LevelTime = 0;
  f.PutMine(1, 242, 215);

  EXPECT_FALSE(f.g.MoveTank(1, D::drRight));
  EXPECT_EQ(f.g.Lives, 2);
  EXPECT_FALSE(f.g.Mines[1].Active);
  ExpectTank(t, {.Kind = TTankKind::tkSmall, .X = 400, .Y = 440, .Width = 40, .Height = 40, .Armour = 1,
                 .Speed = 2, .BulletSpeed = 5, .Ammo = TAmmoKind::akNormal, .BulletFlying = false,
                 .Alive = true, .Direction = D::drUp, .CarriesPowerUp = false, .Hover = 0,
                 .MinesLaid = 1});  // the mine that went off, and no reset
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"3:1;400;440;1;1;2;0;0;0;5;"}));
  EXPECT_EQ(f.sound.calls.front(), Pan(snd::Litensprangs, 200));
}

TEST(MinePath, NetworkLastLifeOnTheHostIsOut) {
  MinedPlayer f;
  f.Network(true);
  f.g.Lives = 1;
  f.g.LevelScore = 40;
  f.g.TotalScore = 100;
  f.Step();
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"20:0;"}));
  EXPECT_FALSE(f.g.Player0InGame);
  EXPECT_TRUE(f.g.Player1InGame);
  EXPECT_FALSE(f.g.GameOver);
  EXPECT_TRUE(f.g.Playing);
  EXPECT_EQ(f.g.TotalScore, 140);
  EXPECT_TRUE(f.g.LocalPlayerOut);
  EXPECT_FALSE(f.tank->Alive);
  EXPECT_TRUE(f.timer2.enabled);  // not the single-player end
  const auto draws = f.Draws();
  ASSERT_GE(draws.size(), 2u);
  EXPECT_EQ(std::vector<std::int32_t>(draws.end() - 2, draws.end()), (std::vector<std::int32_t>{5, 5}));
}

TEST(MinePath, NetworkLastLifeOfTheSecondPlayerEndsTheGame) {
  MinedPlayer f(1);
  f.Network(false);
  f.g.Lives = 1;
  f.g.Player0InGame = false;
  f.Step(1);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"20:1;"}));
  EXPECT_FALSE(f.g.Player1InGame);
  EXPECT_TRUE(f.g.GameOver);
  EXPECT_FALSE(f.g.Playing);
  EXPECT_TRUE(f.g.LocalPlayerOut);
}

TEST(MinePath, TheOtherPlayersTankDiesAndNothingElse) {
  MotionField f;
  f.Network(true);
  f.g.Tanks[0].MinesLaid = 2;
  TTank& other = f.PutTank(1, 200, 200, D::drRight);
  f.PutMine(3, 241, 215);
  EXPECT_FALSE(f.g.MoveTank(1, D::drRight));
  EXPECT_FALSE(other.Alive);
  EXPECT_EQ(other.Armour, 0);
  EXPECT_FALSE(f.g.Mines[3].Active);
  EXPECT_EQ(f.g.Tanks[0].MinesLaid, 1);
  EXPECT_EQ(f.g.Lives, 3);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.sound.calls.empty());
}

TEST(MinePath, HoverTakenInTheStepOnTheJoiningMachineLeavesTheMineLying) {
  MotionField f;
  f.Network(false);
  TTank& t = f.PutTank(1, 200, 200, D::drLeft);
  t.MinesLaid = 1;
  f.g.PowerUps[2] = TPowerUp{TPowerUpKind::pkHover, 150, 200, true, 30, true};
  f.PutMine(1, 190, 215);
  EXPECT_TRUE(f.g.MoveTank(1, D::drLeft));
  EXPECT_EQ(t.X, 198);
  EXPECT_EQ(t.Hover, HoverValue);
  EXPECT_TRUE(t.Alive);
  EXPECT_TRUE(f.g.Mines[1].Active);
  EXPECT_EQ(t.MinesLaid, 1);
  EXPECT_EQ(f.g.Lives, 3);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"9:2;1;"}));  // the pickup, and no spawn
}

// ---- Mines: enemies

struct MinedEnemy : MotionField {
  TTank* enemy = nullptr;
  explicit MinedEnemy(TTankKind kind = TTankKind::tkSmall) {
    PutTank(0, 500, 440, D::drUp).MinesLaid = 2;
    enemy = &PutTank(2, 200, 200, D::drRight, 2, kind);
    enemy->Armour = 4;
    PutMine(1, 241, 215);
    g.EnemiesStarted = true;
  }
};

struct KillScoreCase {
  TTankKind kind;
  std::int32_t score;
};

void PrintTo(const KillScoreCase& c, std::ostream* os) { *os << KindName(c.kind) << " scores " << c.score; }

class MinePathKillScore : public ::testing::TestWithParam<KillScoreCase> {};

TEST_P(MinePathKillScore, EnemyDiesAtOnceAndScoresForThisMachine) {
  MinedEnemy f(GetParam().kind);
  f.PutTank(7, 500, 100, D::drUp);  // another enemy is left on the field
  f.g.LevelScore = 10;
  f.Script({0, 1});
  EXPECT_FALSE(f.g.MoveTank(2, D::drRight));
  EXPECT_FALSE(f.enemy->Alive);
  EXPECT_EQ(f.enemy->Armour, 0);
  EXPECT_FALSE(f.g.Mines[1].Active);
  EXPECT_EQ(f.g.Tanks[0].MinesLaid, 1);
  EXPECT_EQ(f.g.LevelScore, 10 + GetParam().score);
  EXPECT_EQ(f.sound.calls,
            (std::vector<SoundCall>{Pan(snd::Explosion, 200), {"SetVolume", snd::Explosion, -500},
                                    {"Play", snd::Explosion, 0}}));
  // The turn draw, then the replacement's point; no enemy shot after a mine.
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 3}));
  EXPECT_FALSE(f.g.Bullets[2].Active);
  EXPECT_FALSE(f.g.ResultsShown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MinePathKillScore,
                         ::testing::Values(KillScoreCase{TTankKind::tkLarge, 350},
                                           KillScoreCase{TTankKind::tkSmall, 200},
                                           KillScoreCase{TTankKind::tkFast, 200},
                                           KillScoreCase{TTankKind::tkBauta, 500},
                                           KillScoreCase{TTankKind::tkSmart, 1000}),
                         [](const auto& info) { return std::string(KindName(info.param.kind)); });

TEST(MinePath, CarrierDropsItsPowerUpAndIsReplaced) {
  MinedEnemy f;
  f.Network(true);
  f.enemy->CarriesPowerUp = true;
  f.g.LeftSmall = 1;
  // turn: no; power-up kind 3, x 100, y 50; point 1; kind small; no carrier
  f.Script({0, 2, 100, 50, 1, 0, 3});
  EXPECT_FALSE(f.g.MoveTank(2, D::drRight));
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 7, 580, 300, 3, 5, 8}));
  const TPowerUp& p = f.g.PowerUps[0];
  EXPECT_TRUE(p.Active);
  EXPECT_EQ(p.Kind, TPowerUpKind::pkFastAmmo);
  EXPECT_EQ(p.X, 100);
  EXPECT_EQ(p.Y, 50);
  EXPECT_EQ(f.g.LevelScore, 200);
  EXPECT_TRUE(f.enemy->Alive);  // the replacement, in the first free slot
  EXPECT_EQ(f.enemy->X, 320);
  EXPECT_EQ(f.enemy->Y, 0);
  EXPECT_EQ(f.g.LeftSmall, 0);
  EXPECT_FALSE(f.g.ResultsShown);
  // No bullet ends and no kill is announced; the drop and the replacement are.
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"5:0;3;100;50;", "3:2;320;0;1;1;2;0;"}));
}

TEST(MinePath, LastEnemyCompletesTheLevel) {
  MinedEnemy f;
  f.enemy->CarriesPowerUp = true;
  f.Script({0, 0, 10, 20, 2});
  f.g.MoveTank(2, D::drRight);
  // The drop was made (the level's end then clears the field), the score counted.
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 7, 580, 300, 3}));
  EXPECT_EQ(f.g.LevelScore, 200);
  EXPECT_EQ(f.g.TotalScore, 200);
  EXPECT_TRUE(f.g.ResultsShown);
  EXPECT_EQ(f.g.LevelsCompleted, 1);
}

TEST(MinePath, LastEnemyBeforeTheEnemiesStartedCompletesNothing) {
  MinedEnemy f;
  f.g.EnemiesStarted = false;
  f.Script({0, 0});
  f.g.MoveTank(2, D::drRight);
  EXPECT_FALSE(f.enemy->Alive);
  EXPECT_FALSE(f.g.ResultsShown);
}

TEST(MoveTank, StoppedByATankOverAMineIsNotHurt) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight);
  f.PutTank(2, 241, 200, D::drUp);
  f.PutMine(1, 240, 215);
  EXPECT_FALSE(f.g.MoveTank(0, D::drRight));
  EXPECT_TRUE(t.Alive);
  EXPECT_EQ(t.X, 201);
  EXPECT_TRUE(f.g.Mines[1].Active);
  EXPECT_EQ(f.g.Lives, 3);
}

TEST(MoveTank, StoppedByAWallOverAMineIsNotHurt) {
  MotionField f;
  TTank& t = f.PutTank(2, 200, 200, D::drRight);
  f.PutWall(W::wtBrick, 241, 220);
  f.PutMine(1, 240, 205);
  f.Script({0, 0});
  EXPECT_FALSE(f.g.MoveTank(2, D::drRight));
  EXPECT_TRUE(t.Alive);
  EXPECT_TRUE(f.g.Mines[1].Active);
}

TEST(MoveTank, FirstActiveMineInSlotOrderGoesOff) {
  MotionField f;
  f.PutTank(0, 200, 200, D::drRight).MinesLaid = 3;
  f.PutMine(1, 241, 205).Active = false;
  f.PutMine(2, 241, 215);
  f.PutMine(3, 241, 225);
  f.g.MoveTank(0, D::drRight);
  EXPECT_FALSE(f.g.Mines[2].Active);
  EXPECT_TRUE(f.g.Mines[3].Active);
}

// ---- Laying mines

struct LayCase {
  const char* name;
  D direction;
  std::int32_t width, height;
  std::int32_t x, y;  // of the mine, the tank at (200, 200)
};

const std::vector<LayCase> LayCases = {
    {"Left", D::drLeft, 40, 40, 245, 215},
    {"Right", D::drRight, 40, 40, 190, 215},
    {"Up", D::drUp, 40, 40, 215, 245},
    {"Down", D::drDown, 40, 40, 215, 190},
    // Halves round to even: 16.5 -> 16, 17.5 -> 18.
    {"RightHeight43", D::drRight, 40, 43, 190, 216},
    {"UpWidth45", D::drUp, 45, 40, 218, 245},
};

class LayMinePlaces : public ::testing::TestWithParam<LayCase> {};

TEST_P(LayMinePlaces, BehindTheTankCentredAcrossItsRear) {
  const LayCase& c = GetParam();
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, c.direction);
  t.Width = c.width;
  t.Height = c.height;
  EXPECT_TRUE(f.g.LayMine(0));
  const TMine& m = f.g.Mines[1];
  EXPECT_TRUE(m.Active);
  EXPECT_EQ(m.Width, 10);
  EXPECT_EQ(m.Height, 10);
  EXPECT_EQ(m.X, c.x);
  EXPECT_EQ(m.Y, c.y);
  EXPECT_FALSE(f.g.Mines[2].Active);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayMinePlaces, ::testing::ValuesIn(LayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayMine, TakesTheFirstFreeSlot) {
  MotionField f;
  f.PutTank(0, 200, 200, D::drUp);
  f.PutMine(1, 0, 0);
  f.PutMine(3, 0, 0);
  EXPECT_TRUE(f.g.LayMine(0));
  EXPECT_EQ(f.g.Mines[2].X, 215);
  EXPECT_EQ(f.g.Mines[1].X, 0);
  EXPECT_EQ(f.g.Mines[3].X, 0);
}

TEST(LayMine, AllSlotsFullLaysNothing) {
  MotionField f;
  f.PutTank(0, 200, 200, D::drUp);
  for (int m = 1; m <= 3; ++m) f.PutMine(m, 10 * m, 20 * m);
  const auto before = f.g.Mines;
  EXPECT_FALSE(f.g.LayMine(0));
  for (std::size_t m = 0; m < before.size(); ++m) {
    EXPECT_EQ(f.g.Mines[m].Active, before[m].Active) << m;
    EXPECT_EQ(f.g.Mines[m].X, before[m].X) << m;
    EXPECT_EQ(f.g.Mines[m].Y, before[m].Y) << m;
  }
}

TEST(LayMine, CountsAndSendsNothing) {
  MotionField f;
  f.Network(true);
  TTank& t = f.PutTank(0, 200, 200, D::drUp);
  t.MinesLaid = 1;
  f.g.LevelScore = 10;
  f.g.LayMine(0);
  EXPECT_EQ(t.MinesLaid, 1);
  EXPECT_EQ(f.g.LevelScore, 10);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(LayMine, FacingRightTheMineTouchesAndTurningBackSetsItOff) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight);
  t.MinesLaid = 1;
  f.g.LayMine(0);
  EXPECT_EQ(f.g.Mines[1].X + 10, t.X);  // touching the tank's left edge
  EXPECT_FALSE(f.g.MoveTank(0, D::drLeft));
  EXPECT_FALSE(f.g.Mines[1].Active);
  EXPECT_EQ(f.g.Lives, 2);
}

}  // namespace
}  // namespace fortwar::testing
