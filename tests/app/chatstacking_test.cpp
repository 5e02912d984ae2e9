// The chat window above the game, in a window and in full screen, while the
// player plays: on a real X server, as the window manager stacks and focuses
// them. Run it with tests/support/openbox-session on the xcb platform.
#include <gtest/gtest.h>

#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/gamewindows.h"
#include "tests/support/casenames.h"

namespace fortwar {
namespace {

enum class Step {
  F9,          // the player shows the chat window
  Line,        // a chat line arrives and shows it
  Click,       // the player clicks into the game to play on
  FullScreen,  // Alt+Enter in a window
  Window,      // Alt+Enter in full screen
};

struct OrderCase {
  std::string name;
  std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) { return out << c.name; }

using enum Step;
const std::vector<OrderCase> OrderCases = {
    {"shown before full screen", {F9, Click, FullScreen}},
    {"shown in full screen", {FullScreen, F9, Click}},
    {"shown by a line in full screen", {FullScreen, Line, Click}},
    {"back and forth", {F9, Click, FullScreen, Window, FullScreen, Window, FullScreen}},
    {"back and forth shown in full screen", {FullScreen, Line, Click, Window, FullScreen, Window}},
    {"shown again after each switch", {F9, Click, FullScreen, F9, Click, Window, Line, Click, FullScreen}},
    {"shown again while playing", {F9, Click, F9, Click, Line, Click}},
    {"shown again while playing in full screen", {FullScreen, F9, Click, F9, Click, Line, Click}},
};

struct ChatStackingTest : testing::GameWindows, ::testing::TestWithParam<OrderCase> {
  void SetUp() override { Start(false); }

  // Takes the step; says which window should have the keyboard after it.
  const QWidget& Take(Step step) {
    switch (step) {
      case F9:
        shell.ShowChat();
        return chat;
      case Line:
        shell.ShowChat();
        shell.AddChatLine("Bo > are you there?");
        return chat;
      case Click:
        EXPECT_TRUE(ClickIntoGame());
        return window;
      case FullScreen:
      case Window:
        SwitchFullScreen(step == FullScreen);
        return window;
    }
    return window;
  }
};

TEST_P(ChatStackingTest, TheChatStaysAboveTheGameAndTakesTheKeyboardOnlyWhenShown) {
  int taken = 0;
  for (const Step step : GetParam().steps) {
    ++taken;
    const QWidget& keyboard = Take(step);
    ASSERT_TRUE(Settles([&] {
      return HasKeyboard(keyboard) && FullScreenAsAsked() && (!chat.isVisible() || Above(chat, window));
    })) << "after step " << taken << ": " << Account();
  }
  EXPECT_TRUE(chat.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatStackingTest, ::testing::ValuesIn(OrderCases),
                         casenames::Field<&OrderCase::name>());

}  // namespace
}  // namespace fortwar
