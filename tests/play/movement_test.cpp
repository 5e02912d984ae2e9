// The full mover and the replica mover: field edges, walls, sand, hovering,
// snapping, other tanks, pickups, the enemies' random turn and shot, mines.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/core/assets.h"
#include "tests/play/motionfixture.h"

namespace fortwar::testing {
namespace {

using testing::PrintTo;  // case names in failures

using D = TDirection;
using W = TWallType;

SoundCall Pan(int sound, int x) { return {"SetPan", sound, SoundPan(x, 40)}; }

// ---- Field edges

struct EdgeStep {
  D direction;
  std::int32_t x, y;
  bool moved;  // MoveTank's result
};

struct EdgeCase {
  const char* name;
  std::int32_t x, y, speed;
  std::vector<EdgeStep> steps;
};

const std::vector<EdgeCase> EdgeCases = {
    {"LeftAtZero", 0, 200, 2, {{D::drLeft, 0, 200, false}}},
    {"LeftFromOne", 1, 200, 2, {{D::drLeft, 0, 200, false}}},
    {"LeftFromTwoReachesZero", 2, 200, 2, {{D::drLeft, 0, 200, true}, {D::drLeft, 0, 200, false}}},
    {"LeftSpeedFourFromThree", 3, 200, 4, {{D::drLeft, 0, 200, false}}},
    {"RightPastEdgeThenBackRight", 599, 200, 2, {{D::drRight, 601, 200, true}, {D::drRight, 600, 200, false}}},
    {"RightPastEdgeThenBackUp", 599, 200, 2, {{D::drRight, 601, 200, true}, {D::drUp, 600, 200, false}}},
    {"RightPastEdgeThenBackDown", 599, 200, 2, {{D::drRight, 601, 200, true}, {D::drDown, 600, 200, false}}},
    {"BottomPastEdgeThenBackLeft", 200, 439, 2, {{D::drDown, 200, 441, true}, {D::drLeft, 200, 440, false}}},
    {"BottomPastEdgeThenBackUp", 200, 439, 2, {{D::drDown, 200, 441, true}, {D::drUp, 200, 440, false}}},
    {"TopPastEdgeThenBackRight", 200, 1, 2, {{D::drUp, 200, -1, true}, {D::drRight, 200, 0, false}}},
    {"TopPastEdgeThenBackDown", 200, 1, 2, {{D::drUp, 200, -1, true}, {D::drDown, 200, 0, false}}},
    {"AlternatesAtBottom", 200, 440, 2,
     {{D::drDown, 200, 442, true}, {D::drDown, 200, 440, false}, {D::drDown, 200, 442, true},
      {D::drDown, 200, 440, false}, {D::drDown, 200, 442, true}}},
    {"AlternatesAtTop", 200, 0, 2,
     {{D::drUp, 200, -2, true}, {D::drUp, 200, 0, false}, {D::drUp, 200, -2, true}, {D::drUp, 200, 0, false}}},
    {"AlternatesAtRight", 600, 200, 2,
     {{D::drRight, 602, 200, true}, {D::drRight, 600, 200, false}, {D::drRight, 602, 200, true},
      {D::drRight, 600, 200, false}}},
    {"AlternatesAtRightSpeedThree", 600, 200, 3, {{D::drRight, 603, 200, true}, {D::drRight, 600, 200, false}}},
    // The first edge that holds ends the call: X is put back, Y waits a call.
    {"RightEdgeBeforeBottomEdge", 601, 441, 2,
     {{D::drDown, 600, 441, false}, {D::drDown, 600, 440, false}, {D::drDown, 600, 442, true}}},
    {"LeftEdgeBeforeTopEdge", 0, -1, 2, {{D::drLeft, 0, -1, false}, {D::drDown, 0, 0, false}}},
    {"FreeLeft", 200, 200, 2, {{D::drLeft, 198, 200, true}}},
    {"FreeRight", 200, 200, 2, {{D::drRight, 202, 200, true}}},
    {"FreeUp", 200, 200, 2, {{D::drUp, 200, 198, true}}},
    {"FreeDown", 200, 200, 2, {{D::drDown, 200, 202, true}}},
};

class MoveTankEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MoveTankEdges, MoverPutsTankWhereTheEdgesSay) {
  const EdgeCase& c = GetParam();
  MotionField f;
  TTank& t = f.PutTank(0, c.x, c.y, c.steps.front().direction, c.speed);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const EdgeStep& s = c.steps[i];
    EXPECT_EQ(f.g.MoveTank(0, s.direction), s.moved) << "step " << i;
    EXPECT_EQ(t.X, s.x) << "step " << i;
    EXPECT_EQ(t.Y, s.y) << "step " << i;
    EXPECT_EQ(t.Direction, s.direction) << "step " << i;
  }
}

