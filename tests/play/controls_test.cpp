// The simulation steps of a play frame: the local input step, the enemy step,
// the replica step of the joining machine and the peer step.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/core/assets.h"
#include "tests/play/motionfixture.h"

namespace fortwar::testing {
namespace {

using testing::PrintTo;  // case names in failures

using D = TDirection;
using S = TInputState;
using W = TWallType;

TInputMask Mask(std::initializer_list<S> states) {
  TInputMask m = 0;
  for (S s : states) m |= MaskOf(s);
  return m;
}

struct Controls : MotionField {
  TTank& me;
  Controls() : me(PutTank(0, 200, 200, D::drUp)) {}
  void Hold(std::initializer_list<S> states) { input.pressed = Mask(states); }
  void Frame() { g.LocalInputStep(); }
  std::vector<int> Frequencies() const {
    std::vector<int> hz;
    for (const SoundCall& c : sound.calls) {
      if (c.op == "SetFrequency") {
        EXPECT_EQ(c.sound, snd::Liten);
        hz.push_back(c.value);
      }
    }
    return hz;
  }
};

// ---- Fire

TEST(LocalInput, HoldingFireGivesOneShot) {
  Controls f;
  f.Hold({S::inButton1});
  f.Frame();
  EXPECT_TRUE(f.g.Bullets[0].Active);
  EXPECT_EQ(f.g.ShotsFired, 1);
  EXPECT_EQ(f.g.LevelScore, -1);

  f.g.Bullets[0].Active = false;  // the bullet has gone
  f.me.BulletFlying = false;
  f.Frame();
  f.Frame();
  EXPECT_FALSE(f.g.Bullets[0].Active);
  EXPECT_EQ(f.g.ShotsFired, 1);

  f.Hold({});
  f.Frame();
  f.Hold({S::inButton1});
  f.Frame();
  EXPECT_TRUE(f.g.Bullets[0].Active);
  EXPECT_EQ(f.g.ShotsFired, 2);
  EXPECT_EQ(f.g.LevelScore, -2);
}

TEST(LocalInput, PressWhileTheBulletFliesIsUsedUp) {
  Controls f;
  f.me.BulletFlying = true;
  f.Hold({S::inButton1});
  f.Frame();
  EXPECT_FALSE(f.g.DXInput.Contains(S::inButton1));
  EXPECT_EQ(f.g.ShotsFired, 0);
  EXPECT_EQ(f.g.LevelScore, 0);

  f.me.BulletFlying = false;
  f.Frame();  // still held: no shot
  EXPECT_EQ(f.g.ShotsFired, 0);

  f.Hold({});
  f.Frame();
  f.Hold({S::inButton1});
  f.Frame();
  EXPECT_EQ(f.g.ShotsFired, 1);
}

TEST(LocalInput, PressWhileTheFramesAreStoppedIsUsedUp) {
  Controls f;
  f.dxTimer.enabled = false;
  f.Hold({S::inButton1, S::inButton3});
  f.Frame();
  EXPECT_FALSE(f.g.Bullets[0].Active);
  EXPECT_FALSE(f.g.Mines[1].Active);
  EXPECT_FALSE(f.g.DXInput.Contains(S::inButton1));
  EXPECT_FALSE(f.g.DXInput.Contains(S::inButton3));
  EXPECT_EQ(f.g.LevelScore, 0);
}

TEST(LocalInput, FireAndANewDirectionShootFromBeforeTheMove) {
  Controls f;
  f.Hold({S::inButton1, S::inRight});
  f.Frame();
  const TBullet& b = f.g.Bullets[0];
  EXPECT_EQ(b.Direction, D::drUp);
  EXPECT_EQ(b.X, 215);
  EXPECT_EQ(b.Y, 200);
  EXPECT_EQ(f.me.X, 202);
  EXPECT_EQ(f.me.Direction, D::drRight);
}

// ---- Mines

TEST(LocalInput, MinePressLaysOneAndCostsAPoint) {
  Controls f;
  f.me.MinesLaid = 2;
  f.Hold({S::inButton3});
  f.Frame();
  f.Frame();
  EXPECT_TRUE(f.g.Mines[1].Active);
  EXPECT_FALSE(f.g.Mines[2].Active);
  EXPECT_EQ(f.me.MinesLaid, 3);
  EXPECT_EQ(f.g.LevelScore, -1);
}

TEST(LocalInput, MinePressAtThreeMinesIsUsedUp) {
  Controls f;
  f.me.MinesLaid = 3;
  f.Hold({S::inButton3});
  f.Frame();
  EXPECT_FALSE(f.g.Mines[1].Active);
  EXPECT_FALSE(f.g.DXInput.Contains(S::inButton3));
  EXPECT_EQ(f.me.MinesLaid, 3);
  EXPECT_EQ(f.g.LevelScore, 0);
  f.me.MinesLaid = 2;
  f.Frame();  // still the same press
  EXPECT_FALSE(f.g.Mines[1].Active);
}

TEST(LocalInput, MinePressWithAllSlotsOnTheFieldCountsNothing) {
  Controls f;
  f.me.MinesLaid = 0;  // respawned, the old mines still lie there
  for (int m = 1; m <= 3; ++m) f.PutMine(m, 50 * m, 50);
  f.Hold({S::inButton3});
  f.Frame();
  EXPECT_EQ(f.me.MinesLaid, 0);
  EXPECT_EQ(f.g.LevelScore, 0);
  EXPECT_EQ(f.g.Mines[1].X, 50);
}

TEST(LocalInput, MineIsLaidBehindTheTankBeforeItMoves) {
  Controls f;
  f.Hold({S::inButton3, S::inLeft});
  f.Frame();
  EXPECT_EQ(f.g.Mines[1].X, 215);
  EXPECT_EQ(f.g.Mines[1].Y, 245);
  EXPECT_EQ(f.me.X, 198);
  EXPECT_EQ(f.me.Direction, D::drLeft);
}

// ---- Steering

struct SteerCase {
  const char* name;
  TInputMask held;
  D direction;
  std::int32_t x, y;
};

const std::vector<SteerCase> SteerCases = {
    {"Left", Mask({S::inLeft}), D::drLeft, 198, 200},
    {"Right", Mask({S::inRight}), D::drRight, 202, 200},
    {"Up", Mask({S::inUp}), D::drUp, 200, 198},
    {"Down", Mask({S::inDown}), D::drDown, 200, 202},
    {"LeftAndUpGoLeft", Mask({S::inLeft, S::inUp}), D::drLeft, 198, 200},
    {"RightAndDownGoRight", Mask({S::inRight, S::inDown}), D::drRight, 202, 200},
    {"LeftAndRightGoLeft", Mask({S::inLeft, S::inRight}), D::drLeft, 198, 200},
    {"UpAndDownGoUp", Mask({S::inUp, S::inDown}), D::drUp, 200, 198},
    {"AllFourGoLeft", Mask({S::inUp, S::inDown, S::inLeft, S::inRight}), D::drLeft, 198, 200},
};

class LocalSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(LocalSteering, FirstHeldDirectionSteers) {
  const SteerCase& c = GetParam();
  Controls f;
  f.input.pressed = c.held;
  f.Frame();
  EXPECT_EQ(f.me.Direction, c.direction);
  EXPECT_EQ(f.me.X, c.x);
  EXPECT_EQ(f.me.Y, c.y);
  f.Frame();  // held keys move the tank on every frame
  EXPECT_NE(f.me.X * 1000 + f.me.Y, c.x * 1000 + c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalSteering, ::testing::ValuesIn(SteerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalInput, MoveStartOnceThenStopAndPositionOnEveryStandingFrame) {
  Controls f;
  f.Network(true);
  f.me.Direction = D::drLeft;
  f.Hold({S::inLeft});
  f.Frame();
  f.Frame();
  f.Frame();
  EXPECT_TRUE(f.g.LocalMoving);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"16:0;"}));

