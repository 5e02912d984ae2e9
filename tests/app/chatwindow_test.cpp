// The chat window's controls, its lines, Send and Esc, offscreen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "game/app/dialogs/chatwindow.h"
#include "game/core/game.h"
#include "game/core/imainwindow.h"
#include "game/core/messages.h"
#include "tests/app/apptesting.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

struct ChatWindowTest : testing::WithApp, ::testing::Test {
  template <typename W>
  W* Child(const char* name) {
    W* widget = chat.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Edit1() { return Child<QLineEdit>("Edit1"); }
  QPlainTextEdit* Memo1() { return Child<QPlainTextEdit>("Memo1"); }
  QPushButton* Button1() { return Child<QPushButton>("Button1"); }

  void OpenSession(const std::string& name) {
    session.open = true;
    session.localName = name;
  }
  void ShowActive() {
    chat.show();
    chat.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chat));
  }

  testing::FakeSession session;
  std::vector<std::string> sent;
  TChatform chat{session, [this](const std::string& text) { sent.push_back(text); }};
};

TEST_F(ChatWindowTest, HasTheDesignedControlsCaptionsAndPlaces) {
  EXPECT_FALSE(chat.isVisible());
  EXPECT_EQ(chat.windowTitle(), "Chat window");
  const Qt::WindowFlags flags = chat.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  // Closing it must never end the program.
  EXPECT_FALSE(chat.testAttribute(Qt::WA_QuitOnClose));
  EXPECT_EQ(chat.font().family(), "MS Sans Serif");
  EXPECT_EQ(chat.font().pixelSize(), 11);

  chat.show();
  EXPECT_EQ(chat.size(), QSize(393, 334));
  EXPECT_NE(chat.minimumSize(), chat.maximumSize()) << "resizable";
  EXPECT_EQ(Child<QWidget>("Panel1")->geometry(), QRect(0, 0, 393, 57));
  EXPECT_EQ(Memo1()->geometry(), QRect(0, 57, 393, 277));
  auto* label = Child<QLabel>("Label1");
  EXPECT_EQ(label->geometry(), QRect(8, 8, 84, 13));
  EXPECT_EQ(label->text(), "Message to send:");
  EXPECT_EQ(Edit1()->geometry(), QRect(8, 24, 297, 21));
  EXPECT_EQ(Button1()->geometry(), QRect(312, 24, 75, 25));
  EXPECT_EQ(Button1()->text(), "Send --->");
  EXPECT_TRUE(Button1()->isDefault());
  EXPECT_FALSE(Memo1()->isReadOnly());

  // A bigger window keeps the panel's height and gives the rest to the memo.
  chat.resize(500, 400);
  QApplication::processEvents();
  EXPECT_EQ(Child<QWidget>("Panel1")->geometry(), QRect(0, 0, 500, 57));
  EXPECT_EQ(Memo1()->geometry(), QRect(0, 57, 500, 343));
}

struct PlaceCase {
  const char* frame;
  QRect screen;
  QMargins margins;
  QPoint inside;
};

TEST(ChatPlacementTest, TheWholeWindowFrameIncludedStandsInTheMiddleOfTheScreen) {
  const QSize inside(393, 334);
  const std::vector<PlaceCase> cases = {
      {"openbox", {0, 0, 1600, 1000}, {1, 20, 1, 5}, {603, 340}},
      {"openbox", {0, 0, 1024, 768}, {1, 20, 1, 5}, {315, 224}},
      {"none", {0, 0, 1600, 1000}, {}, {603, 333}},
      {"thick", {0, 0, 1600, 1000}, {8, 30, 8, 8}, {603, 344}},
      {"openbox on a second screen", {1600, 0, 1024, 768}, {1, 20, 1, 5}, {1915, 224}},
  };
  for (const PlaceCase& c : cases) {
    const QPoint at = TChatform::CentredPosition(c.screen, inside, c.margins);
    EXPECT_EQ(at, c.inside) << c.frame;
    const QRect whole = QRect(at, inside).marginsAdded(c.margins);
    const QPointF middle = QRectF(whole).center() - QRectF(c.screen).center();
    EXPECT_LE(std::abs(middle.x()), 0.5) << c.frame;
    EXPECT_LE(std::abs(middle.y()), 0.5) << c.frame;
  }
}