TEST_P(MoveTankEdges, ReplicaPutsTankWhereTheEdgesSay) {
  const EdgeCase& c = GetParam();
  MotionField f;
  TTank& t = f.PutTank(1, c.x, c.y, c.steps.front().direction, c.speed);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const EdgeStep& s = c.steps[i];
    t.Direction = s.direction;
    f.g.MoveTankReplica(1);
    EXPECT_EQ(t.X, s.x) << "step " << i;
    EXPECT_EQ(t.Y, s.y) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTankEdges, ::testing::ValuesIn(EdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveTank, TurningTowardsAnEdgeKeepsTheDirectionAndSendsNothing) {
  MotionField f;
  f.Network(true);
  TTank& t = f.PutTank(0, 0, 200, D::drUp);
  EXPECT_FALSE(f.g.MoveTank(0, D::drLeft));
  EXPECT_EQ(t.Direction, D::drLeft);
  EXPECT_EQ(t.X, 0);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.sound.calls.empty());
}

TEST(MoveTank, EnemyStoppedByAnEdgeDrawsNoShot) {
  MotionField f;
  f.PutTank(2, 0, 100, D::drLeft);
  f.Script({0, 1});
  EXPECT_FALSE(f.g.MoveTank(2, D::drLeft));
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100}));
  EXPECT_FALSE(f.g.Bullets[2].Active);
}

// ---- Walls, sand, hovering and mines ahead

enum class Ahead { Stone, Wood, Water, Brick, Bridge, Sand, Inert, InactiveStone, Mine };

struct HoverCase {
  const char* name;
  std::uint8_t hover;
  Ahead ahead;
  std::int32_t x;  // after the step (speed 3, obstacle 2 pixels ahead)
  bool moved;
  bool mineGoesOff;
};

const std::vector<HoverCase> HoverCases = {
    {"HoverPassesWater", 7, Ahead::Water, 203, true, false},
    {"WaterStops", 0, Ahead::Water, 202, false, false},
    {"HoverTwoDoesNotHoverOverWater", 2, Ahead::Water, 202, false, false},
    {"StoneStopsHover", 7, Ahead::Stone, 202, false, false},
    {"StoneStops", 0, Ahead::Stone, 202, false, false},
    {"BrickStopsHover", 7, Ahead::Brick, 202, false, false},
    {"BrickStops", 0, Ahead::Brick, 202, false, false},
    {"HoverNotSlowedBySand", 7, Ahead::Sand, 203, true, false},
    {"SandSlows", 0, Ahead::Sand, 201, true, false},
    {"HoverTwoSlowedBySand", 2, Ahead::Sand, 201, true, false},
    {"WoodIsFree", 0, Ahead::Wood, 203, true, false},
    {"BridgeIsFree", 0, Ahead::Bridge, 203, true, false},
    {"InertWallIsFree", 0, Ahead::Inert, 203, true, false},
    {"DestroyedStoneIsFree", 0, Ahead::InactiveStone, 203, true, false},
    {"HoverPassesMine", 7, Ahead::Mine, 203, true, false},
    {"MineGoesOff", 0, Ahead::Mine, 0, false, true},
    {"HoverTwoSetsOffMine", 2, Ahead::Mine, 0, false, true},
};

