#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/casenames.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

using testing::GameOnFakes;

TEST(StartupTest, PreparesTheStateAndRunsTheDialogOnce) {
  GameOnFakes g;
  g.game.OnCreate("/opt/tankfort/fortwar");
  EXPECT_EQ(g.game.AppDir, "/opt/tankfort/");
  EXPECT_EQ(g.game.LevelsPath, "/opt/tankfort/levels/");
  EXPECT_EQ(g.game.CurrentLevel, 1);
  EXPECT_TRUE(g.game.SinglePlayer);
  EXPECT_EQ(g.game.LocalPlayer, 0);
  EXPECT_EQ(g.game.WallCount, 0);
  EXPECT_EQ(g.game.SpawnPoints[1].X, 320);
  EXPECT_EQ(g.game.SpawnPoints[2].X, 600);
  EXPECT_EQ(g.game.RgnB.Rect().Right, 10);
  EXPECT_EQ(g.shell.dialogRuns, 1);
  EXPECT_EQ(g.random.randomizeCalls, 1);
  EXPECT_EQ(g.game.ListBox1.size(), 10u);
}

TEST(StartupTest, AProgramInTheRootFolderGetsOneSeparator) {
  GameOnFakes g;
  g.game.OnCreate("/fortwar");
  EXPECT_EQ(g.game.AppDir, "/");
  EXPECT_EQ(g.game.LevelsPath, "/levels/");
}

struct SessionCase {
  const char* what;
  bool multiplayer, opens, host;
  bool singlePlayer;
  int localPlayer;
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.what; }

class StartupSessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(StartupSessionTest, OpensTheSessionOnlyWhenChosen) {
  const SessionCase& c = GetParam();
  GameOnFakes g;
  g.shell.multiplayer = c.multiplayer;
  g.shell.sessionOpens = c.opens;
  g.session.host = c.host;
  g.game.OnCreate("/games/fortwar");
  EXPECT_EQ(g.game.SinglePlayer, c.singlePlayer) << c.what;
  EXPECT_EQ(g.game.LocalPlayer, c.localPlayer) << c.what;
  EXPECT_TRUE(g.boxes.messages.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSessionTest,
    ::testing::Values(SessionCase{"single player", false, true, true, true, 0},
                      SessionCase{"host", true, true, true, false, 0},
                      SessionCase{"joining", true, true, false, false, 1},
                      SessionCase{"failed or cancelled open", true, false, false, true, 0}),
    casenames::Field<&SessionCase::what>());

}  // namespace
}  // namespace fortwar
