// The title screen: its texts, frame and banner, and the start by button 4.
#include <gtest/gtest.h>

#include <climits>

#include "game/core/highscores.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

using testing::FakeSurface;
using testing::GameOnFakes;

const std::string Sep(NameSeparator);

struct TitleScreenTest : GameOnFakes, ::testing::Test {
  TitleScreenTest() {
    game.LoadHighScores();  // ten empty places
    game.ListBox1[0] = {"Ann" + Sep + "3", 4210};
    game.ListBox1[9] = {"Bo" + Sep + "12", -5};
  }
  std::vector<std::string> CallsOf(const char* kind) const {
    std::vector<std::string> found;
    for (const std::string& call : surface.calls)
      if (call.rfind(kind, 0) == 0) found.push_back(call);
    return found;
  }
};

// The x of a text whose right edge is at `right`: 10 pixels per byte.
int RightAligned(int right, const std::string& text) { return right - 10 * int(text.size()); }

TEST_F(TitleScreenTest, DrawsTheListInItsFrame) {
  game.TotalScore = 75;
  game.DrawTitleScreen();

  std::vector<FakeSurface::Text> expected = {
      {0, 0, "Press F1 or Button4 to start new game, ESC to Quit", clWhite, 12, 0},
      {300, 420, "Your Score - ", clLime, 18, 0},
      {RightAligned(550, "75"), 420, "75", clLime, 18, 0},
  };
  const TColor colors[] = {clAqua, clAqua, clAqua, clBlue, clBlue,
                           clBlue, clRed,  clRed,  clRed,  clYellow};
  for (int rank = 1; rank <= 10; ++rank) {
    const THighScoreLine& line = game.ListBox1[rank - 1];
    const TEntryParts parts = SplitEntry(line.Entry);
    const std::string score = std::to_string(line.Score);
    const int y = 60 + 30 * rank;
    expected.push_back({RightAligned(100, std::to_string(rank)), y,
                        std::to_string(rank) + "   -   " + parts.Name, colors[rank - 1], 18, 0});
    expected.push_back(
        {RightAligned(500, score), y, score + " - " + parts.Levels, colors[rank - 1], 18, 0});
  }
  ASSERT_EQ(surface.texts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const FakeSurface::Text& got = surface.texts[i];
    EXPECT_EQ(got.x, expected[i].x) << got.text;
    EXPECT_EQ(got.y, expected[i].y) << got.text;
    EXPECT_EQ(got.text, expected[i].text);
    EXPECT_EQ(got.color, expected[i].color) << got.text;
    EXPECT_EQ(got.size, expected[i].size) << got.text;
  }
  // Spot checks of the rows against their plain values.
  EXPECT_EQ(surface.texts[3].text, "1   -   Ann");
  EXPECT_EQ(surface.texts[4].text, "4210 - 3");
  EXPECT_EQ(surface.texts[4].x, 460);
  EXPECT_EQ(surface.texts[5].text, "2   -   (Empty)");
  EXPECT_EQ(surface.texts[6].text, "0 - ");
  EXPECT_EQ(surface.texts[21].text, "10   -   Bo");
  EXPECT_EQ(surface.texts[21].x, 80);

  EXPECT_EQ(CallsOf("Rectangle"), std::vector<std::string>{"Rectangle 50 80 590 410"});
  EXPECT_EQ(surface.penColor, clLime);
  EXPECT_EQ(surface.penWidth, 2);
  EXPECT_TRUE(surface.brushClear);
  EXPECT_EQ(surface.fontName, "Comic Sans MS");
  EXPECT_EQ(surface.calls.front(), "Acquire");
  // The banner goes over the texts, after the canvas is released.
  ASSERT_GE(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[surface.calls.size() - 2], "Release");
  EXPECT_EQ(surface.calls.back(), "WaveDraw 51 168 30 305 64 4 64 0");
}

TEST_F(TitleScreenTest, NoScoreLineWithoutAPositiveScore) {
  for (std::int32_t score : {0, -40}) {
    surface.texts.clear();
    game.TotalScore = score;
    game.DrawTitleScreen();
    for (const auto& text : surface.texts) EXPECT_NE(text.y, 420) << text.text;
  }
}

TEST_F(TitleScreenTest, LeavesTheFontStyleAsTheLastTextLeftIt) {
  surface.fontStyle = fsBold;
  game.DrawTitleScreen();
  for (const auto& text : surface.texts) EXPECT_EQ(text.style, unsigned(fsBold)) << text.text;
}

TEST_F(TitleScreenTest, BannerWavesOnWithTheTitleFrame) {
  struct Case {
    std::int32_t frame, phase, next;
    int width, x;
  } cases[] = {
      {0, 0, 1, 640, 168},
      {5, 20, 6, 640, 168},
      {1 << 30, 0, (1 << 30) + 1, 640, 168},
      {INT_MAX, -4, INT_MIN, 640, 168},
      {0, 0, 1, 800, 248},  // 247.5 rounds to even
      {0, 0, 1, 641, 168},  // 168.0
  };
  for (const Case& c : cases) {
    surface.calls.clear();
    surface.width = c.width;
    game.TitleFrame = c.frame;
    game.DrawTitleScreen();
    EXPECT_EQ(surface.calls.back(), "WaveDraw 51 " + std::to_string(c.x) + " 30 305 64 4 64 " +
                                        std::to_string(c.phase));
    EXPECT_EQ(game.TitleFrame, c.next);
  }
}

TEST_F(TitleScreenTest, RowsTheListDoesNotHoldDrawEmpty) {
  game.ListBox1.resize(1);
  game.DrawTitleScreen();
  ASSERT_EQ(surface.texts.size(), 1u + 2u * 10u);
  EXPECT_EQ(surface.texts[3].text, "2   -   ");
  EXPECT_EQ(surface.texts[4].text, " - ");
  EXPECT_EQ(surface.texts[4].x, 500);
}

TEST_F(TitleScreenTest, HeldButtonFourStartsNoGameButANewPressDoes) {
  const TInputMask button4 = MaskOf(TInputState::inButton4);
  input.pressed = button4;
  game.DXInput.Update();  // held from the screen before
  game.Lives = 0;

  game.TitleScreenFrame();
  game.TitleScreenFrame();
  EXPECT_EQ(game.Lives, 0) << "a held button started a game";

  input.pressed = 0;
  game.TitleScreenFrame();
  EXPECT_EQ(game.Lives, 0);

  input.pressed = button4;
  game.TitleScreenFrame();
  EXPECT_EQ(game.Lives, 3) << "a new press did not start a game";
  EXPECT_FALSE(game.DXInput.Contains(TInputState::inButton4));
}

}  // namespace
}  // namespace fortwar