void PutAhead(MotionField& f, Ahead a, std::int32_t x, std::int32_t y) {
  switch (a) {
    case Ahead::Stone: f.PutWall(W::wtStone, x, y); break;
    case Ahead::Wood: f.PutWall(W::wtWood, x, y); break;
    case Ahead::Water: f.PutWall(W::wtWater, x, y); break;
    case Ahead::Brick: f.PutWall(W::wtBrick, x, y + 10); break;
    case Ahead::Bridge: f.PutWall(W::wtBridge, x, y); break;
    case Ahead::Sand: f.PutWall(W::wtSand, x, y); break;
    case Ahead::Inert: f.g.AddWall(9, x, y); break;
    case Ahead::InactiveStone: f.PutWall(W::wtStone, x, y).Active = false; break;
    case Ahead::Mine: f.PutMine(1, x, y + 15); break;
  }
}

class MoveTankAhead : public ::testing::TestWithParam<HoverCase> {};

TEST_P(MoveTankAhead, StepsByTheWallTypeAndHover) {
  const HoverCase& c = GetParam();
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight, 3);
  t.Hover = c.hover;
  t.MinesLaid = 1;
  PutAhead(f, c.ahead, 242, 200);

  EXPECT_EQ(f.g.MoveTank(0, D::drRight), c.moved);
  if (c.mineGoesOff) {
    EXPECT_FALSE(f.g.Mines[1].Active);
    EXPECT_EQ(f.g.Lives, 2);
    EXPECT_EQ(t.MinesLaid, 0);
  } else {
    EXPECT_EQ(t.X, c.x);
    EXPECT_EQ(t.Y, 200);
    EXPECT_TRUE(t.Alive);
    EXPECT_EQ(f.g.Lives, 3);
    if (c.ahead == Ahead::Mine) {
      EXPECT_TRUE(f.g.Mines[1].Active);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTankAhead, ::testing::ValuesIn(HoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Snapping against walls and tanks

struct SnapCase {
  const char* name;
  D direction;
  W wall;  // wtWood: the blocker is a tank instead
  std::int32_t bx, by;
  std::int32_t x, y;  // after the step
};

// Tank at (200, 200), speed 3, the blocker 2 pixels ahead.
const std::vector<SnapCase> SnapCases = {
    {"StoneRight", D::drRight, W::wtStone, 242, 200, 202, 200},
    {"StoneLeft", D::drLeft, W::wtStone, 158, 200, 198, 200},
    {"StoneUp", D::drUp, W::wtStone, 200, 158, 200, 198},
    {"StoneDown", D::drDown, W::wtStone, 200, 242, 200, 202},
    {"BrickLeft", D::drLeft, W::wtBrick, 178, 210, 198, 200},
    {"BrickUp", D::drUp, W::wtBrick, 210, 178, 200, 198},
    {"BrickRight", D::drRight, W::wtBrick, 242, 210, 202, 200},
    {"BrickDown", D::drDown, W::wtBrick, 210, 242, 200, 202},
    {"TankRight", D::drRight, W::wtWood, 242, 200, 202, 200},
    {"TankLeft", D::drLeft, W::wtWood, 158, 200, 198, 200},
    {"TankUp", D::drUp, W::wtWood, 200, 158, 200, 198},
    {"TankDown", D::drDown, W::wtWood, 200, 242, 200, 202},
    // A blocker already overlapping: the snap goes by the blocker's position alone.
    {"OnTopOfTankRight", D::drRight, W::wtWood, 200, 200, 160, 200},
    {"OnTopOfTankLeft", D::drLeft, W::wtWood, 200, 200, 240, 200},
    {"OnTopOfTankUp", D::drUp, W::wtWood, 200, 200, 200, 240},
    {"OnTopOfTankDown", D::drDown, W::wtWood, 200, 200, 200, 160},
};

class MoveTankSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(MoveTankSnap, StoppedTankIsFlushAgainstTheBlocker) {
  const SnapCase& c = GetParam();
  MotionField f;
  f.Network(true);
  TTank& t = f.PutTank(0, 200, 200, c.direction, 3);
  if (c.wall == W::wtWood) {
    f.PutTank(5, c.bx, c.by, D::drUp);
  } else {
    f.PutWall(c.wall, c.bx, c.by);
  }
  EXPECT_FALSE(f.g.MoveTank(0, c.direction));
  EXPECT_EQ(t.X, c.x);
  EXPECT_EQ(t.Y, c.y);
  // No change of direction: nothing is sent, and a stopped step pans no sound.
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.sound.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTankSnap, ::testing::ValuesIn(SnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveTank, FirstStoppingWallInTableOrderIsTheBlocker) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight, 4);
  f.PutWall(W::wtStone, 243, 200);
  f.PutWall(W::wtStone, 241, 230);
  EXPECT_FALSE(f.g.MoveTank(0, D::drRight));
  EXPECT_EQ(t.X, 203);
}

TEST(MoveTank, WallsAreTestedBeforeTanks) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight, 4);
  f.PutTank(2, 241, 200, D::drUp);
  f.PutWall(W::wtStone, 243, 200);
  EXPECT_FALSE(f.g.MoveTank(0, D::drRight));
  EXPECT_EQ(t.X, 203);
}

