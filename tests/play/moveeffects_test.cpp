// What a step does besides moving: the engine pan, position messages, the
// enemies' random turn and shot, pickups, and the replica mover's reduced rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/assets.h"
#include "tests/play/motionfixture.h"

namespace fortwar::testing {
namespace {

using testing::PrintTo;  // case names in failures

using D = TDirection;
using W = TWallType;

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

struct ReplicaWall {
  W type;
  std::int32_t x;  // at y 200, in table order
};

struct ReplicaCase {
  const char* name;
  std::int32_t speed;
  std::uint8_t hover;
  std::vector<ReplicaWall> walls;
  std::int32_t x;  // after the step from (200, 200) going right
};

const std::vector<ReplicaCase> ReplicaCases = {
    {"SandBeforeStoneInTheTableMovesOnePixelIntoTheWall", 2, 0, {{W::wtSand, 240}, {W::wtStone, 241}}, 201},
    {"StoneBeforeSandStopsWithoutSnapping", 2, 0, {{W::wtStone, 241}, {W::wtSand, 240}}, 200},
    {"WaterStopsAHoveringReplica", 2, HoverValue, {{W::wtWater, 241}}, 200},
    {"SandDoesNotSlowAHoveringReplica", 2, HoverValue, {{W::wtSand, 241}}, 202},
    {"WallNearerThanTheSpeedStopsWithoutSnapping", 3, 0, {{W::wtStone, 242}}, 200},
};

class MoveTankReplicaWalls : public ::testing::TestWithParam<ReplicaCase> {};

TEST_P(MoveTankReplicaWalls, StepsByTheFirstWallItMeets) {
  const ReplicaCase& c = GetParam();
  MotionField f;
  TTank& t = f.PutTank(1, 200, 200, D::drRight, c.speed);
  t.Hover = c.hover;
  for (const ReplicaWall& w : c.walls) f.PutWall(w.type, w.x, 200);
  f.g.MoveTankReplica(1);
  EXPECT_EQ(t.X, c.x);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTankReplicaWalls, ::testing::ValuesIn(ReplicaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveTankReplica, FullMoverWithTheSameWallsSnaps) {
  MotionField f;
  TTank& t = f.PutTank(0, 200, 200, D::drRight);
  f.PutWall(W::wtSand, 240, 200);
  f.PutWall(W::wtStone, 241, 200);
  EXPECT_FALSE(f.g.MoveTank(0, D::drRight));
  EXPECT_EQ(t.X, 201);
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

}  // namespace
}  // namespace fortwar::testing
