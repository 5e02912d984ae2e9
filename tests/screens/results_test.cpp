// The results screen with its rows, line and continue, and the network game
// over that shows nothing but the bones.
#include <gtest/gtest.h>

#include "tests/screens/screengame.h"

namespace fortwar::testing {
namespace {

// The values of a completed level 4, as the results screen finds them.
void CompletedLevel(Game& g) {
  g.ResultsShown = true;
  g.Playing = true;
  g.ResultsLevel = 4;
  g.CurrentLevel = 5;
  g.LevelName = "Alpha";
  g.LevelDifficulty = "Hard";
  g.TotalFast = 2;
  g.TotalSmall = 5;
  g.TotalLarge = 1;
  g.TotalBauta = 0;
  g.TotalSmart = 7;  // no row
  g.BricksDestroyed = 3;
  g.StonesDestroyed = 1;
  g.BridgesDestroyed = 0;
  g.ShotsFired = 40;
  g.LevelScore = -12;
  g.LevelTime = 75;
  g.TotalScore = 1300;
  g.PeerTotalScore = 900;
  g.PeerLevelScore = -3;
}

std::vector<FakeSurface::Text> ExpectedResults(int firstSize, bool peerLines) {
  std::vector<FakeSurface::Text> texts = {
      {20, 5, "Results of:", clYellow, firstSize, fsBold | fsUnderline},
      {20, 50, "Level 4", clBlue, 14, fsBold},
      {20, 80, "Alpha", clLime, 12, fsNone},
      {20, 110, "Difficulty: Hard", clRed, 12, fsNone},
  };
  struct Row {
    int y;
    const char* count;
    const char* product;
  };
  for (const Row& row : {Row{20, "2", "400"}, Row{70, "5", "1000"}, Row{120, "1", "350"},
                         Row{170, "0", "0"}, Row{220, "3", "21"}, Row{270, "1", "27"},
                         Row{320, "0", "0"}}) {
    texts.push_back({300, row.y, "X", clBlue, 20, fsBold});
    texts.push_back({370, row.y, row.count, clBlue, 20, fsBold});
    texts.push_back({420, row.y, "=", clBlue, 20, fsBold});
    texts.push_back({470, row.y, row.product, clBlue, 20, fsBold});
  }
  for (const FakeSurface::Text& line : std::vector<FakeSurface::Text>{
           {10, 380, "Shots fired:", clRed, 20, fsBold},
           {190, 380, "40", clRed, 20, fsBold},
           {280, 380, "Level score:", clRed, 20, fsBold},
           {470, 380, "-12", clRed, 20, fsBold},
           {10, 410, "Level time:", clRed, 20, fsBold},
           {190, 410, "75", clRed, 20, fsBold},
           {280, 410, "Total score:", clRed, 20, fsBold},
           {470, 410, "1300", clRed, 20, fsBold}})
    texts.push_back(line);
  if (peerLines) {
    texts.push_back({280, 440, "P2 score:", clYellow, 20, fsBold});
    texts.push_back({470, 440, "900", clYellow, 20, fsBold});
    texts.push_back({10, 440, "P2 lvl score:", clYellow, 20, fsBold});
    texts.push_back({190, 440, "-3", clYellow, 20, fsBold});
  }
  return texts;
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

class ResultsDrawing : public ::testing::TestWithParam<Machine> {};

TEST_P(ResultsDrawing, RowsLineAndScoresWithP2LinesOnlyInNetworkPlay) {
  ScreenGame t(GetParam());
  CompletedLevel(t.game);
  t.surface.fontSize = 17;  // left by the text before

  t.game.OnFrame();

  const std::vector<std::string> calls = t.surface.calls;
  const std::vector<std::string> pictures = {"Fill 0",          "Draw 16 200 20",  "Draw 4 200 70",
                                             "Draw 8 200 120",  "Draw 12 200 170", "Draw 3 200 220",
                                             "Draw 0 200 270",  "Draw 52 200 320", "Acquire"};
  ASSERT_GE(calls.size(), pictures.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 9), pictures);
  const auto moveTo = IndexOf(calls, "MoveTo 150 370");
  const auto lineTo = IndexOf(calls, "LineTo 520 370");
  ASSERT_LT(lineTo, static_cast<std::ptrdiff_t>(calls.size()));
  EXPECT_EQ(lineTo, moveTo + 1);
  EXPECT_LT(IndexOf(calls, "TextOut 470 320 0"), moveTo);
  EXPECT_LT(lineTo, IndexOf(calls, "TextOut 10 380 Shots fired:"));
  EXPECT_EQ(t.surface.penColor, clRed);
  EXPECT_EQ(t.surface.penWidth, 3);
  EXPECT_TRUE(t.surface.brushClear);
  EXPECT_EQ(t.surface.fontName, "Comic Sans MS");
  EXPECT_EQ(calls[calls.size() - 2], "Release");
  EXPECT_EQ(calls.back(), "Flip");

  const bool network = GetParam() != Machine::Single;
  ExpectTexts(t.TakeTexts(), ExpectedResults(17, network));

  // The screen stays without a continue, and the first text now has the size
  // this screen set last.
  t.game.OnFrame();
  EXPECT_TRUE(t.game.ResultsShown);
  ExpectTexts(t.TakeTexts(), ExpectedResults(20, network));
}

INSTANTIATE_TEST_SUITE_P(Machines, ResultsDrawing,
                         ::testing::Values(Machine::Single, Machine::Host, Machine::Joiner),
                         MachineLabel);

struct ContinueCase {
  Machine machine;
  bool byButton4;  // else by a request already made (Enter, gmContinue)
};

void PrintTo(const ContinueCase& c, std::ostream* os) {
  *os << MachineName(c.machine) << (c.byButton4 ? " by button 4" : " by request");
}

class ResultsContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ResultsContinue, OnTheFirstFrameDrawsOnceThenLoadsTheNextLevel) {
  const ContinueCase& c = GetParam();
  ScreenGame t(c.machine);
  t.WriteLevel(5, "[LevelInfo]\r\nName=Beta\r\nDifficulty=Godlike\r\n");
  CompletedLevel(t.game);
  if (c.byButton4)
    t.input.pressed = MaskOf(TInputState::inButton4);
  else
    t.game.StartRequested = true;