TEST(MoveTank, DeadTanksAndTheTankItselfDoNotBlock) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight);
  f.PutTank(3, 241, 200, D::drUp).Alive = false;
  EXPECT_TRUE(f.g.MoveTank(0, D::drRight));
  EXPECT_EQ(t.X, 202);
}

// ---- Sand with something ahead

struct SandCase {
  const char* name;
  bool stone;  // else a tank
  std::int32_t bx;
  std::int32_t x;
  bool moved;
};

const std::vector<SandCase> SandCases = {
    {"StoneTwoAheadSnaps", true, 242, 202, false},
    {"StoneThreeAheadTouchesAndIsFree", true, 243, 201, true},
    {"TankTwoAheadSnaps", false, 242, 202, false},
    {"TankThreeAheadTouchesAndIsFree", false, 243, 201, true},
    {"NothingAheadMovesOnePixel", true, 400, 201, true},
};

class MoveTankOnSand : public ::testing::TestWithParam<SandCase> {};

TEST_P(MoveTankOnSand, SlowedButStoppedByTheFullSweep) {
  const SandCase& c = GetParam();
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight, 3);
  f.PutWall(W::wtSand, 200, 200);
  if (c.stone) {
    f.PutWall(W::wtStone, c.bx, 200);
  } else {
    f.PutTank(4, c.bx, 200, D::drLeft);
  }
  EXPECT_EQ(f.g.MoveTank(0, D::drRight), c.moved);
  EXPECT_EQ(t.X, c.x);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTankOnSand, ::testing::ValuesIn(SandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveTank, OnSandEverySpeedMovesOnePixel) {
  for (std::int32_t speed = 1; speed <= 4; ++speed) {
    MotionField f;
    TTank& t = f.PutTank(0, 200, 200, D::drLeft, speed);
    f.PutWall(W::wtSand, 160, 200);
    EXPECT_TRUE(f.g.MoveTank(0, D::drLeft)) << speed;
    EXPECT_EQ(t.X, 199) << speed;
  }
}

// ---- Touching edges are free

struct TouchCase {
  const char* name;
  D direction;
  Ahead what;  // Stone, or Mine; Wood stands for a tank
  std::int32_t ox, oy;
  std::int32_t x, y;
};

