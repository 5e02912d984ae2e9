// The key-down commands: quit, chat, pause, Enter's paths, fire, mines, the
// next level, and the switch between window and full screen.
#include <gtest/gtest.h>

#include "game/core/highscores.h"
#include "tests/screens/screengame.h"

namespace fortwar::testing {
namespace {

using Sounds = std::vector<SoundCall>;

SoundCall Stop(int s) { return {"Stop", s, 0}; }
SoundCall Play(int s) { return {"Play", s, 0}; }

// ---- Esc and F9

TEST(EscKey, StopsTimersAndSoundsThenClosesTheWindow) {
  ScreenGame t;
  t.dxTimer.enabled = t.timer1.enabled = t.timer2.enabled = true;
  t.game.GameOver = t.game.LevelIntro = true;
  t.game.OnKeyDown(vk::Escape, false);

  EXPECT_FALSE(t.dxTimer.enabled);
  EXPECT_FALSE(t.timer1.enabled);
  EXPECT_FALSE(t.timer2.enabled);
  EXPECT_FALSE(t.game.GameOver);
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_EQ(t.sound.calls, (Sounds{Stop(1), Stop(2), Stop(3), Stop(4), Stop(5), Stop(6)}));
  EXPECT_EQ(t.window.calls, std::vector<std::string>{"Close"});
}

class F9Key : public ::testing::TestWithParam<Machine> {};

TEST_P(F9Key, ShowsTheChatWindow) {
  ScreenGame t(GetParam());
  t.game.OnKeyDown(vk::F9, false);
  EXPECT_EQ(t.window.chatShows, 1);
  EXPECT_TRUE(t.Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(Machines, F9Key, ::testing::Values(Machine::Single, Machine::Host),
                         MachineLabel);

// ---- Pause

struct PauseCase {
  const char* label;
  Machine machine;
  bool enemiesStarted;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.label; }

class PauseKey : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseKey, PausesThenResumesAndSendsEachChange) {
  const PauseCase& c = GetParam();
  ScreenGame t(c.machine);
  t.game.EnemiesStarted = c.enemiesStarted;
  t.dxTimer.enabled = t.timer1.enabled = t.timer2.enabled = true;
  const bool network = c.machine != Machine::Single;

  t.game.OnKeyDown(vk::Pause, false);
  EXPECT_FALSE(t.dxTimer.enabled);
  EXPECT_FALSE(t.timer2.enabled);
  EXPECT_TRUE(t.timer1.enabled);
  EXPECT_EQ(t.sound.calls, (Sounds{Stop(1), Stop(0)}));
  EXPECT_EQ(t.Sent(), network ? std::vector<std::string>{"22:1;"} : std::vector<std::string>{});

  t.sound.calls.clear();
  t.game.OnKeyDown(vk::Pause, false);
  EXPECT_TRUE(t.dxTimer.enabled);
  EXPECT_TRUE(t.timer2.enabled);
  EXPECT_TRUE(t.timer1.enabled);
  Sounds resumed = {Play(0)};
  if (c.enemiesStarted) {
    resumed.push_back({"SetLooped", 1, 1});
    resumed.push_back({"SetVolume", 1, -1000});
    resumed.push_back(Play(1));
  }
  EXPECT_EQ(t.sound.calls, resumed);
  EXPECT_EQ(t.Sent(), network ? (std::vector<std::string>{"22:1;", "22:0;"})
                              : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseKey,
    ::testing::Values(PauseCase{"single_before_enemies", Machine::Single, false},
                      PauseCase{"single_with_enemies", Machine::Single, true},
                      PauseCase{"host_with_enemies", Machine::Host, true},
                      PauseCase{"joiner_before_enemies", Machine::Joiner, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PauseKey, AltEnterDuringAPauseRunsTheFramesAgainAndTheNextPausePausesAgain) {
  ScreenGame t(Machine::Host);
  t.dxTimer.enabled = t.timer2.enabled = true;
  t.game.OnKeyDown(vk::Pause, false);
  t.sound.calls.clear();

  t.game.OnKeyDown(vk::Return, true);
  EXPECT_TRUE(t.dxTimer.enabled);
  EXPECT_FALSE(t.timer2.enabled);
  for (const SoundCall& call : t.sound.calls) EXPECT_NE(call.op, "Play") << call.sound;

  t.game.OnKeyDown(vk::Pause, false);
  EXPECT_FALSE(t.dxTimer.enabled);
  const std::vector<std::string> sent = t.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "22:1;");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "22:0;"), 0);
}

// ---- Enter

TEST(EnterKey, TheSinglePlayerWhoIsOutEntersTheScoreAndLeavesForTheTitle) {
  ScreenGame t;
  t.game.LoadHighScores();
  t.game.TotalScore = 500;
  t.game.Playing = t.game.LocalPlayerOut = t.game.GameOver = true;
  t.Type("GLUMP");
  t.boxes.answers.push_back({"Ann", true});

  t.game.OnKeyDown(vk::Return, false);

  ASSERT_EQ(t.game.ListBox1.size(), 11u);
  EXPECT_EQ(t.game.ListBox1[0].Entry, "Ann" + std::string(NameSeparator) + "0");
  EXPECT_EQ(t.game.ListBox1[0].Score, 500);
  EXPECT_EQ(t.sound.calls, (Sounds{Stop(0), Stop(1), Stop(2), Stop(3), Stop(4), Stop(5), Stop(7),
                                   Stop(8)}));
  EXPECT_FALSE(t.game.LocalPlayerOut);
  EXPECT_FALSE(t.game.GameOver);
  EXPECT_FALSE(t.game.Playing);
  EXPECT_TRUE(t.game.StartRequested);
  EXPECT_TRUE(t.game.TypedText.empty());
  EXPECT_FALSE(t.game.Cheated) << "the word is not tried on this path";
  EXPECT_EQ(t.game.Tanks[0].Speed, 0);

  t.game.OnFrame();
  EXPECT_EQ(t.game.TitleFrame, 1);
}

class EnterRejoin : public ::testing::TestWithParam<Machine> {};

TEST_P(EnterRejoin, TheNetworkPlayerWhoIsOutRejoinsWithAFreshTank) {
  ScreenGame t(GetParam());
  Game& g = t.game;
  const bool host = GetParam() == Machine::Host;
  const int me = host ? 0 : 1;
  const int other = 1 - me;
  // Out across a level change: the next level's intro is up.
  g.Playing = g.LocalPlayerOut = g.LevelIntro = g.GameOver = true;
  g.TotalScore = 300;
  g.LevelScore = 20;
  g.Lives = 0;
  g.LevelsCompleted = 4;
  g.SavedTanks[0].Speed = g.SavedTanks[1].Speed = 3;
  g.Player0InGame = g.Player1InGame = false;
  TTank& tank = g.Tanks[static_cast<std::size_t>(me)];
  tank.Kind = TTankKind::tkBauta;
  tank.Speed = 4;
  tank.Armour = 3;
  tank.Hover = HoverValue;
  tank.BulletFlying = true;
  tank.MinesLaid = 2;
  t.Type("GLUMP");

  g.OnKeyDown(vk::Return, false);

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_EQ(g.TotalScore, 0);
  EXPECT_EQ(g.LevelScore, 0);
  EXPECT_FALSE(g.LocalPlayerOut);
  EXPECT_EQ(g.Lives, 3);
  EXPECT_FALSE(g.GameOver);
  EXPECT_EQ(g.SavedTanks[static_cast<std::size_t>(me)].Speed, 0);
  EXPECT_EQ(g.SavedTanks[static_cast<std::size_t>(other)].Speed, 3);
  EXPECT_EQ(me == 0 ? g.Player0InGame : g.Player1InGame, true);
  EXPECT_EQ(other == 0 ? g.Player0InGame : g.Player1InGame, false);
  EXPECT_EQ(g.LevelsCompleted, 0);
  EXPECT_TRUE(g.StartRequested);
  EXPECT_TRUE(g.TypedText.empty());

  const std::string x = host ? "200" : "400";
  // The re-join, then the player form of gmTankSpawned of the fresh tank.
  const std::string index = std::to_string(me);
  EXPECT_EQ(t.Sent(), (std::vector<std::string>{"25:" + index + ";",
                                                "3:" + index + ";" + x + ";440;1;1;2;0;0;0;5;"}));
  EXPECT_TRUE(tank.Alive);
  EXPECT_EQ(tank.Kind, TTankKind::tkSmall);
  EXPECT_EQ(tank.X, host ? 200 : 400);
  EXPECT_EQ(tank.Y, 440);
  EXPECT_EQ(tank.Speed, 2) << "no typed word on this path";
  EXPECT_EQ(tank.Armour, 1);
  EXPECT_EQ(tank.Hover, 0);
  EXPECT_FALSE(tank.BulletFlying);
  EXPECT_EQ(tank.Direction, TDirection::drUp);
  EXPECT_EQ(tank.MinesLaid, 2);
}

INSTANTIATE_TEST_SUITE_P(Machines, EnterRejoin, ::testing::Values(Machine::Host, Machine::Joiner),
                         MachineLabel);

class EnterContinue : public ::testing::TestWithParam<Machine> {};

TEST_P(EnterContinue, OnTheTitleScreenRequestsContinueAndOnlyTheHostSendsIt) {
  ScreenGame t(GetParam());
  t.input.pressed = MaskOf(TInputState::inButton4);
  t.game.DXInput.Update();
  t.Type("ABC");

  t.game.OnKeyDown(vk::Return, false);

  EXPECT_TRUE(t.game.StartRequested);
  EXPECT_TRUE(t.game.TypedText.empty());
  EXPECT_FALSE(t.game.DXInput.Contains(TInputState::inButton4));
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_FALSE(t.game.ResultsShown);
  EXPECT_FALSE(t.game.Playing);
  EXPECT_EQ(t.Sent(), GetParam() == Machine::Host ? std::vector<std::string>{"15:0;"}
                                                  : std::vector<std::string>{});

  // Button 4 still held was taken out, so the title screen starts no game.
  t.game.OnFrame();
  EXPECT_FALSE(t.game.LevelIntro);
}

INSTANTIATE_TEST_SUITE_P(Machines, EnterContinue,
                         ::testing::Values(Machine::Single, Machine::Host, Machine::Joiner),
                         MachineLabel);

// ---- Alt+Enter

TEST(AltEnter, SwitchesToFullScreenAndBack) {
  ScreenGame t;
  t.dxTimer.enabled = true;
  t.game.OnKeyDown(vk::Return, true);
  EXPECT_TRUE(t.window.fullScreen);
  EXPECT_TRUE(t.dxTimer.enabled);
  t.game.OnKeyDown(vk::Return, true);
  EXPECT_FALSE(t.window.fullScreen);
  EXPECT_TRUE(t.dxTimer.enabled);
  EXPECT_EQ(t.window.calls, (std::vector<std::string>{"Finalize", "FullScreen 1", "Initialize",
                                                      "Finalize", "FullScreen 0", "Initialize"}));
  EXPECT_TRUE(t.Errors().empty());
}

TEST(AltEnter, RunsEnterFirstThenTheSwitch) {
  ScreenGame t(Machine::Host);
  t.Type("zerk");
  t.game.OnKeyDown(vk::Return, true);
  EXPECT_EQ(t.game.Tanks[0].BulletSpeed, 10);
  EXPECT_TRUE(t.game.Cheated);
  EXPECT_TRUE(t.game.TypedText.empty());
  EXPECT_EQ(t.window.calls, (std::vector<std::string>{"Finalize", "FullScreen 1", "Initialize"}));
  EXPECT_TRUE(t.Sent().empty());
}

TEST(AltEnter, AFailedSwitchStillDidEnterAndTheNextSwitchGoesBack) {
  ScreenGame t(Machine::Host);
  t.dxTimer.enabled = true;
  t.window.failInitialize = true;
  t.Type("xyz");

  t.game.OnKeyDown(vk::Return, true);

  // Enter's continue ran before the switch failed.
  EXPECT_TRUE(t.game.StartRequested);
  EXPECT_TRUE(t.game.TypedText.empty());
  EXPECT_EQ(t.Sent(), std::vector<std::string>{"15:0;"});
  EXPECT_EQ(t.Errors(), std::vector<std::string>{"No display mode fits."});
  EXPECT_TRUE(t.window.fullScreen) << "the window keeps the mode the switch set";
  EXPECT_FALSE(t.dxTimer.enabled);

  t.window.failInitialize = false;
  t.game.OnKeyDown(vk::Return, true);
  EXPECT_FALSE(t.window.fullScreen);
  EXPECT_TRUE(t.dxTimer.enabled);
  EXPECT_EQ(t.window.calls, (std::vector<std::string>{"Finalize", "FullScreen 1", "Initialize",
                                                      "Finalize", "FullScreen 0", "Initialize"}));
}

// ---- Space and M

// The local tank standing at its start, facing up.
void StandingTank(Game& g) {
  TTank& tank = g.Tanks[static_cast<std::size_t>(g.LocalPlayer)];
  tank.Kind = TTankKind::tkSmall;
  tank.X = g.LocalPlayer == 0 ? 200 : 400;
  tank.Y = 440;
  tank.Width = tank.Height = 40;
  tank.Armour = 1;
  tank.Speed = 2;
  tank.BulletSpeed = 5;
  tank.Direction = TDirection::drUp;
  tank.Alive = true;
}

struct FireCase {
  const char* label;
  Machine machine;
  bool out, flying, framesRun;
  bool fires;
};

void PrintTo(const FireCase& c, std::ostream* os) { *os << c.label; }

class SpaceKey : public ::testing::TestWithParam<FireCase> {};

TEST_P(SpaceKey, FiresOnAnyScreenOnlyWhenInFreeAndRunning) {
  const FireCase& c = GetParam();
  ScreenGame t(c.machine);
  Game& g = t.game;
  StandingTank(g);
  g.LocalPlayerOut = c.out;
  g.Tanks[static_cast<std::size_t>(g.LocalPlayer)].BulletFlying = c.flying;
  t.dxTimer.enabled = c.framesRun;
  g.LevelScore = 10;
  g.ShotsFired = 4;

  g.OnKeyDown(vk::Space, false);

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  const auto me = static_cast<std::size_t>(g.LocalPlayer);
  EXPECT_EQ(g.Bullets[me].Active, c.fires);
  EXPECT_EQ(g.LevelScore, c.fires ? 9 : 10);
  EXPECT_EQ(g.ShotsFired, c.fires ? 5 : 4);
  if (!c.fires) {
    EXPECT_EQ(g.Tanks[me].BulletFlying, c.flying);
    EXPECT_TRUE(t.sound.calls.empty());
    EXPECT_TRUE(t.Sent().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceKey,
    ::testing::Values(FireCase{"title_screen", Machine::Single, false, false, true, true},
                      FireCase{"joiner_own_tank", Machine::Joiner, false, false, true, true},
                      FireCase{"bullet_in_flight", Machine::Single, false, true, true, false},
                      FireCase{"player_out", Machine::Single, true, false, true, false},
                      FireCase{"paused", Machine::Single, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

struct MineCase {
  const char* label;
  bool out;
  std::int32_t minesLaid;
  bool slotsFull, framesRun;
  bool lays;
};

void PrintTo(const MineCase& c, std::ostream* os) { *os << c.label; }

class MKey : public ::testing::TestWithParam<MineCase> {};

TEST_P(MKey, LaysAMineOnlyWhenOneIsAllowedAndASlotIsFree) {
  const MineCase& c = GetParam();
  ScreenGame t;
  Game& g = t.game;
  StandingTank(g);
  g.LocalPlayerOut = c.out;
  g.Tanks[0].MinesLaid = c.minesLaid;
  for (int slot = 1; slot <= MineCount; ++slot) {
    g.Mines[slot].Active = c.slotsFull;
    if (c.slotsFull) {
      g.Mines[slot].X = 40 * slot;
      g.Mines[slot].Width = g.Mines[slot].Height = 10;
    }
  }
  t.dxTimer.enabled = c.framesRun;
  g.LevelScore = 10;

  g.OnKeyDown(vk::M, false);

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_EQ(g.Tanks[0].MinesLaid, c.lays ? c.minesLaid + 1 : c.minesLaid);
  EXPECT_EQ(g.LevelScore, c.lays ? 9 : 10);
  int active = 0;
  for (int slot = 1; slot <= MineCount; ++slot) active += g.Mines[slot].Active;
  EXPECT_EQ(active, c.slotsFull ? MineCount : (c.lays ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MKey,
    ::testing::Values(MineCase{"first_mine", false, 0, false, true, true},
                      MineCase{"third_mine", false, 2, false, true, true},
                      MineCase{"three_laid", false, 3, false, true, false},
                      MineCase{"all_slots_full", false, 1, true, true, false},
                      MineCase{"player_out", true, 0, false, true, false},
                      MineCase{"paused", false, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- F2

constexpr const char* LevelTwo = "[LevelInfo]\r\nName=Beta\r\n";

TEST(F2Key, OnTheJoiningMachineDoesNothing) {
  ScreenGame t(Machine::Joiner);
  t.WriteLevel(2, LevelTwo);
  t.game.CurrentLevel = 1;
  t.game.TotalScore = 70;
  t.game.OnKeyDown(vk::F2, false);
  EXPECT_EQ(t.game.CurrentLevel, 1);
  EXPECT_EQ(t.game.TotalScore, 70);
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_TRUE(t.Sent().empty());
}

TEST(F2Key, OnTheHostStartsTheNextLevelAsAFreshGame) {
  ScreenGame t(Machine::Host);
  Game& g = t.game;
  t.WriteLevel(2, LevelTwo);
  g.CurrentLevel = 1;
  g.TotalScore = 900;
  g.LevelScore = 40;
  g.Lives = 1;
  g.GameOver = true;
  g.SavedTanks[0].Speed = g.SavedTanks[1].Speed = 3;
  g.LevelsCompleted = 5;
  g.Cheated = g.LocalPlayerOut = true;
  g.EnemyFireChance = 30;

  g.OnKeyDown(vk::F2, false);

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_EQ(g.CurrentLevel, 2);
  EXPECT_EQ(t.Sent(), std::vector<std::string>{"12:2;"});
  EXPECT_EQ(g.TotalScore, 0);
  EXPECT_EQ(g.LevelScore, 0);
  EXPECT_EQ(g.Lives, 3);
  EXPECT_FALSE(g.GameOver);
  EXPECT_EQ(g.SavedTanks[0].Speed, 0);
  EXPECT_EQ(g.SavedTanks[1].Speed, 0);
  EXPECT_EQ(g.LevelsCompleted, 0);
  EXPECT_TRUE(g.LevelIntro);
  EXPECT_EQ(g.LevelName, "Beta");
  EXPECT_TRUE(g.Cheated);
  EXPECT_TRUE(g.LocalPlayerOut);
  EXPECT_EQ(g.EnemyFireChance, 30);
}

TEST(F2Key, OnTheResultsScreenTheResultsStayUntilContinued) {
  ScreenGame t;
  t.WriteLevel(2, LevelTwo);
  t.game.CurrentLevel = 1;
  t.game.ResultsShown = true;
  t.game.OnKeyDown(vk::F2, false);
  EXPECT_TRUE(t.game.ResultsShown);
  t.game.OnFrame();
  const auto texts = t.TakeTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, "Results of:");
}

}  // namespace
}  // namespace fortwar::testing
