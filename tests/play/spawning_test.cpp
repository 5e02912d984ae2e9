// Tanks onto the field: enemies and their kinds, players and their starting
// values, and the Timer1 stages of a level's start.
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
using K = TTankKind;

// ---- SpawnEnemy

TEST(SpawnEnemy, TakesTheFirstFreeEnemySlot) {
  MotionField f;
  f.PutTank(2, 0, 0, D::drDown);
  f.PutTank(3, 320, 0, D::drDown);
  f.PutTank(5, 600, 0, D::drDown);
  f.g.LeftSmall = 1;
  f.Script({0, 0});
  f.g.SpawnEnemy(TPoint{600, 0});
  const TTank& t = f.g.Tanks[4];
  EXPECT_TRUE(t.Alive);
  EXPECT_EQ(t.X, 600);
  EXPECT_EQ(t.Y, 0);
  EXPECT_EQ(t.Width, 40);
  EXPECT_EQ(t.Height, 40);
  EXPECT_FALSE(f.g.Tanks[6].Alive);
  EXPECT_FALSE(f.g.Tanks[0].Alive);
  EXPECT_EQ(f.g.LeftSmall, 0);
}

TEST(SpawnEnemy, NoFreeSlotSpawnsNothing) {
  MotionField f;
  for (int i = 2; i < 12; ++i) f.PutTank(i, 40 * i, 0, D::drDown);
  f.g.LeftSmall = 3;
  f.g.SpawnEnemy(TPoint{0, 0});
  EXPECT_TRUE(f.Draws().empty());
  EXPECT_EQ(f.g.LeftSmall, 3);
}

TEST(SpawnEnemy, NoTanksLeftSpawnsNothingAndStartsNoEngine) {
  MotionField f;
  f.g.LeftSmall = 0;
  f.g.LeftLarge = -2;  // below zero counts as none
  f.g.SpawnEnemy(TPoint{0, 0});
  EXPECT_FALSE(f.g.Tanks[2].Alive);
  EXPECT_TRUE(f.Draws().empty());
  EXPECT_FALSE(f.g.EnemiesStarted);
  EXPECT_TRUE(f.sound.calls.empty());
  EXPECT_EQ(f.g.LeftLarge, -2);
}

struct KindCase {
  std::int32_t draw;
  K kind;
  std::int32_t armour, speed, bulletSpeed;
  TAmmoKind ammo;
  std::uint8_t hover;
  std::int32_t Game::*left;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "draw " << c.draw << ": " << KindName(c.kind); }

class SpawnEnemyKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(SpawnEnemyKind, DrawChoosesTheKindAndItsValues) {
  const KindCase& c = GetParam();
  MotionField f;
  f.g.LeftSmall = f.g.LeftLarge = f.g.LeftBauta = f.g.LeftFast = f.g.LeftSmart = 2;
  f.Script({c.draw, 0});
  f.g.SpawnEnemy(TPoint{320, 0});
  const TTank& t = f.g.Tanks[2];
  EXPECT_EQ(t.Kind, c.kind);
  EXPECT_EQ(t.Armour, c.armour);
  EXPECT_EQ(t.Speed, c.speed);
  EXPECT_EQ(t.BulletSpeed, c.bulletSpeed);
  EXPECT_EQ(t.Ammo, c.ammo);
  EXPECT_EQ(t.Hover, c.hover);
  EXPECT_EQ(f.g.*c.left, 1);
  EXPECT_EQ(f.g.LeftSmall + f.g.LeftLarge + f.g.LeftBauta + f.g.LeftFast + f.g.LeftSmart, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, SpawnEnemyKind,
    ::testing::Values(KindCase{0, K::tkSmall, 1, 2, 5, TAmmoKind::akNormal, 0, &Game::LeftSmall},
                      KindCase{1, K::tkLarge, 3, 1, 5, TAmmoKind::akNormal, 0, &Game::LeftLarge},
                      KindCase{2, K::tkBauta, 4, 1, 5, TAmmoKind::akNormal, 0, &Game::LeftBauta},
                      KindCase{3, K::tkFast, 1, 3, 5, TAmmoKind::akNormal, 0, &Game::LeftFast},
                      KindCase{4, K::tkSmart, 4, 2, 8, TAmmoKind::akFast, 7, &Game::LeftSmart}),
    [](const auto& info) { return "Draw" + std::to_string(info.param.draw) + "_" + KindName(info.param.kind); });

TEST(SpawnEnemy, KindDrawIsRepeatedForEmptyCountersThenTheCarrierIsDrawn) {
  MotionField f;
  f.g.LeftLarge = 1;
  f.Script({0, 2, 4, 3, 1, 4});
  f.g.SpawnEnemy(TPoint{0, 0});
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{5, 5, 5, 5, 5, 8}));
  EXPECT_EQ(f.g.Tanks[2].Kind, K::tkLarge);
  EXPECT_EQ(f.g.LeftLarge, 0);
  EXPECT_TRUE(f.g.Tanks[2].CarriesPowerUp);
}

