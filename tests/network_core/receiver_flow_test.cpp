// What the messages about the run of the game do on arrival: levels, the
// results' exchange of scores, players leaving and re-joining, sounds, pause.
#include <gtest/gtest.h>

#include "game/core/assets.h"
#include "tests/network_core/netgame.h"

namespace fortwar::testing {
namespace {

constexpr const char* SmallLevel =
    "[LevelInfo]\r\nName=Gamma\r\nDifficulty=Hard\r\nSmallTanks=2\r\nLargeTanks=1\r\n"
    "BautaTanks=0\r\nSmartTanks=0\r\nFastTanks=0\r\n[Wall0]\r\nWallType=1\r\nLeft=40\r\nTop=80\r\n";

TEST(NewGameMessage, StartsTheHostsLevelWithoutChoosingOrSending) {
  NetGame t;
  t.WriteLevel(3, SmallLevel);
  t.game.CurrentLevel = 9;
  t.game.Lives = 1;
  t.Receive(gmNewGame, "3;");
  EXPECT_EQ(t.game.CurrentLevel, 3);
  EXPECT_EQ(t.game.LevelName, "Gamma");
  EXPECT_EQ(t.game.WallCount, 1);
  EXPECT_TRUE(t.game.LevelIntro);
  EXPECT_EQ(t.game.Lives, 3);
  EXPECT_TRUE(t.Sent().empty());
}

TEST(NextLevelMessage, ShowsTheResultsAndCarriesTheStats) {
  NetGame t;
  Game& g = t.game;
  g.CurrentLevel = 1;
  g.LevelsCompleted = 2;
  g.LevelScore = 300;
  g.TotalScore = 1000;
  g.EnemyFireChance = 44;
  g.SavedTanks[1].Speed = 0;
  g.Tanks[1].Speed = 4;
  g.Tanks[3].Alive = true;
  t.Receive(gmNextLevel, "2;1;");
  EXPECT_EQ(g.CurrentLevel, 2);
  EXPECT_FALSE(t.timer2.enabled);
  EXPECT_EQ(g.LevelsCompleted, 3);
  EXPECT_TRUE(g.StatsCarried);
  EXPECT_TRUE(g.ResultsShown);
  EXPECT_EQ(g.TotalScore, 1300);
  EXPECT_FALSE(g.Tanks[3].Alive);  // the world is emptied
  EXPECT_EQ(g.EnemyFireChance, 44);
  EXPECT_EQ(g.SavedTanks[1].Speed, 0);
  EXPECT_TRUE(t.Sent().empty());  // only the host opens the exchange of scores
}

TEST(SimpleFlagMessages, SetWhatTheyName) {
  NetGame t;
  t.Receive(gmContinue, "0;");
  EXPECT_TRUE(t.game.StartRequested);
  t.Receive(gmMoveStart, "0;");
  EXPECT_TRUE(t.game.RemoteMoving);
  t.Receive(gmMoveStop, "x;");
  EXPECT_FALSE(t.game.RemoteMoving);
}

TEST(LevelScoresMessage, TakenOnlyOnTheResultsScreenWithTheStatsCarried) {
  struct Case {
    bool results, carried, taken;
  };
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                        Case{false, false, false}}) {
    NetGame t;
    Game& g = t.game;
    g.ResultsShown = c.results;
    g.StatsCarried = c.carried;
    g.LevelScore = 40;
    g.TotalScore = 900;
    g.PeerLevelScore = -1;
    g.PeerTotalScore = -2;
    t.Receive(gmLevelScores, "123;4567;");
    EXPECT_EQ(g.PeerLevelScore, c.taken ? 123 : -1);
    EXPECT_EQ(g.PeerTotalScore, c.taken ? 4567 : -2);
    EXPECT_EQ(g.StatsCarried, c.carried && !c.taken);
    EXPECT_EQ(t.Sent(), c.taken ? std::vector<std::string>{"19:40;900;"} : std::vector<std::string>{});
  }
}

