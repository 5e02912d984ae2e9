// The game's boxes against the chat window, which stays above the game: on a
// real X server, as the window manager stacks and focuses them. Run it with
// tests/support/openbox-session on the xcb platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/gamewindows.h"
#include "tests/support/casenames.h"

namespace fortwar {
namespace {

enum class Box { Message, Query };

// Where the player is when the box opens.
enum class Player {
  Typing,   // in the chat window
  Playing,  // in the game, the chat window shown or not
  Away,     // the game's window is minimized
};

struct StackingCase {
  std::string name;
  Box box;
  bool fullScreen;   // the main window is full screen
  bool chatShown;    // the chat window is up when the box opens
  Player player;
  bool lineArrives;  // a chat line comes in while the box is open
};

std::ostream& operator<<(std::ostream& out, const StackingCase& c) { return out << c.name; }

const std::vector<StackingCase> StackingCases = {
    {"a message over the chat", Box::Message, false, true, Player::Typing, false},
    {"a query over the chat", Box::Query, false, true, Player::Typing, false},
    {"a message over the chat in full screen", Box::Message, true, true, Player::Typing, false},
    {"a query over the chat in full screen", Box::Query, true, true, Player::Typing, false},
    {"a message without the chat", Box::Message, false, false, Player::Playing, false},
    {"a query without the chat in full screen", Box::Query, true, false, Player::Playing, false},
    {"a line comes while a message is over the chat", Box::Message, false, true, Player::Typing, true},
    {"a line comes while a query is open without the chat", Box::Query, false, false, Player::Playing, true},
    {"a line comes in full screen while a message is open without the chat", Box::Message, true, false,
     Player::Playing, true},
    {"a message while playing beside the chat", Box::Message, false, true, Player::Playing, false},
    {"a query while playing beside the chat", Box::Query, false, true, Player::Playing, false},
    {"a message while playing beside the chat in full screen", Box::Message, true, true, Player::Playing, false},
    {"a query while playing beside the chat in full screen", Box::Query, true, true, Player::Playing, false},
    {"a line comes while a message is open during play beside the chat", Box::Message, false, true,
     Player::Playing, true},
    {"a line comes in full screen while a query is open during play beside the chat", Box::Query, true, true,
     Player::Playing, true},
    {"a message while the game is minimized", Box::Message, false, false, Player::Away, false},
    {"a query while the game is minimized beside the chat", Box::Query, false, true, Player::Away, false},
};

struct BoxStackingTest : testing::GameWindows, ::testing::TestWithParam<StackingCase> {
  void SetUp() override { Start(GetParam().fullScreen); }