  f.session.sent.clear();
  f.Hold({});
  f.Frame();
  f.Frame();
  EXPECT_FALSE(f.g.LocalMoving);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"17:0;", "0:0;194;200;0;", "17:0;", "0:0;194;200;0;"}));

  f.session.sent.clear();
  f.Hold({S::inLeft});
  f.Frame();
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"16:0;"}));
}

TEST(LocalInput, JoiningMachineSendsItsOwnSlot) {
  MotionField f;
  f.Network(false);
  TTank& me = f.PutTank(1, 400, 440, D::drUp);
  f.input.pressed = Mask({S::inUp});
  f.g.LocalInputStep();
  f.input.pressed = 0;
  f.g.LocalInputStep();
  EXPECT_EQ(me.Y, 438);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"16:1;", "17:1;", "0:1;400;438;2;"}));
}

TEST(LocalInput, SinglePlayerSendsNothing) {
  Controls f;
  f.session.open = true;  // SinglePlayer decides
  f.Hold({S::inLeft, S::inButton1});
  f.Frame();
  f.Hold({});
  f.Frame();
  EXPECT_TRUE(f.Sent().empty());
}

TEST(LocalInput, EngineRunsFasterOnMovingFrames) {
  Controls f;
  f.Hold({S::inRight});
  f.Frame();
  EXPECT_EQ(f.sound.calls, (std::vector<SoundCall>{{"SetFrequency", snd::Liten, 22000},
                                                   {"SetPan", snd::Liten, SoundPan(200, 40)}}));
  f.Frame();
  f.Hold({});
  f.Frame();
  f.Frame();
  EXPECT_EQ(f.Frequencies(), (std::vector<int>{22000, 22000, 19000, 19000}));
}