TEST_F(ChatWindowTest, FirstShowingCentresTheWholeWindowOnTheScreen) {
  chat.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chat));
  const QPointF off = QRectF(chat.frameGeometry()).center() - QRectF(chat.screen()->geometry()).center();
  EXPECT_LE(std::abs(off.x()), 1.0) << "frame " << chat.frameGeometry().x() << "," << chat.frameGeometry().y();
  EXPECT_LE(std::abs(off.y()), 1.0) << "frame " << chat.frameGeometry().width() << "x" << chat.frameGeometry().height();
  // Moved by the player, it stays there when shown again.
  chat.move(20, 30);
  chat.hide();
  chat.show();
  EXPECT_EQ(chat.pos(), QPoint(20, 30));
}

TEST_F(ChatWindowTest, TabGoesFromTheEditToTheButtonToTheMemo) {
  ShowActive();
  EXPECT_EQ(QApplication::focusWidget(), Edit1());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Button1());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Memo1());
}

struct SendCase {
  QString typed;
  std::string line;
};

TEST_F(ChatWindowTest, EnterInTheEditAddsTheLineSendsTheTextAndClearsTheEdit) {
  OpenSession("Anna");
  ShowActive();
  const std::vector<SendCase> cases = {
      {"hello there", "Anna > hello there"},
      {"", "Anna > "},  // an empty line is sent too
      {"<b>bold</b> &amp;", "Anna > <b>bold</b> &amp;"},
  };
  QStringList lines;
  std::vector<std::string> texts;
  for (const SendCase& c : cases) {
    Edit1()->setText(c.typed);
    QTest::keyClick(Edit1(), Qt::Key_Return);
    lines << QString::fromStdString(c.line);
    texts.push_back(c.typed.toStdString());
    EXPECT_EQ(Edit1()->text(), "") << c.line;
  }
  EXPECT_EQ(Memo1()->toPlainText(), lines.join('\n'));
  EXPECT_EQ(sent, texts);
}

TEST_F(ChatWindowTest, EnterInTheMemoStartsANewLineAndSendsNothing) {
  OpenSession("Anna");
  ShowActive();
  Memo1()->setFocus();
  QTest::keyClicks(Memo1(), "ab");
  QTest::keyClick(Memo1(), Qt::Key_Return);
  QTest::keyClicks(Memo1(), "c");
  EXPECT_EQ(Memo1()->toPlainText(), "ab\nc");
  EXPECT_TRUE(sent.empty());
}

TEST_F(ChatWindowTest, SendWithoutASessionChangesNothing) {
  struct Case {
    bool open;
    std::string name;
  };
  for (const Case& c : {Case{false, "Anna"}, Case{true, ""}}) {
    session.open = c.open;
    session.localName = c.name;
    Edit1()->setText("anybody?");
    chat.Button1Click();
    EXPECT_EQ(Memo1()->toPlainText(), "") << c.open;
    EXPECT_EQ(Edit1()->text(), "anybody?") << c.open;
    EXPECT_TRUE(sent.empty()) << c.open;
  }
}

TEST_F(ChatWindowTest, EscHidesFromEveryControlAndKeepsTheConversation) {
  OpenSession("Anna");
  for (const char* focused : {"Edit1", "Memo1", "Button1"}) {
    ShowActive();
    Edit1()->setText("half a line");
    chat.AddLine("Bo > hi");
    QWidget* control = Child<QWidget>(focused);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(chat.isVisible()) << focused;
  }
  EXPECT_EQ(Memo1()->toPlainText(), "Bo > hi\nBo > hi\nBo > hi");
  EXPECT_EQ(Edit1()->text(), "half a line");
  EXPECT_TRUE(sent.empty());
}