  // Opens the case's box and runs `whileOpen` once it is up, then closes it.
  void OpenBox(Box kind, const std::function<void(QDialog&)>& whileOpen) {
    QTimer::singleShot(0, [&] {
      box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        ADD_FAILURE() << "no box open";
        return;
      }
      whileOpen(*box);
      box->accept();
      box = nullptr;
    });
    if (kind == Box::Message) {
      boxes.ShowMessage("Bo is ready!", "Tankfort", TBoxIcon::None);
    } else {
      std::string name;
      boxes.InputQuery("You have made it to the Highscore list!", "Please enter Your name:", name);
    }
  }
};

TEST_P(BoxStackingTest, TheBoxIsInFrontAndTheKeyboardGoesBackAfterIt) {
  const StackingCase& c = GetParam();
  if (c.chatShown) {
    shell.AddChatLine("Bo > hello");
    shell.ShowChat();
    QTest::keyClicks(&Edit1(), "half a li");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Above(chat, window) && HasKeyboard(chat); }, SettleMs))
        << Account();
  }
  if (c.player == Player::Playing && c.chatShown) {
    ASSERT_TRUE(ClickIntoGame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return HasKeyboard(window); }, SettleMs)) << Account();
  }
  if (c.player == Player::Away) {
    window.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.Minimized(window.internalWinId()); }, SettleMs))
        << Account();
  }

  OpenBox(c.box, [&](QDialog& open) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return InFront(open); }, SettleMs)) << Account();
    if (c.player != Player::Away) {
      EXPECT_TRUE(Above(open, window)) << Account();
    }
    EXPECT_EQ(chat.isVisible(), c.chatShown);
    if (c.lineArrives) {
      shell.ShowChat();
      shell.AddChatLine("Bo > are you there?");
      EXPECT_FALSE(QTest::qWaitFor([&] { return !InFront(open); }, FaultMs)) << Account();
      EXPECT_EQ(chat.isVisible(), c.chatShown) << "a hidden chat waits for the box";
    }
  });

  if (c.player == Player::Away) {
    // Nobody had the keyboard to get it back; the box came and went.
    EXPECT_EQ(chat.isVisible(), c.chatShown);
    return;
  }
  const bool chatAfter = c.chatShown || c.lineArrives;
  const bool chatActive = c.player == Player::Typing || c.lineArrives;
  const QWidget& keyboard = chatActive ? static_cast<const QWidget&>(chat) : window;
  EXPECT_TRUE(Settles([&] { return HasKeyboard(keyboard) && (!chatAfter || Above(chat, window)); }))
      << Account();
  EXPECT_EQ(chat.isVisible(), chatAfter);
  if (!chatAfter) {
    EXPECT_EQ(Level(chat), -1);
  }
  if (c.chatShown) {
    EXPECT_NE(Conversation().find("Bo > hello"), std::string::npos) << Conversation();
    EXPECT_EQ(Edit1().text(), "half a li");
  }
  if (c.lineArrives) {
    EXPECT_NE(Conversation().find("Bo > are you there?"), std::string::npos) << Conversation();
  }
  EXPECT_EQ(report.FullScreen(window.internalWinId()), c.fullScreen) << "still full screen, or still not";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxStackingTest, ::testing::ValuesIn(StackingCases),
                         casenames::Field<&StackingCase::name>());

// How a box that the chat window waits for goes away.
enum class Going { Accepted, Hidden, Deleted };

struct GoingCase {
  std::string name;
  Going going;
  bool chatShown;
};

std::ostream& operator<<(std::ostream& out, const GoingCase& c) { return out << c.name; }

const std::vector<GoingCase> GoingCases = {
    {"closed", Going::Accepted, false},
    {"hidden", Going::Hidden, false},
    {"deleted", Going::Deleted, false},
    {"hidden over the chat", Going::Hidden, true},
    {"deleted over the chat", Going::Deleted, true},
};

struct ChatAfterBoxTest : testing::GameWindows, ::testing::TestWithParam<GoingCase> {
  void SetUp() override { Start(false); }
};

TEST_P(ChatAfterBoxTest, ALineDuringABoxShowsTheChatOnceTheBoxIsGone) {
  const GoingCase& c = GetParam();
  if (c.chatShown) {
    shell.ShowChat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return HasKeyboard(chat); }, SettleMs)) << Account();
    ASSERT_TRUE(ClickIntoGame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return HasKeyboard(window); }, SettleMs)) << Account();
  }
  // Any modal dialog of the program, not only the game's boxes, above the
  // window on top as the boxes are.
  auto* dialog = new QDialog(chat.isVisible() ? static_cast<QWidget*>(&chat) : &window);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  QTimer::singleShot(0, [&] {
    box = dialog;
    EXPECT_TRUE(QTest::qWaitFor([&] { return InFront(*dialog); }, SettleMs)) << Account();
    shell.ShowChat();
    shell.AddChatLine("Bo > are you there?");
    EXPECT_FALSE(QTest::qWaitFor([&] { return !InFront(*dialog); }, FaultMs)) << Account();
    box = nullptr;
    switch (c.going) {
      case Going::Accepted: dialog->accept(); break;
      case Going::Hidden: dialog->hide(); break;
      case Going::Deleted: delete dialog; break;
    }
  });
  dialog->exec();
  if (c.going != Going::Deleted) delete dialog;

  EXPECT_TRUE(Settles([&] { return HasKeyboard(chat) && Above(chat, window); })) << Account();
  EXPECT_NE(Conversation().find("Bo > are you there?"), std::string::npos) << Conversation();
}

INSTANTIATE_TEST_SUITE_P(Cases, ChatAfterBoxTest, ::testing::ValuesIn(GoingCases),
                         casenames::Field<&GoingCase::name>());

}  // namespace
}  // namespace fortwar