TEST(LocalInput, StandingFrameSendsStopAndPositionAndSlowsTheEngine) {
  Controls f;
  f.Network(true);
  f.Frame();
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"17:0;", "0:0;200;200;2;"}));
  EXPECT_EQ(f.sound.calls, (std::vector<SoundCall>{{"SetFrequency", snd::Liten, 19000}}));
}

// ---- A dead tank and a player who is out

TEST(LocalInput, DeadTankPollsButDoesNothingElse) {
  Controls f;
  f.Network(true);
  f.me.Alive = false;
  f.Hold({S::inButton1, S::inLeft});
  f.Frame();
  EXPECT_TRUE(f.g.DXInput.Contains(S::inButton1));
  EXPECT_FALSE(f.g.Bullets[0].Active);
  EXPECT_EQ(f.me.X, 200);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.sound.calls.empty());

  f.me.Alive = true;  // spawned again with fire still held
  f.Frame();
  EXPECT_TRUE(f.g.Bullets[0].Active);
  EXPECT_EQ(f.me.X, 198);
}

TEST(LocalInput, PlayerOutPollsNothingAndSendsNothing) {
  Controls f;
  f.Network(true);
  f.g.LocalPlayerOut = true;
  f.Hold({S::inButton1, S::inLeft});
  f.Frame();
  EXPECT_EQ(f.g.DXInput.States(), TInputMask{0});
  EXPECT_EQ(f.me.X, 200);
  EXPECT_FALSE(f.g.Bullets[0].Active);
  f.Hold({});
  f.Frame();
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.sound.calls.empty());
}

// ---- The enemy step

TEST(EnemyStep, BlockedHeadingDownDrawsOnlyTheDirection) {
  MotionField f;
  f.Network(true);
  TTank& e = f.PutQuietEnemy(2, 200, 200, D::drDown);
  f.PutWall(W::wtStone, 200, 241);
  f.Script({0, 2});
  f.g.EnemyStep();
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 4}));
  EXPECT_EQ(e.Direction, D::drUp);
  EXPECT_EQ(e.Y, 201);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"0:2;200;201;2;"}));
}

struct TurnCase {
  const char* name;
  std::vector<std::int32_t> draws;  // after the turn draw
  D direction;
};

const std::vector<TurnCase> TurnCases = {
    {"SixTurnsDown", {6}, D::drDown},
    {"NineTurnsDown", {9}, D::drDown},
    {"FiveThenRandomRight", {5, 1}, D::drRight},
    {"ZeroThenRandomDown", {0, 3}, D::drDown},
    {"FiveThenRandomLeft", {5, 0}, D::drLeft},
    {"TwoThenRandomUp", {2, 2}, D::drUp},
};