const std::vector<TouchCase> TouchCases = {
    {"StoneRight", D::drRight, Ahead::Stone, 242, 200, 202, 200},
    {"StoneLeft", D::drLeft, Ahead::Stone, 158, 200, 198, 200},
    {"StoneUp", D::drUp, Ahead::Stone, 200, 158, 200, 198},
    {"StoneDown", D::drDown, Ahead::Stone, 200, 242, 200, 202},
    {"StoneBelowSideBySide", D::drRight, Ahead::Stone, 230, 240, 202, 200},
    {"StoneCorner", D::drRight, Ahead::Stone, 242, 240, 202, 200},
    {"TankRight", D::drRight, Ahead::Wood, 242, 200, 202, 200},
    {"TankAboveSideBySide", D::drLeft, Ahead::Wood, 190, 160, 198, 200},
    {"MineRight", D::drRight, Ahead::Mine, 242, 200, 202, 200},
};

class MoveTankTouching : public ::testing::TestWithParam<TouchCase> {};

TEST_P(MoveTankTouching, EdgeToEdgeIsFree) {
  const TouchCase& c = GetParam();
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, c.direction);
  if (c.what == Ahead::Wood) {
    f.PutTank(2, c.ox, c.oy, D::drUp);
  } else if (c.what == Ahead::Mine) {
    f.PutMine(2, c.ox, c.oy + 15);
  } else {
    f.PutWall(W::wtStone, c.ox, c.oy);
  }
  EXPECT_TRUE(f.g.MoveTank(0, c.direction));
  EXPECT_EQ(t.X, c.x);
  EXPECT_EQ(t.Y, c.y);
  if (c.what == Ahead::Mine) {
    EXPECT_TRUE(f.g.Mines[2].Active);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTankTouching, ::testing::ValuesIn(TouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The engine pan and the direction messages

TEST(MoveTank, TankZeroPansTheLocalEngineFromThePositionBeforeTheStep) {
  MotionField f;
  f.PutTank(0, 200, 200, D::drRight);
  f.g.MoveTank(0, D::drRight);
  EXPECT_EQ(f.sound.calls, (std::vector<SoundCall>{Pan(snd::Liten, 200)}));
}

TEST(MoveTank, OnTheJoiningMachineTankZeroPansSoundOne) {
  MotionField f;
  f.Network(false);
  f.PutTank(0, 300, 200, D::drRight);
  f.PutTank(1, 100, 100, D::drRight);
  f.g.MoveTank(0, D::drRight);
  f.g.MoveTank(1, D::drRight);
  EXPECT_EQ(f.sound.calls, (std::vector<SoundCall>{Pan(1, 300)}));
}

TEST(MoveTank, OtherTanksPanNoSound) {
  MotionField f;
  f.PutTank(1, 100, 100, D::drRight);
  f.PutQuietEnemy(2, 300, 100, D::drDown);
  f.Script({0});
  f.g.MoveTank(1, D::drRight);
  f.g.MoveTank(2, D::drDown);
  EXPECT_TRUE(f.sound.calls.empty());
}

TEST(MoveTank, ChangeOfDirectionSendsThePositionAfterTheStep) {
  MotionField f;
  f.Network(true);
  TTank& t = f.PutTank(0, 200, 200, D::drUp);
  EXPECT_TRUE(f.g.MoveTank(0, D::drRight));
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"0:0;202;200;1;"}));
  f.ClearRecords();
  EXPECT_TRUE(f.g.MoveTank(0, D::drRight));
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(t.X, 204);
}

TEST(MoveTank, ChangeOfDirectionIntoAWallSendsThePositionAfterTheSnap) {
  MotionField f;
  f.Network(true);
  f.PutTank(0, 200, 200, D::drUp, 3);
  f.PutWall(W::wtStone, 242, 200);
  EXPECT_FALSE(f.g.MoveTank(0, D::drRight));
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"0:0;202;200;1;"}));
}

