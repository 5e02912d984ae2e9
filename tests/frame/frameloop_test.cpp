#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/assets.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

using testing::GameOnFakes;

TEST(FrameLoopTest, AFrameFillsRunsOneScreenAndFlips) {
  GameOnFakes g;
  g.game.OnFrame();
  ASSERT_GE(g.surface.calls.size(), 2u);
  EXPECT_EQ(g.surface.calls.front(), "Fill 0");
  EXPECT_EQ(g.surface.calls.back(), "Flip");
}

TEST(FrameLoopTest, TheBackgroundIsDrawnUnderTheScreenWhenShown) {
  GameOnFakes g;
  g.game.ShowBackground = true;
  g.game.OnFrame();
  ASSERT_GE(g.surface.calls.size(), 3u);
  EXPECT_EQ(g.surface.calls[1], "Draw 53 0 0");
}

TEST(FrameLoopTest, AFrameThatCannotDrawDoesNothing) {
  GameOnFakes g;
  g.surface.canDraw = false;
  g.input.pressed = MaskOf(TInputState::inButton4);
  g.game.OnFrame();
  EXPECT_TRUE(g.surface.calls.empty());
  EXPECT_EQ(g.game.TitleFrame, 0);
  EXPECT_FALSE(g.game.LevelIntro);
}

// The title screen runs only when no screen flag is set; any set flag takes the
// frame to another screen.
class ScreenDispatchTest : public ::testing::TestWithParam<int> {};

TEST_P(ScreenDispatchTest, TitleOnlyWithEveryFlagClear) {
  const int flags = GetParam();
  GameOnFakes g;
  g.game.ResultsShown = flags & 1;
  g.game.GameOver = flags & 2;
  g.game.LevelIntro = flags & 4;
  g.game.Playing = flags & 8;
  g.game.OnFrame();
  EXPECT_EQ(g.game.TitleFrame, flags == 0 ? 1 : 0);
}

// The flags set, as "GameOver_LevelIntro"; "None" when all are clear.
std::string FlagNames(const ::testing::TestParamInfo<int>& info) {
  const char* const names[] = {"ResultsShown", "GameOver", "LevelIntro", "Playing"};
  std::string joined;
  for (int bit = 0; bit < 4; ++bit)
    if (info.param & (1 << bit)) joined += (joined.empty() ? "" : "_") + std::string(names[bit]);
  return joined.empty() ? "None" : joined;
}

INSTANTIATE_TEST_SUITE_P(AllFlagCombinations, ScreenDispatchTest, ::testing::Range(0, 16), FlagNames);

TEST(FrameLoopTest, AnErrorEndsTheFrameWithoutFlipAndShowsTheBox) {
  GameOnFakes g;
  g.surface.failFillWith = "'12x' is not a valid integer value";
  g.game.OnFrame();
  EXPECT_TRUE(std::find(g.surface.calls.begin(), g.surface.calls.end(), "Flip") == g.surface.calls.end());
  ASSERT_EQ(g.boxes.messages.size(), 1u);
  const testing::BoxCall& box = g.boxes.messages[0];
  EXPECT_EQ(box.text, "'12x' is not a valid integer value.");
  EXPECT_EQ(box.caption, "DX-Tankfort");
  EXPECT_EQ(box.icon, TBoxIcon::Error);
  EXPECT_TRUE(box.framesHeld);
  EXPECT_FALSE(g.game.FramesAreHeld());

  // The frames go on.
  g.surface.failFillWith.clear();
  g.game.OnFrame();
  EXPECT_EQ(g.surface.calls.back(), "Flip");
}

TEST(FrameLoopTest, AMessageEndingInAFullStopGetsNoSecond) {
  GameOnFakes g;
  g.surface.failFillWith = "Out of memory.";
  g.game.OnFrame();
  ASSERT_EQ(g.boxes.messages.size(), 1u);
  EXPECT_EQ(g.boxes.messages[0].text, "Out of memory.");
}

TEST(FrameLoopTest, HeldFramesDoNothing) {
  GameOnFakes g;
  g.game.HoldFrames(true);
  g.game.OnFrame();
  EXPECT_TRUE(g.surface.calls.empty());
}

TEST(OneSecondTickTest, TwentyFiveFramesPerSecondSetsThirtyMilliseconds) {
  for (int rate : {24, 25, 26}) {
    GameOnFakes g;
    g.dxTimer.interval = 31;
    g.game.LastFrameRate = rate;
    g.game.OnTimer2();
    EXPECT_EQ(g.dxTimer.interval, rate == 25 ? 30 : 31) << rate;
  }
}

TEST(OneSecondTickTest, TheHomeShieldRunsOutWithASweep) {
  GameOnFakes g;
  g.game.HomeShield = 2;
  g.game.OnTimer2();
  EXPECT_EQ(g.game.HomeShield, 1);
  EXPECT_TRUE(g.sound.calls.empty());
  g.game.OnTimer2();
  EXPECT_EQ(g.game.HomeShield, 0);
  EXPECT_EQ(g.sound.calls, (std::vector<testing::SoundCall>{{"Play", snd::SweepDown, 0}}));
  g.game.OnTimer2();
  EXPECT_EQ(g.game.HomeShield, 0);
  EXPECT_EQ(g.sound.calls.size(), 1u);
}

TEST(OneSecondTickTest, FreesTheLocalTankToFireAgainAndCountsTime) {
  GameOnFakes g;
  g.game.LocalPlayer = 1;
  g.game.Tanks[1].BulletFlying = true;
  g.game.Tanks[0].BulletFlying = true;
  g.game.OnTimer2();
  EXPECT_FALSE(g.game.Tanks[1].BulletFlying);
  EXPECT_TRUE(g.game.Tanks[0].BulletFlying);  // not this machine's tank
  EXPECT_EQ(g.game.LevelTime, 1);

  g.game.Tanks[1].BulletFlying = true;
  g.game.Bullets[1].Active = true;
  g.game.OnTimer2();
  EXPECT_TRUE(g.game.Tanks[1].BulletFlying);
  EXPECT_EQ(g.game.LevelTime, 2);
}

TEST(DrawingSurfaceTest, InitialiseAndFinaliseSwitchTheFrameTimer) {
  GameOnFakes g;
  g.game.OnSurfaceInitialized();
  EXPECT_TRUE(g.dxTimer.enabled);
  g.game.OnSurfaceFinalized();
  EXPECT_FALSE(g.dxTimer.enabled);
}

}  // namespace
}  // namespace fortwar