  t.game.OnFrame();

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  const auto texts = t.TakeTexts();
  ASSERT_EQ(texts.size(), ExpectedResults(0, false).size() + (c.machine == Machine::Single ? 0 : 4));
  EXPECT_EQ(texts.front().text, "Results of:");
  EXPECT_FALSE(t.game.ResultsShown);
  EXPECT_TRUE(t.game.LevelIntro);
  EXPECT_EQ(t.game.IntroY, 500);
  EXPECT_EQ(t.game.ResultsLevel, 5);
  EXPECT_EQ(t.game.LevelName, "Beta");
  EXPECT_FALSE(t.game.StartRequested);
  EXPECT_FALSE(t.game.DXInput.Contains(TInputState::inButton4));
  const std::vector<std::string> expected =
      c.machine == Machine::Host ? std::vector<std::string>{"15:0;"} : std::vector<std::string>{};
  EXPECT_EQ(t.Sent(), expected);

  // The intro of level 5 follows.
  t.game.OnFrame();
  const auto intro = t.TakeTexts();
  ASSERT_EQ(intro.size(), 3u);
  EXPECT_EQ(intro[0].text, "Level 5");
  EXPECT_EQ(intro[0].y, 497);
  EXPECT_EQ(intro[2].text, "Difficulty: Godlike");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsContinue,
    ::testing::Values(ContinueCase{Machine::Single, true}, ContinueCase{Machine::Host, true},
                      ContinueCase{Machine::Joiner, true}, ContinueCase{Machine::Single, false},
                      ContinueCase{Machine::Host, false}, ContinueCase{Machine::Joiner, false}),
    [](const auto& info) {
      return std::string(MachineName(info.param.machine)) +
             (info.param.byButton4 ? "_button4" : "_request");
    });

TEST(ResultsContinue, ALevelThatFailsToLoadSendsNoContinue) {
  ScreenGame t(Machine::Host);
  t.WriteLevel(5, "[LevelInfo]\r\nSmallTanks=4x\r\n");
  CompletedLevel(t.game);
  t.game.StartRequested = true;

  t.game.OnFrame();

  EXPECT_EQ(t.Errors(), std::vector<std::string>{"'4x' is not a valid integer value."});
  EXPECT_FALSE(t.game.ResultsShown);
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_TRUE(t.Sent().empty());
}

// ---- The network game over

void BonesAt(Game& g) {
  g.BonesX = 100;
  g.BonesY = 100;
  g.BonesDX = 2;
  g.BonesDY = 3;
  g.TotalScore = 640;
}

TEST(GameOverScreen, DrawsTheBonesOverlayAndNothingElse) {
  ScreenGame t;
  t.game.GameOver = true;
  t.game.LevelIntro = true;  // a later flag does not show through
  BonesAt(t.game);
  t.game.OnFrame();
  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();

  ScreenGame overlayOnly;
  BonesAt(overlayOnly.game);
  overlayOnly.game.DrawBonesOverlay();

  std::vector<std::string> expected = {"Fill 0"};
  expected.insert(expected.end(), overlayOnly.surface.calls.begin(), overlayOnly.surface.calls.end());
  expected.push_back("Flip");
  EXPECT_EQ(t.surface.calls, expected);
  EXPECT_TRUE(Contains(t.surface.calls, "Draw 25 102 103"));
  EXPECT_EQ(t.game.BonesX, 102);
  EXPECT_EQ(t.game.BonesY, 103);
}

TEST(GameOverScreen, NeitherButton4NorEnterLeavesIt) {
  ScreenGame t(Machine::Host);
  t.game.GameOver = true;
  BonesAt(t.game);
  t.input.pressed = MaskOf(TInputState::inButton4);
  t.game.OnKeyDown(vk::Return, false);
  for (int frame = 0; frame < 3; ++frame) t.game.OnFrame();

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_TRUE(t.game.GameOver);
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_FALSE(t.game.ResultsShown);
  EXPECT_EQ(t.game.DXInput.States(), 0u) << "the screen reads no input";
}

}  // namespace
}  // namespace fortwar::testing