TEST(SpawnEnemy, OneInEightCarriesAPowerUp) {
  for (std::int32_t draw = 0; draw < 8; ++draw) {
    MotionField f;
    f.g.LeftSmall = 1;
    f.Script({0, draw});
    f.g.SpawnEnemy(TPoint{0, 0});
    EXPECT_EQ(f.g.Tanks[2].CarriesPowerUp, draw == 4) << draw;
  }
}

TEST(SpawnEnemy, SlotKeepsItsDirectionAndLosesItsOldShot) {
  MotionField f;
  TTank& old = f.PutTank(3, 200, 200, D::drRight);
  old.Alive = false;
  old.BulletFlying = true;
  old.CarriesPowerUp = true;
  f.PutTank(2, 0, 0, D::drDown);
  f.g.LeftFast = 1;
  f.Script({3, 0});
  f.g.SpawnEnemy(TPoint{320, 0});
  EXPECT_TRUE(old.Alive);
  EXPECT_EQ(old.Direction, D::drRight);
  EXPECT_FALSE(old.BulletFlying);
  EXPECT_FALSE(old.CarriesPowerUp);
}

TEST(SpawnEnemy, AfterALevelResetTheFirstEnemyFacesLeft) {
  MotionField f;
  f.PutTank(2, 200, 200, D::drDown).Alive = false;
  f.g.ResetLevelState();
  f.g.LeftSmall = 1;
  f.Script({0, 0});
  f.g.SpawnEnemy(TPoint{0, 0});
  EXPECT_EQ(f.g.Tanks[2].Direction, D::drLeft);
  EXPECT_EQ(f.g.Tanks[2].Width, 40);
}

TEST(SpawnEnemy, FirstEnemyStartsTheEnemyEngineOnce) {
  MotionField f;
  f.g.LeftSmall = 2;
  f.Script({0, 0, 0, 0});
  f.g.SpawnEnemy(TPoint{0, 0});
  EXPECT_TRUE(f.g.EnemiesStarted);
  EXPECT_EQ(f.sound.calls, (std::vector<SoundCall>{{"SetLooped", snd::Stor, 1},
                                                   {"SetVolume", snd::Stor, -1000},
                                                   {"Play", snd::Stor, 0}}));
  f.sound.calls.clear();
  f.g.SpawnEnemy(TPoint{320, 0});
  EXPECT_TRUE(f.g.Tanks[3].Alive);
  EXPECT_TRUE(f.sound.calls.empty());
}

TEST(SpawnEnemy, HostSendsTheEnemyForm) {
  MotionField f;
  f.Network(true);
  f.g.LeftSmart = 1;
  f.Script({4, 4});
  f.g.SpawnEnemy(TPoint{600, 0});
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"3:2;600;0;4;4;2;1;"}));
}

