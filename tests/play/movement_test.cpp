// The full mover and the replica mover against the field: edges, walls, sand,
// hovering, snapping flush, touching edges, and speeds at the integer limits.
#include <gtest/gtest.h>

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
  bool hoverPowerUpAhead = false;  // lies in the sweep too
  bool hoverTaken = false;         // the step took it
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
    // A hover taken in the step counts for the mines after it, not for the walls
    // and the sand before it; a wall that stops the step takes no power-up at all.
    {"HoverTakenInTheStepPassesMine", 0, Ahead::Mine, 203, true, false, true, true},
    {"HoverTakenInTheStepStillSlowedBySand", 0, Ahead::Sand, 201, true, false, true, true},
    {"WaterStopsBeforeTheHoverIsTaken", 0, Ahead::Water, 202, false, false, true, false},
    {"HoverTwoTakesHoverAndPassesMine", 2, Ahead::Mine, 203, true, false, true, true},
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
  if (c.hoverPowerUpAhead) f.g.PowerUps[0] = TPowerUp{TPowerUpKind::pkHover, 242, 160, true, 30, true};

  EXPECT_EQ(f.g.MoveTank(0, D::drRight), c.moved);
  if (c.hoverPowerUpAhead) {
    EXPECT_EQ(f.g.PowerUps[0].Active, !c.hoverTaken);
    EXPECT_EQ(t.Hover, c.hoverTaken ? HoverValue : c.hover);
  }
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

}  // namespace
}  // namespace fortwar::testing