TEST(MoveTank, SinglePlayerSendsNoPosition) {
  MotionField f;
  f.session.open = true;  // SinglePlayer decides, not the session
  f.PutTank(0, 200, 200, D::drUp);
  f.g.MoveTank(0, D::drLeft);
  EXPECT_TRUE(f.Sent().empty());
}

// ---- The enemies' random turn and their shot

TEST(MoveTank, EnemyRandomTurnSendsOnePositionFromBeforeTheStep) {
  MotionField f;
  f.Network(true);
  TTank& t = f.PutTank(2, 200, 200, D::drLeft);
  f.Script({8, 1, 0});
  EXPECT_TRUE(f.g.MoveTank(2, D::drLeft));
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"0:2;200;200;1;"}));
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 4, 50}));
  EXPECT_EQ(t.Direction, D::drRight);
  EXPECT_EQ(t.X, 202);
}

TEST(MoveTank, EnemyRandomTurnToTheSameDirectionStillSends) {
  MotionField f;
  f.Network(true);
  TTank& t = f.PutTank(3, 200, 200, D::drUp);
  f.Script({8, 2, 0});
  EXPECT_TRUE(f.g.MoveTank(3, D::drUp));
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"0:3;200;200;2;"}));
  EXPECT_EQ(t.Y, 198);
}

TEST(MoveTank, EnemyWithoutTurnDrawsTurnThenShot) {
  MotionField f;
  f.Network(true);
  f.g.EnemyFireChance = 20;
  TTank& t = f.PutTank(2, 200, 200, D::drLeft);
  f.Script({7, 0});
  EXPECT_TRUE(f.g.MoveTank(2, D::drLeft));
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 20}));
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(t.X, 198);
}

TEST(MoveTank, EnemyFiresFromThePositionAfterTheStep) {
  MotionField f;
  TTank& t = f.PutTank(2, 200, 200, D::drDown);
  f.Script({0, 1});
  EXPECT_TRUE(f.g.MoveTank(2, D::drDown));
  const TBullet& b = f.g.Bullets[2];
  EXPECT_TRUE(b.Active);
  EXPECT_TRUE(t.BulletFlying);
  EXPECT_EQ(b.X, 215);
  EXPECT_EQ(b.Y, 242);
  EXPECT_EQ(b.Direction, D::drDown);
}

TEST(MoveTank, BlockedEnemyStillDrawsItsShot) {
  MotionField f;
  f.PutTank(2, 200, 200, D::drRight);
  f.PutWall(W::wtStone, 241, 200);
  f.Script({0, 0});
  EXPECT_FALSE(f.g.MoveTank(2, D::drRight));
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100, 50}));
}

TEST(MoveTank, EnemyWithABulletInFlightDrawsNoShot) {
  MotionField f;
  f.PutQuietEnemy(2, 200, 200, D::drRight);
  f.Script({0, 1});
  f.g.MoveTank(2, D::drRight);
  EXPECT_EQ(f.Draws(), (std::vector<std::int32_t>{100}));
}

TEST(MoveTank, PlayersDrawNothing) {
  MotionField f;
  f.PutTank(0, 200, 200, D::drRight);
  f.PutTank(1, 100, 100, D::drRight);
  f.g.MoveTank(0, D::drUp);
  f.g.MoveTank(1, D::drDown);
  EXPECT_TRUE(f.Draws().empty());
}

