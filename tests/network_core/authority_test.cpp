// Who may tell whom what: the host takes from the joining machine only what that
// machine's own player does; the joining machine follows the host.
#include <gtest/gtest.h>

#include "tests/network_core/netgame.h"

namespace fortwar::testing {
namespace {

struct AuthorityCase {
  std::int32_t kind;
  const char* text;
  bool taken;
};

// A state in which every message that is taken leaves a trace.
void Prepare(Game& g, std::int32_t kind) {
  FillTables(g);
  g.Walls[0].Active = true;
  g.ResultsShown = g.StatsCarried = true;
  g.RemoteMoving = kind == gmMoveStop;
  g.Player1InGame = kind != gmPlayerRejoin;
  g.Player0InGame = kind != gmPlayerRejoin;
}

void ExpectTakenOrDropped(Machine machine, std::span<const AuthorityCase> cases) {
  for (const AuthorityCase& c : cases) {
    NetGame t(machine);
    Prepare(t.game, c.kind);
    EXPECT_EQ(ReceiveLeavesATrace(t, c.kind, c.text), c.taken)
        << GameMessageKindName(c.kind) << " " << c.text;
  }
}

TEST(Authority, HostTakesFromTheJoiningMachineOnlyItsOwnPlayersDoings) {
  const AuthorityCase cases[] = {
      {gmTankPosition, "1;5;6;2;", true},
      {gmTankPosition, "0;5;6;2;", false},
      {gmTankPosition, "2;5;6;2;", false},
      {gmTankSpawned, "1;400;440;1;1;2;0;0;0;5;", true},
      {gmTankSpawned, "0;200;440;1;1;2;0;0;0;5;", false},
      {gmTankSpawned, "2;0;0;1;1;2;1;", false},  // the enemy form
      {gmBulletFired, "1;1;10;10;5;0;2;0;", true},
      {gmBulletFired, "0;0;10;10;5;0;2;0;", false},
      {gmBulletFired, "1;0;10;10;5;0;2;0;", false},
      {gmBulletFired, "0;1;10;10;5;0;2;0;", false},
      {gmBulletFired, "3;3;10;10;5;0;2;1;", false},
      {gmPowerUpTaken, "0;1;", true},
      {gmPowerUpTaken, "0;0;", false},
      {gmPowerUpTaken, "0;2;", false},
      {gmPowerUpSpawned, "0;1;10;10;", false},
      {gmTankDestroyed, "0;1;", false},
      {gmTankDestroyed, "1;1;", false},
      {gmTankDestroyed, "2;1;", false},
      {gmWallDestroyed, "0;1;", false},
      {gmBulletRemoved, "0;", false},
      {gmBulletRemoved, "1;", false},
      {gmTankMove, "0;2;", false},
      {gmTankMove, "2;2;", false},
      {gmTankMove, "1;4;", false},
      {gmTankMove, "1;-1;", false},
      {gmNewGame, "3;", false},
      {gmNextLevel, "3;1;", false},
      {gmContinue, "0;", false},
      {gmHomeDestroyed, "0;", false},
      {gmMoveStart, "1;", true},
      {gmMoveStop, "1;", true},
      {gmLevelScores, "10;20;", true},
      {gmChat, "hi", true},
      {gmPlaySound, "9;0;0;", true},
      {gmPlaySound, "12;0;0;", true},
      {gmPlaySound, "8;0;0;", false},
      {gmPlaySound, "5;0;0;", false},
      {gmPlaySound, "4;0;0;", false},
      {gmPlaySound, "0;0;0;", false},
      {gmPlayerOut, "1;", true},
      {gmPlayerOut, "0;", false},
      {gmPlayerOut, "5;", false},
      {gmPlayerRejoin, "1;", true},
      {gmPlayerRejoin, "0;", false},
  };
  ExpectTakenOrDropped(Machine::Host, cases);
}

TEST(Authority, JoiningMachineFollowsTheHostInEverything) {
  const AuthorityCase cases[] = {
      {gmTankPosition, "0;5;6;2;", true},
      {gmTankPosition, "1;5;6;2;", true},
      {gmTankPosition, "7;5;6;2;", true},
      {gmTankSpawned, "0;200;440;1;1;2;0;0;0;5;", true},
      {gmTankSpawned, "1;400;440;1;1;2;0;0;0;5;", true},
      {gmTankSpawned, "2;0;0;1;1;2;1;", true},
      {gmBulletFired, "3;3;10;10;5;0;2;1;", true},
      {gmPowerUpSpawned, "0;1;10;10;", true},
      {gmPowerUpTaken, "0;0;", true},
      {gmTankDestroyed, "2;0;", true},
      {gmWallDestroyed, "0;1;", true},
      {gmBulletRemoved, "1;", true},
      {gmContinue, "0;", true},
      {gmPlaySound, "4;0;0;", true},
      {gmPlayerOut, "0;", true},
      {gmPlayerRejoin, "0;", true},
      {gmMoveStart, "0;", true},
      {gmChat, "hi", true},
      // the host may move only its own tank
      {gmTankMove, "1;2;", false},
      {gmTankMove, "3;2;", false},
      {gmTankMove, "0;4;", false},
  };
  ExpectTakenOrDropped(Machine::Joining, cases);
}

}  // namespace
}  // namespace fortwar::testing