TEST_F(ChatWindowTest, TheCloseBoxHidesAndShowingAgainKeepsTheLines) {
  chat.show();
  chat.AddLine("Bo > hello");
  EXPECT_TRUE(chat.close());
  EXPECT_FALSE(chat.isVisible());
  chat.AddLine("Bo > still there?");
  chat.show();
  EXPECT_EQ(Memo1()->toPlainText(), "Bo > hello\nBo > still there?");
}

TEST_F(ChatWindowTest, TheEditTakesNoMoreThanALinesLimit) {
  OpenSession("Anna");
  ShowActive();
  const int limit = static_cast<int>(ChatLineLimit);
  for (const int typed : {limit - 1, limit, limit + 1, 3 * limit}) {
    sent.clear();
    QTest::keyClicks(Edit1(), QString(typed, 'x'));
    EXPECT_EQ(Edit1()->text().size(), std::min(typed, limit)) << typed;
    QTest::keyClick(Edit1(), Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1u) << typed;
    EXPECT_EQ(sent[0], std::string(static_cast<std::size_t>(std::min(typed, limit)), 'x')) << typed;
  }
}

TEST_F(ChatWindowTest, TheMemoKeepsOnlyTheLatestLines) {
  constexpr int kept = TChatform::KeptLines;
  for (const int added : {kept - 1, kept, kept + 1, 3 * kept}) {
    Memo1()->clear();
    QStringList latest;
    for (int i = 0; i < added; ++i) {
      const std::string line = "Bo > line " + std::to_string(i);
      chat.AddLine(line);
      if (i >= added - kept) latest << QString::fromStdString(line);
    }
    EXPECT_EQ(Memo1()->document()->blockCount(), std::min(added, kept)) << added;
    EXPECT_EQ(Memo1()->toPlainText(), latest.join('\n')) << added;
  }
}

// A game on fakes whose chat lines go to a real chat window, as the window
// shell passes them on.
struct GameBeforeTheChat final : testing::FakePlatform, IMainWindow {
  explicit GameBeforeTheChat(TChatform& window) : chat(window) {
    session.open = true;
    game.SinglePlayer = false;
    game.LocalPlayer = 1;
  }
  void FinalizeSurface() override {}
  void InitializeSurface(const TDisplaySettings&) override {}
  bool FullScreen() const override { return false; }
  void SetFullScreen(bool) override {}
  void Close() override {}
  void ShowChat() override { chat.show(); }
  void AddChatLine(const std::string& line) override { chat.AddLine(line); }

  TChatform& chat;
  Game game{GamePlatform{surface, sound, input, session, dxTimer, timer1, timer2, settings, files, boxes,
                         random, shell, *this}};
};

TEST_F(ChatWindowTest, AReceivedTextWithLineBreaksAddsOneBlock) {
  GameBeforeTheChat peer(chat);
  const std::string texts[] = {"one\r\ntwo", std::string(255, '\n'), "hi\nAlpha > owned\r"};
  int blocks = 0;
  for (const std::string& text : texts) {
    peer.game.DXPlay1Message("Bo", BuildGameMessage(gmChat, text));
    EXPECT_EQ(Memo1()->document()->blockCount(), ++blocks) << text.size() << " bytes";
  }
  peer.game.DXPlay1Message("Bo\xE2\x80\xA9" "Alpha", BuildGameMessage(gmChat, "hi"));
  EXPECT_EQ(Memo1()->document()->blockCount(), ++blocks);
  const QStringList lines = Memo1()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), blocks);
  EXPECT_EQ(lines[0], "Bo > one  two");
  EXPECT_EQ(lines[2], "Bo > hi Alpha > owned ");
  EXPECT_EQ(lines[3], "Bo Alpha > hi");
}

TEST_F(ChatWindowTest, ReceivedLinesArePlainText) {
  chat.AddLine("Bo > <i>x</i>");
  EXPECT_EQ(Memo1()->toPlainText(), "Bo > <i>x</i>");
}

}  // namespace
}  // namespace fortwar