TEST(MoveTank, DirectionOutsideTheFourTakesNoStep) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drUp);
  EXPECT_FALSE(f.g.MoveTank(0, static_cast<D>(7)));
  EXPECT_EQ(t.X, 200);
  EXPECT_EQ(t.Y, 200);
}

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
  EXPECT_TRUE(t.Alive);
  EXPECT_EQ(t.Kind, TTankKind::tkSmall);
  EXPECT_EQ(t.X, 400);
  EXPECT_EQ(t.Y, 440);
  EXPECT_EQ(t.Width, 40);
  EXPECT_EQ(t.Height, 40);
  EXPECT_EQ(t.Armour, 1);
  EXPECT_EQ(t.Speed, 2);
  EXPECT_EQ(t.BulletSpeed, 5);
  EXPECT_EQ(t.Ammo, TAmmoKind::akNormal);
  EXPECT_FALSE(t.BulletFlying);
  EXPECT_EQ(t.Direction, D::drUp);
  EXPECT_FALSE(t.CarriesPowerUp);
  EXPECT_EQ(t.Hover, 0);
  EXPECT_EQ(t.MinesLaid, 1);  // the mine that went off, and no reset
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
                                           KillScoreCase{TTankKind::tkSmart, 1000}));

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

// ---- Pickups

TEST(MoveTank, PickupHappensInAStepAnotherTankStops) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight);
  f.PutTank(2, 241, 200, D::drUp);
  f.g.PowerUps[0] = TPowerUp{TPowerUpKind::pkSpeed, 241, 160, true, 30, true};
  EXPECT_FALSE(f.g.MoveTank(0, D::drRight));
  EXPECT_FALSE(f.g.PowerUps[0].Active);
  EXPECT_EQ(t.Speed, 3);
  EXPECT_EQ(t.X, 201);
}

TEST(MoveTank, PickupHappensInAStepAMineStops) {
  MotionField f;
  f.PutTank(0, 200, 200, D::drRight);
  f.g.PowerUps[1] = TPowerUp{TPowerUpKind::pkExtraLife, 241, 160, true, 30, true};
  f.PutMine(1, 241, 215);
  f.g.MoveTank(0, D::drRight);
  EXPECT_FALSE(f.g.PowerUps[1].Active);
  EXPECT_FALSE(f.g.Mines[1].Active);
  EXPECT_EQ(f.g.Lives, 3);  // one gained, then one lost
}

TEST(MoveTank, NoPickupWhenAWallStopsTheStep) {
  MotionField f;
  f.PutTank(0, 200, 200, D::drRight);
  f.PutWall(W::wtStone, 241, 200);
  f.g.PowerUps[0] = TPowerUp{TPowerUpKind::pkSpeed, 241, 160, true, 30, true};
  f.g.MoveTank(0, D::drRight);
  EXPECT_TRUE(f.g.PowerUps[0].Active);
}

TEST(MoveTank, OnlyTheLocalPlayerPicksUp) {
  MotionField f;
  f.PutTank(1, 200, 200, D::drRight);
  f.PutQuietEnemy(2, 200, 300, D::drRight);
  f.g.PowerUps[0] = TPowerUp{TPowerUpKind::pkSpeed, 241, 160, true, 30, true};
  f.g.PowerUps[1] = TPowerUp{TPowerUpKind::pkSpeed, 241, 260, true, 30, true};
  f.Script({0});
  f.g.MoveTank(1, D::drRight);
  f.g.MoveTank(2, D::drRight);
  EXPECT_TRUE(f.g.PowerUps[0].Active);
  EXPECT_TRUE(f.g.PowerUps[1].Active);
}

// ---- The replica mover

TEST(MoveTankReplica, SandBeforeStoneInTheTableMovesOnePixelIntoTheWall) {
  MotionField f;
  TTank& t = f.PutTank(1, 200, 200, D::drRight);
  f.PutWall(W::wtSand, 240, 200);
  f.PutWall(W::wtStone, 241, 200);
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, 201);
}

TEST(MoveTankReplica, StoneBeforeSandStopsWithoutSnapping) {
  MotionField f;
  TTank& t = f.PutTank(1, 200, 200, D::drRight);
  f.PutWall(W::wtStone, 241, 200);
  f.PutWall(W::wtSand, 240, 200);
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, 200);
}