struct Heading {
  D direction;
  std::int32_t wx, wy;  // a stone wall 1 pixel ahead of (200, 200)
};

std::string HeadingName(const Heading& h) {
  constexpr std::array<const char*, 4> names{"Left", "Right", "Up", "Down"};
  return names[static_cast<std::size_t>(h.direction)];
}

void PrintTo(const Heading& h, std::ostream* os) { *os << HeadingName(h); }

class EnemyStepBlocked : public ::testing::TestWithParam<std::tuple<Heading, TurnCase>> {};

TEST_P(EnemyStepBlocked, TurnsDownFourTimesInTenBeforeTheRandomDirection) {
  const auto& [heading, turn] = GetParam();
  MotionField f;
  f.Network(true);
  TTank& e = f.PutQuietEnemy(4, 200, 200, heading.direction);
  f.PutWall(W::wtStone, heading.wx, heading.wy);
  f.random.script.push_back(0);
  for (std::int32_t d : turn.draws) f.random.script.push_back(d);
  f.g.EnemyStep();

  std::vector<std::int32_t> ranges{100, 10};
  if (turn.draws.size() == 2) ranges.push_back(4);
  EXPECT_EQ(f.Draws(), ranges);
  EXPECT_EQ(e.Direction, turn.direction);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{Pos(4, e)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyStepBlocked,
    ::testing::Combine(::testing::Values(Heading{D::drLeft, 159, 200}, Heading{D::drRight, 241, 200},
                                         Heading{D::drUp, 200, 159}),
                       ::testing::ValuesIn(TurnCases)),
    [](const auto& info) { return HeadingName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

TEST(EnemyStep, FreeEnemyKeepsItsDirection) {
  MotionField f;
  f.Network(true);
  TTank& e = f.PutQuietEnemy(2, 200, 200, D::drRight);
  f.Script({0});
  f.g.EnemyStep();
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100}));
  EXPECT_EQ(e.X, 202);
  EXPECT_EQ(e.Direction, D::drRight);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(EnemyStep, DirectionOutsideTheFourStandsStill) {
  MotionField f;
  f.Network(true);
  TTank& e = f.PutTank(3, 200, 200, static_cast<D>(4));
  f.g.EnemyStep();
  EXPECT_EQ(e.X, 200);
  EXPECT_EQ(e.Y, 200);
  EXPECT_TRUE(f.Draws().empty());
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_FALSE(f.g.Bullets[3].Active);
}

TEST(EnemyStep, DeadEnemiesAndPlayersAreNotMoved) {
  MotionField f;
  f.PutTank(0, 100, 100, D::drRight);
  f.PutTank(1, 300, 100, D::drRight);
  f.PutTank(6, 200, 200, D::drRight).Alive = false;
  f.g.EnemyStep();
  EXPECT_TRUE(f.Draws().empty());
  EXPECT_EQ(f.g.Tanks[0].X, 100);
  EXPECT_EQ(f.g.Tanks[1].X, 300);
  EXPECT_EQ(f.g.Tanks[6].X, 200);
}

TEST(EnemyStep, EachEnemyFinishesItsDrawsBeforeTheNext) {
  MotionField f;
  TTank& a = f.PutTank(2, 200, 200, D::drRight);  // draws its shot chance too
  f.PutWall(W::wtStone, 241, 200);
  TTank& b = f.PutQuietEnemy(5, 400, 200, D::drDown);
  f.PutWall(W::wtStone, 400, 241);
  f.Script({0, 0, 3, 2, 0, 1});
  f.g.EnemyStep();
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 50, 10, 4, 100, 4}));
  EXPECT_EQ(a.Direction, D::drUp);
  EXPECT_EQ(b.Direction, D::drRight);
}