TEST(LevelScoresMessage, TheExchangeLeavesEachMachineWithTheOthersScores) {
  NetGame host(Machine::Host), joining(Machine::Joining);
  for (NetGame* t : {&host, &joining}) {
    t->game.ResultsShown = true;
    t->game.StatsCarried = true;
  }
  host.game.LevelScore = 500;
  host.game.TotalScore = 2500;
  joining.game.LevelScore = 70;
  joining.game.TotalScore = 170;

  // The host's results screen opens the exchange; each answer goes back until
  // the one that finds the stats already taken.
  std::vector<std::string> flow;
  Bytes packet = BuildGameMessage(gmLevelScores, MessageFields(host.game.LevelScore, host.game.TotalScore));
  NetGame* receiver = &joining;
  for (int hop = 0; hop < 5; ++hop) {
    const std::size_t before = receiver->session.sent.size();
    receiver->ReceivePacket(packet);
    if (receiver->session.sent.size() == before) break;
    packet = receiver->session.sent.back();
    flow.push_back(receiver == &joining ? "joining" : "host");
    receiver = receiver == &joining ? &host : &joining;
  }
  EXPECT_EQ(flow, (std::vector<std::string>{"joining", "host"}));
  EXPECT_EQ(host.game.PeerLevelScore, 70);
  EXPECT_EQ(host.game.PeerTotalScore, 170);
  EXPECT_EQ(joining.game.PeerLevelScore, 500);
  EXPECT_EQ(joining.game.PeerTotalScore, 2500);
}

TEST(PlayerOutMessage, ClearsThatPlayerAndEndsTheGameWhenBothAreOut) {
  struct Case {
    const char* text;
    bool p0, p1;          // before
    bool p0After, p1After, gameOver;
  };
  const Case cases[] = {
      {"0;", true, true, false, true, false},
      {"1;", true, true, true, false, false},
      {"0;", true, false, false, false, true},
      {"1;", false, true, false, false, true},
      {"5;", true, true, true, true, false},
      {"5;", false, false, false, false, true},  // no flag changes, still game over
      {"x;", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    NetGame t;
    Game& g = t.game;
    g.Player0InGame = c.p0;
    g.Player1InGame = c.p1;
    t.Receive(gmPlayerOut, c.text);
    EXPECT_EQ(g.Player0InGame, c.p0After) << c.text << c.p0 << c.p1;
    EXPECT_EQ(g.Player1InGame, c.p1After) << c.text << c.p0 << c.p1;
    EXPECT_EQ(g.GameOver, c.gameOver) << c.text << c.p0 << c.p1;
    EXPECT_EQ(g.Playing, !c.gameOver) << c.text << c.p0 << c.p1;
  }
}

TEST(PlayerRejoinMessage, SetsThatPlayerBackInTheGame) {
  const std::tuple<const char*, bool, bool> cases[] = {
      {"0;", true, false}, {"1;", false, true}, {"2;", false, false}, {"-1;", false, false}};
  for (const auto& [text, p0, p1] : cases) {
    NetGame t;
    t.game.Player0InGame = t.game.Player1InGame = false;
    t.Receive(gmPlayerRejoin, text);
    EXPECT_EQ(t.game.Player0InGame, p0) << text;
    EXPECT_EQ(t.game.Player1InGame, p1) << text;
  }
}

TEST(PlaySoundMessage, PlaysWithTheSentPanAndVolume) {
  NetGame t;
  t.Receive(gmPlaySound, "4;-250;3125;");
  EXPECT_EQ(t.sound.calls, (std::vector<SoundCall>{{"SetPan", 4, 3125}, {"SetVolume", 4, -250}, {"Play", 4, 0}}));
}

TEST(PauseMessage, OnePausesAnythingElseResumes) {
  NetGame t(Machine::Host);
  t.Receive(gmPause, "1;");
  EXPECT_FALSE(t.dxTimer.enabled);
  EXPECT_FALSE(t.timer2.enabled);
  t.Receive(gmPause, "x;");  // reads as 7
  EXPECT_TRUE(t.dxTimer.enabled);
  EXPECT_TRUE(t.timer2.enabled);
  t.Receive(gmPause, "1;");
  t.Receive(gmPause, "0;");
  EXPECT_TRUE(t.dxTimer.enabled);
  EXPECT_TRUE(t.Sent().empty());  // nothing goes back
}

}  // namespace
}  // namespace fortwar::testing
