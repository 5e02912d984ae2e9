// The main window's key events as the game receives them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <string>
#include <vector>

#include "game/app/dialogs/chatwindow.h"
#include "game/app/input/inputdevice.h"
#include "game/app/window/mainwindow.h"
#include "game/app/window/picturelist.h"
#include "game/app/window/qtsurface.h"
#include "game/app/window/windowshell.h"
#include "tests/app/apptesting.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

struct MainWindowKeysTest : testing::WithApp, ::testing::Test {
  MainWindowKeysTest() {
    window.SetKeyEvents({
        [this](std::uint16_t key, bool alt) {
          events.push_back("down " + std::to_string(key) + (alt ? " alt" : ""));
        },
        [this](std::uint16_t key) { events.push_back("up " + std::to_string(key)); },
        [this](char key) { events.push_back(std::string("press ") + key); },
    });
  }

  void Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text,
            bool autoRepeat = false) {
    QKeyEvent event(type, key, modifiers, 0, 0, 0, text, autoRepeat);
    QApplication::sendEvent(&window, &event);
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
             bool autoRepeat = false) {
    Send(QEvent::KeyPress, key, modifiers, text, autoRepeat);
  }
  void Release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    Send(QEvent::KeyRelease, key, modifiers, {}, autoRepeat);
  }

  InputDevice input{false};
  MainWindow window{input, {}};
  std::vector<std::string> events;
};

struct PressCase {
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  std::vector<std::string> events;
};

TEST_F(MainWindowKeysTest, EachPressReachesKeyDownAndItsTypedCharacterKeyPress) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const std::vector<PressCase> cases = {
      {Qt::Key_Escape, none, "\x1b", {"down 27"}},
      {Qt::Key_Return, none, "\r", {"down 13"}},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", {"down 13"}},
      {Qt::Key_Return, Qt::AltModifier, "\r", {"down 13 alt"}},
      {Qt::Key_Space, none, " ", {"down 32"}},
      {Qt::Key_Pause, none, "", {"down 19"}},
      {Qt::Key_M, none, "m", {"down 77", "press m"}},
      {Qt::Key_K, Qt::ShiftModifier, "K", {"down 75", "press K"}},
      {Qt::Key_Q, Qt::AltModifier, "q", {"down 81 alt"}},
      {Qt::Key_F1, none, "", {"down 112"}},
      {Qt::Key_F9, none, "", {"down 120"}},
      {Qt::Key_8, Qt::KeypadModifier, "8", {"down 104"}},
      {Qt::Key_8, none, "8", {"down 56"}},
      {Qt::Key_F13, none, "", {}},
  };
  for (const PressCase& c : cases) {
    events.clear();
    Press(c.key, c.modifiers, c.text);
    EXPECT_EQ(events, c.events) << c.events.size() << " for Qt key 0x" << std::hex << c.key;
  }
}

TEST_F(MainWindowKeysTest, RepeatedPressesAreDeliveredAndRepeatedReleasesAreNot) {
  Press(Qt::Key_Space, Qt::NoModifier, " ");
  for (int i = 0; i < 2; ++i) {
    Release(Qt::Key_Space, Qt::NoModifier, true);
    EXPECT_TRUE(input.Keyboard().IsDown(32)) << "held through the repeat";
    Press(Qt::Key_Space, Qt::NoModifier, " ", true);
  }
  Release(Qt::Key_Space);
  EXPECT_EQ(events, (std::vector<std::string>{"down 32", "down 32", "down 32", "up 32"}));
  EXPECT_FALSE(input.Keyboard().IsDown(32));
}

TEST_F(MainWindowKeysTest, TypedLettersRepeatWithTheirKey) {
  Press(Qt::Key_A, Qt::NoModifier, "a");
  Release(Qt::Key_A, Qt::NoModifier, true);
  Press(Qt::Key_A, Qt::NoModifier, "a", true);
  EXPECT_EQ(events, (std::vector<std::string>{"down 65", "press a", "down 65", "press a"}));
}

TEST_F(MainWindowKeysTest, ReleasesReachKeyUpWithTheCodeOfThePress) {
  Press(Qt::Key_F1);
  Release(Qt::Key_F1);
  Press(Qt::Key_F5);
  Release(Qt::Key_F5, Qt::NoModifier, true);
  Release(Qt::Key_F5);
  EXPECT_EQ(events, (std::vector<std::string>{"down 112", "up 112", "down 116", "up 116"}));
}

TEST_F(MainWindowKeysTest, HeldKeysGiveInputStatesUntilTheChatWindowComesToTheFront) {
  PictureList pictures;
  QtSurface surface(pictures, {});
  testing::FakeSession session;
  TChatform chat(session, {});
  WindowShell shell(window, surface, chat);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  Press(Qt::Key_Left);
  EXPECT_EQ(input.Poll(), MaskOf(TInputState::inLeft));
  shell.ShowChat();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&chat));
  EXPECT_EQ(input.Poll(), 0u);

  // Keys typed now belong to the chat window.
  events.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
  EXPECT_TRUE(events.empty());

  chat.close();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(input.Poll(), 0u) << "the key held before went with the focus";
  Press(Qt::Key_Left);
  EXPECT_EQ(input.Poll(), MaskOf(TInputState::inLeft));
}

TEST_F(MainWindowKeysTest, TheGamesKeyCommandsAndTypedWordsActOnTheKeys) {
  testing::GameOnFakes onFakes;
  Game& game = onFakes.game;
  game.SinglePlayer = true;
  window.SetKeyEvents(GameKeyEvents::Of(game));

  Press(Qt::Key_F9);
  EXPECT_EQ(onFakes.window.chatShows, 1);
  const std::pair<int, const char*> typed[] = {
      {Qt::Key_K, "k"}, {Qt::Key_W, "W"}, {Qt::Key_O, "o"}, {Qt::Key_P, "p"}};
  for (const auto& [key, text] : typed) Press(key, Qt::NoModifier, text);
  EXPECT_EQ(game.TypedText, "kWop");
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_TRUE(game.Cheated);
  EXPECT_EQ(game.Tanks[0].Armour, 4);
  EXPECT_EQ(game.TypedText, "");
  Press(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_TRUE(onFakes.window.closed);
  EXPECT_TRUE(onFakes.boxes.messages.empty());
}

}  // namespace
}  // namespace fortwar