TEST(EnemyStep, EnemyOnAMineCountsAsBlockedForItsSlot) {
  MotionField f;
  f.Network(true);
  f.PutTank(0, 500, 440, D::drUp).MinesLaid = 1;
  f.PutQuietEnemy(2, 200, 200, D::drRight);
  f.PutMine(1, 241, 215);
  f.g.LeftSmall = 1;
  f.g.EnemiesStarted = true;
  // no turn; replacement at point 1, small, no carrier; then blocked: down
  f.Script({0, 1, 0, 0, 7});
  f.g.EnemyStep();
  const TTank& replacement = f.g.Tanks[2];
  EXPECT_TRUE(replacement.Alive);
  EXPECT_EQ(replacement.X, 320);
  EXPECT_EQ(replacement.Direction, D::drDown);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"3:2;320;0;1;1;2;0;", "0:2;320;0;3;"}));
}

// ---- The replica step and the peer step

TEST(ReplicaStep, EnemiesTakeReplicaSteps) {
  MotionField f;
  f.Network(false);
  TTank& e = f.PutTank(2, 200, 200, D::drDown);
  TTank& dead = f.PutTank(3, 300, 300, D::drDown);
  dead.Alive = false;
  TTank& host = f.PutTank(0, 100, 100, D::drDown);
  f.g.ReplicaStep();
  EXPECT_EQ(e.Y, 202);
  EXPECT_EQ(dead.Y, 300);
  EXPECT_EQ(host.Y, 100);
  EXPECT_TRUE(f.Draws().empty());
  EXPECT_TRUE(f.Sent().empty());
}

TBullet Flying(std::int32_t owner, std::int32_t x, std::int32_t y, D direction, std::int32_t speed = 5) {
  return TBullet{x, y, 10, 10, speed, TAmmoKind::akHard, owner > 1, owner, true, direction};
}

TEST(ReplicaStep, BulletsOnlyFly) {
  MotionField f;
  f.Network(false);
  TWall& wall = f.PutWall(W::wtStone, 100, 105);
  TTank& me = f.PutTank(1, 400, 290, D::drUp);
  f.g.Bullets[2] = Flying(2, 100, 100, D::drDown);
  f.g.Bullets[3] = Flying(3, 395, 300, D::drRight);
  f.g.Bullets[4] = Flying(4, 300, 410, D::drDown);  // over the home base
  f.g.ReplicaStep();
  EXPECT_TRUE(f.g.Bullets[2].Active);
  EXPECT_EQ(f.g.Bullets[2].Y, 105);
  EXPECT_TRUE(wall.Active);
  EXPECT_EQ(wall.HitPoints, 4);
  EXPECT_TRUE(f.g.Bullets[3].Active);
  EXPECT_EQ(f.g.Bullets[3].X, 400);
  EXPECT_TRUE(me.Alive);
  EXPECT_EQ(me.Armour, 1);
  EXPECT_TRUE(f.g.Bullets[4].Active);
  EXPECT_FALSE(f.g.LocalPlayerOut);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(ReplicaStep, BulletLeavingTheFieldEnds) {
  MotionField f;
  f.Network(false);
  f.g.Tanks[4].BulletFlying = true;
  f.g.Bullets[4] = Flying(4, 3, 50, D::drLeft);
  f.g.ReplicaStep();
  EXPECT_FALSE(f.g.Bullets[4].Active);
  EXPECT_FALSE(f.g.Tanks[4].BulletFlying);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(PeerStep, MovesTheOtherPlayersTankWhileItMoves) {
  MotionField f;
  f.Network(true);
  TTank& other = f.PutTank(1, 400, 440, D::drUp);
  f.g.PeerStep();
  EXPECT_EQ(other.Y, 440);
  f.g.RemoteMoving = true;
  f.g.PeerStep();
  EXPECT_EQ(other.Y, 438);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.Draws().empty());
}

TEST(PeerStep, OnTheJoiningMachineTheOtherTankIsTankZero) {
  MotionField f;
  f.Network(false);
  TTank& host = f.PutTank(0, 200, 440, D::drLeft);
  TTank& me = f.PutTank(1, 400, 440, D::drLeft);
  f.g.RemoteMoving = true;
  f.g.PeerStep();
  EXPECT_EQ(host.X, 198);
  EXPECT_EQ(me.X, 400);
}

}  // namespace
}  // namespace fortwar::testing