TEST(MoveTankReplica, FullMoverWithTheSameWallsSnaps) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight);
  f.PutWall(W::wtSand, 240, 200);
  f.PutWall(W::wtStone, 241, 200);
  EXPECT_FALSE(f.g.MoveTank(0, D::drRight));
  EXPECT_EQ(t.X, 201);
}

TEST(MoveTankReplica, WaterStopsAHoveringReplica) {
  MotionField f;
  TTank& t = f.PutTank(1, 200, 200, D::drRight);
  t.Hover = HoverValue;
  f.PutWall(W::wtWater, 241, 200);
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, 200);
}

TEST(MoveTankReplica, SandDoesNotSlowAHoveringReplica) {
  MotionField f;
  TTank& t = f.PutTank(1, 200, 200, D::drRight);
  t.Hover = HoverValue;
  f.PutWall(W::wtSand, 241, 200);
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, 202);
}

TEST(MoveTankReplica, WallNearerThanTheSpeedStopsWithoutSnapping) {
  MotionField f;
  TTank& t = f.PutTank(1, 200, 200, D::drRight, 3);
  f.PutWall(W::wtStone, 242, 200);
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, 200);
}

TEST(MoveTankReplica, AliveTanksStopIt) {
  MotionField f;
  TTank& t = f.PutTank(1, 200, 200, D::drRight);
  TTank& other = f.PutTank(2, 241, 200, D::drUp);
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, 200);
  other.Alive = false;
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, 202);
}

TEST(MoveTankReplica, NoMineNoPickupNoSoundNoMessageNoDraw) {
  MotionField f;
  f.Network(false);
  TTank& t = f.PutTank(2, 200, 200, D::drRight);
  f.PutMine(1, 241, 215);
  f.g.PowerUps[0] = TPowerUp{TPowerUpKind::pkSpeed, 241, 160, true, 30, true};
  f.g.MoveTankReplica(2);
  f.PutTank(0, 400, 300, D::drDown);
  f.g.MoveTankReplica(0);
  EXPECT_EQ(t.X, 202);
  EXPECT_TRUE(t.Alive);
  EXPECT_TRUE(f.g.Mines[1].Active);
  EXPECT_TRUE(f.g.PowerUps[0].Active);
  EXPECT_TRUE(f.sound.calls.empty());
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.Draws().empty());
}

TEST(MoveTankReplica, DirectionOutsideTheFourTakesNoStep) {
  MotionField f;
  TTank& t = f.PutTank(2, 200, 200, static_cast<D>(9));
  f.g.MoveTankReplica(2);
  EXPECT_EQ(t.X, 200);
  EXPECT_EQ(t.Y, 200);
}

// ---- Speeds from the other machine

std::int32_t Wrapped(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

TEST(MoveTank, SpeedsAtTheEndsOfTheIntegersWrap) {
  for (const std::int32_t speed : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    for (const D d : {D::drRight, D::drUp, D::drDown}) {
      for (const bool replica : {false, true}) {
        MotionField f;
        TTank& t = f.PutTank(1, 200, 200, d, speed);
        if (replica) {
          f.g.MoveTankReplica(1);
        } else {
          EXPECT_TRUE(f.g.MoveTank(1, d));
        }
        const std::int64_t sign = d == D::drUp ? -1 : 1;
        const bool horizontal = d == D::drRight;
        EXPECT_EQ(t.X, horizontal ? Wrapped(200 + sign * speed) : 200) << speed << " " << int(d) << replica;
        EXPECT_EQ(t.Y, horizontal ? 200 : Wrapped(200 + sign * speed)) << speed << " " << int(d) << replica;
      }
    }
    MotionField f;
    TTank& t = f.PutTank(1, 200, 200, D::drLeft, speed);
    EXPECT_FALSE(f.g.MoveTank(1, D::drLeft));  // far beyond the left edge
    EXPECT_EQ(t.X, 0);
  }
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