TEST(SpawnEnemy, SinglePlayerSendsNothing) {
  MotionField f;
  f.session.open = true;
  f.g.LeftSmall = 1;
  f.g.SpawnEnemy(TPoint{0, 0});
  EXPECT_TRUE(f.g.Tanks[2].Alive);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(SpawnEnemy, JoiningMachineSpawnsNothing) {
  MotionField f;
  f.Network(false);
  f.g.LeftSmall = 3;
  f.g.SpawnEnemy(TPoint{0, 0});
  EXPECT_FALSE(f.g.Tanks[2].Alive);
  EXPECT_EQ(f.g.LeftSmall, 3);
  EXPECT_TRUE(f.Draws().empty());
  EXPECT_TRUE(f.sound.calls.empty());
  EXPECT_FALSE(f.g.EnemiesStarted);
  EXPECT_TRUE(f.Sent().empty());
}

// ---- SpawnPlayer

struct PlayerCase {
  const char* name;
  std::int32_t levelTime;
  std::int32_t savedSpeed;
  K kind;
  std::int32_t armour, speed, bulletSpeed;
  TAmmoKind ammo;
  std::uint8_t hover;
};

// The carry-over: Armour 4, Speed savedSpeed, BulletSpeed 7, hard ammo, hovering.
const std::vector<PlayerCase> PlayerCases = {
    {"StartWithCarryOver", 0, 3, K::tkSmall, 4, 3, 7, TAmmoKind::akHard, 7},
    {"StartWithoutCarryOver", 0, 0, K::tkSmall, 1, 2, 5, TAmmoKind::akNormal, 0},
    {"StartWithoutCarryOverAnyKindGetsSmallValues", 0, 0, K::tkBauta, 1, 2, 5, TAmmoKind::akNormal, 0},
    {"StartWithNegativeSpeedIsNoCarryOver", 0, -1, K::tkSmall, 1, 2, 5, TAmmoKind::akNormal, 0},
    {"LaterLosesTheCarryOver", 1, 3, K::tkSmall, 1, 2, 5, TAmmoKind::akNormal, 0},
    {"LaterTakesTheKindsValues", 7, 0, K::tkBauta, 4, 1, 5, TAmmoKind::akNormal, 0},
};

class SpawnPlayerValues : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(SpawnPlayerValues, StartingValuesByLevelTime) {
  const PlayerCase& c = GetParam();
  MotionField f;
  f.g.LevelTime = c.levelTime;
  TTank& saved = f.g.SavedTanks[0];
  saved.Armour = 4;
  saved.Speed = c.savedSpeed;
  saved.BulletSpeed = 7;
  saved.Ammo = TAmmoKind::akHard;
  saved.Hover = 7;
  TTank& t = f.PutTank(0, 10, 10, D::drLeft, 4, K::tkFast);
  t.Alive = false;
  t.MinesLaid = 2;
  t.BulletFlying = true;
  t.CarriesPowerUp = true;

  f.g.SpawnPlayer(0, 200, 440, c.kind);
  ExpectTank(t, {.Kind = c.kind, .X = 200, .Y = 440, .Width = 40, .Height = 40, .Armour = c.armour,
                 .Speed = c.speed, .BulletSpeed = c.bulletSpeed, .Ammo = c.ammo, .BulletFlying = false,
                 .Alive = true, .Direction = D::drUp, .CarriesPowerUp = false, .Hover = c.hover,
                 .MinesLaid = 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnPlayerValues, ::testing::ValuesIn(PlayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpawnPlayer, EachPlayerSlotHasItsOwnCarryOver) {
  MotionField f;
  f.g.LevelTime = 0;
  f.g.SavedTanks[0].Speed = 0;
  f.g.SavedTanks[1].Speed = 4;
  f.g.SavedTanks[1].Armour = 6;
  f.g.SpawnPlayer(1, 400, 440, K::tkSmall);
  EXPECT_EQ(f.g.Tanks[1].Speed, 4);
  EXPECT_EQ(f.g.Tanks[1].Armour, 6);
}

TEST(SpawnPlayer, TankZeroStartsTheLocalEngine) {
  MotionField f;
  f.g.SpawnPlayer(0, 200, 440, K::tkSmall);
  EXPECT_EQ(f.sound.calls, (std::vector<SoundCall>{{"SetFrequency", snd::Liten, 4900},
                                                   {"Play", snd::Liten, 0},
                                                   {"SetVolume", snd::Liten, 0}}));
  f.sound.calls.clear();
  f.g.SpawnPlayer(1, 400, 440, K::tkSmall);
  EXPECT_TRUE(f.sound.calls.empty());
}

TEST(SpawnPlayer, HostSendsThePlayerForm) {
  MotionField f;
  f.Network(true);
  f.g.LevelTime = 0;
  f.g.SavedTanks[0] = TTank{};
  f.g.SavedTanks[0].Armour = 4;
  f.g.SavedTanks[0].Speed = 3;
  f.g.SavedTanks[0].BulletSpeed = 7;
  f.g.SavedTanks[0].Ammo = TAmmoKind::akHard;
  f.g.SavedTanks[0].Hover = 7;
  f.g.SpawnPlayer(0, 200, 440, K::tkSmall);
  f.g.SpawnPlayer(1, 400, 440, K::tkSmall);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"3:0;200;440;1;4;3;0;7;2;7;", "3:1;400;440;1;1;2;0;0;0;5;"}));
}

TEST(SpawnPlayer, SinglePlayerSendsNothing) {
  MotionField f;
  f.session.open = true;
  f.g.SpawnPlayer(0, 200, 440, K::tkSmall);
  EXPECT_TRUE(f.g.Tanks[0].Alive);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(SpawnPlayer, JoiningMachineSpawnsNothing) {
  MotionField f;
  f.Network(false);
  f.g.SpawnPlayer(1, 400, 440, K::tkSmall);
  EXPECT_FALSE(f.g.Tanks[1].Alive);
  EXPECT_TRUE(f.sound.calls.empty());
  EXPECT_TRUE(f.Sent().empty());
}

// ---- Timer1 and the schedule of a level's start

// The entry points (0, 1, 2) of the enemies that entered since `before`, in slot order.
std::vector<int> Entered(const MotionField& f, const std::array<bool, TankCount>& before) {
  std::vector<int> points;
  for (int i = FirstEnemy; i < TankCount; ++i) {
    const TTank& t = f.g.Tanks[static_cast<std::size_t>(i)];
    if (!t.Alive || before[static_cast<std::size_t>(i)]) continue;
    for (int p = 0; p < 3; ++p) {
      if (f.g.SpawnPoints[static_cast<std::size_t>(p)].X == t.X) points.push_back(p);
    }
  }
  return points;
}

std::array<bool, TankCount> AliveNow(const MotionField& f) {
  std::array<bool, TankCount> alive{};
  for (int i = 0; i < TankCount; ++i) alive[static_cast<std::size_t>(i)] = f.g.Tanks[static_cast<std::size_t>(i)].Alive;
  return alive;
}

struct ScheduleCase {
  std::int32_t simultan;
  std::vector<int> start;
  std::vector<std::vector<int>> ticks;  // what each tick brought, one entry per tick
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.simultan << " tanks at once"; }

const std::vector<ScheduleCase> ScheduleCases = {
    {2, {0, 1}, {}},
    {3, {0, 1, 2}, {{}}},
    {4, {0, 1, 2}, {{0}}},
    {5, {0, 1, 2}, {{0, 1}}},
    {6, {0, 1, 2}, {{0, 1, 2}}},
    {7, {0, 1, 2}, {{0, 1, 2}, {0}}},
    {8, {0, 1, 2}, {{0, 1, 2}, {0, 1}}},
    {9, {0, 1, 2}, {{0, 1, 2}, {0, 1, 2}}},
};

class Schedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(Schedule, EachTickBringsItsStageAndArmsTheNext) {
  const ScheduleCase& c = GetParam();
  MotionField f;
  f.g.SimultanTanks = c.simultan;
  f.g.LeftSmall = 30;
  f.g.StartPlay();
  EXPECT_EQ(Entered(f, {}), c.start);

  std::vector<std::vector<int>> ticks;
  while (f.timer1.enabled && ticks.size() < 5) {
    const auto before = AliveNow(f);
    f.g.Timer1Timer();
    ticks.push_back(Entered(f, before));
    EXPECT_EQ(f.g.SecondWaveDue, c.simultan > 6) << "after tick " << ticks.size();
  }
  EXPECT_EQ(ticks, c.ticks);

  int alive = 0;
  for (int i = FirstEnemy; i < TankCount; ++i) alive += f.g.Tanks[static_cast<std::size_t>(i)].Alive;
  EXPECT_EQ(alive, c.simultan);
}

INSTANTIATE_TEST_SUITE_P(SimultanTanks, Schedule, ::testing::ValuesIn(ScheduleCases),
                         [](const auto& info) { return "S" + std::to_string(info.param.simultan); });

TEST(Timer1Timer, SecondTickStaysOff) {
  MotionField f;
  f.g.SimultanTanks = 9;
  f.g.SecondWaveDue = true;
  f.g.LeftSmall = 5;
  f.timer1.enabled = true;
  f.g.Timer1Timer();
  EXPECT_FALSE(f.timer1.enabled);
  EXPECT_TRUE(f.g.SecondWaveDue);
  EXPECT_EQ(f.g.LeftSmall, 2);
}

TEST(Timer1Timer, TickWithoutFreeSlotsDropsItsSpawns) {
  MotionField f;
  for (int i = 2; i < 12; ++i) f.PutTank(i, 40 * i, 100, D::drDown);
  f.g.LeftSmall = 5;
  f.timer1.enabled = true;
  f.g.Timer1Timer();
  EXPECT_EQ(f.g.LeftSmall, 5);
  EXPECT_FALSE(f.timer1.enabled);
}

TEST(Timer1Timer, LateTickBringsTheNextLevelsEnemiesIntoItsIntro) {
  MotionField f;
  f.g.LevelIntro = true;  // the next level's intro, Playing left set
  f.g.LeftBauta = 4;
  f.timer1.enabled = true;
  f.g.Timer1Timer();
  EXPECT_EQ(f.g.LeftBauta, 1);
  EXPECT_TRUE(f.g.Tanks[2].Alive);
  EXPECT_TRUE(f.g.EnemiesStarted);
}

}  // namespace
}  // namespace fortwar::testing
