// The game's boxes against the chat window, which stays above the game: on a
// real X server, as the window manager stacks and focuses them. Run it with
// tests/support/openbox-session on the xcb platform.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/dialogs/boxes.h"
#include "game/app/dialogs/chatwindow.h"
#include "game/app/input/inputdevice.h"
#include "game/app/window/mainwindow.h"
#include "game/app/window/picturelist.h"
#include "game/app/window/qtsurface.h"
#include "game/app/window/windowshell.h"
#include "tests/support/casenames.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

// What the window manager reports on the root window, read on a connection of
// the test's own.
class WindowManagerReport {
public:
  WindowManagerReport() : connection_(xcb_connect(nullptr, &screenNumber_)) {
    if (!Connected()) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber_ && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem > 0) root_ = screens.data->root;
  }
  ~WindowManagerReport() { xcb_disconnect(connection_); }
  WindowManagerReport(const WindowManagerReport&) = delete;
  WindowManagerReport& operator=(const WindowManagerReport&) = delete;

  bool Connected() const { return xcb_connection_has_error(connection_) == 0; }
  bool Managing() { return !Values(root_, "_NET_SUPPORTING_WM_CHECK").empty(); }
  // The managed windows from bottom to top.
  std::vector<std::uint32_t> Stacking() { return Values(root_, "_NET_CLIENT_LIST_STACKING"); }
  // The window that has the keyboard.
  std::uint32_t Active() {
    const std::vector<std::uint32_t> active = Values(root_, "_NET_ACTIVE_WINDOW");
    return active.empty() ? std::uint32_t{XCB_WINDOW_NONE} : active.front();
  }
  bool FullScreen(std::uint32_t window) {
    const std::vector<std::uint32_t> states = Values(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), Atom("_NET_WM_STATE_FULLSCREEN")) != states.end();
  }

private:
  xcb_atom_t Atom(const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection_, 1, std::strlen(name), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  // A property of 32-bit values (windows, atoms); none when it is missing.
  std::vector<std::uint32_t> Values(xcb_window_t window, const char* property) {
    const xcb_atom_t name = Atom(property);
    if (name == XCB_ATOM_NONE || window == XCB_WINDOW_NONE) return {};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
    if (reply == nullptr || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
  }

  int screenNumber_ = 0;
  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

enum class Box { Message, Query };

struct StackingCase {
  std::string name;
  Box box;
  bool fullScreen;   // the main window is full screen
  bool chatShown;    // the chat window is up when the box opens
  bool lineArrives;  // a chat line comes in while the box is open
};

std::ostream& operator<<(std::ostream& out, const StackingCase& c) { return out << c.name; }

const std::vector<StackingCase> StackingCases = {
    {"a message over the chat", Box::Message, false, true, false},
    {"a query over the chat", Box::Query, false, true, false},
    {"a message over the chat in full screen", Box::Message, true, true, false},
    {"a query over the chat in full screen", Box::Query, true, true, false},
    {"a message without the chat", Box::Message, false, false, false},
    {"a query without the chat in full screen", Box::Query, true, false, false},
    {"a line comes while a message is over the chat", Box::Message, false, true, true},
    {"a line comes while a query is open without the chat", Box::Query, false, false, true},
    {"a line comes in full screen while a message is open without the chat", Box::Message, true, false, true},
};

// The real windows, wired as the game wires them.
struct BoxStackingTest : ::testing::TestWithParam<StackingCase> {
  static constexpr int SettleMs = 5000;
  // How long the window manager is given to show a fault that should not come.
  static constexpr int FaultMs = 1000;

  BoxStackingTest() {
    boxes.SetParent(&window);
    boxes.SetWindowOnTop(&chat);
    session.open = true;
    session.localName = "Al";
  }

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run it under tests/support/openbox-session";
    ASSERT_TRUE(report.Connected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.Managing(); }, SettleMs)) << "no window manager";
    // Full screen from the first showing: switching a shown window unmaps and
    // maps it again at once, and openbox, handling the unmapping late, may drop
    // the full-screen state that came with the mapping.
    if (GetParam().fullScreen) {
      shell.SetFullScreen(true);
    } else {
      window.show();
      window.activateWindow();
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return Level(window) >= 0 && Active() == &window &&
                 report.FullScreen(window.internalWinId()) == GetParam().fullScreen;
        },
        SettleMs))
        << Account();
  }

  // Where the window manager has the window, from 0 at the bottom; -1 when it
  // does not manage it (hidden windows are unmanaged).
  int Level(const QWidget& widget) {
    const std::vector<std::uint32_t> stacking = report.Stacking();
    const auto at = std::find(stacking.begin(), stacking.end(), widget.internalWinId());
    return at != stacking.end() ? static_cast<int>(at - stacking.begin()) : -1;
  }
  bool Above(const QWidget& upper, const QWidget& lower) {
    const int lowerLevel = Level(lower);
    return lowerLevel >= 0 && Level(upper) > lowerLevel;
  }
  bool OnTop(const QWidget& widget) {
    const std::vector<std::uint32_t> stacking = report.Stacking();
    return !stacking.empty() && stacking.back() == widget.internalWinId();
  }
  const QWidget* Active() {
    const std::uint32_t active = report.Active();
    for (const QWidget* widget : Known()) {
      if (widget->internalWinId() == active) return widget;
    }
    return nullptr;
  }
  // The box on top with the keyboard, as the window manager and Qt see it.
  bool InFront(const QDialog& box) {
    return OnTop(box) && Active() == &box && QGuiApplication::focusWindow() == box.windowHandle();
  }

  std::vector<const QWidget*> Known() const {
    std::vector<const QWidget*> known = {&window, &chat};
    if (box != nullptr) known.push_back(box);
    return known;
  }
  // The window manager's account, by the windows' names, for a failure.
  std::string Account() {
    auto name = [&](std::uint32_t id) -> std::string {
      if (id == window.internalWinId()) return "main";
      if (id == chat.internalWinId()) return "chat";
      if (box != nullptr && id == box->internalWinId()) return "box";
      return "other";
    };
    std::string account = "bottom to top:";
    for (const std::uint32_t id : report.Stacking()) account += " " + name(id);
    return account + "; active: " + name(report.Active());
  }

  std::string Conversation() const {
    return chat.findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString();
  }
  QLineEdit& Edit1() const { return *chat.findChild<QLineEdit*>("Edit1"); }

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

  WindowManagerReport report;
  InputDevice input{false};
  MainWindow window{input, {}};
  PictureList pictures;
  QtSurface surface{pictures, [this](const QImage& frame, const QRegion& changed) { window.ShowFrame(frame, changed); }};
  testing::FakeSession session;
  TChatform chat{session, {}};
  QtBoxes boxes;
  WindowShell shell{window, surface, chat};
  QDialog* box = nullptr;
};

TEST_P(BoxStackingTest, TheBoxIsInFrontWithTheKeyboardAndTheChatComesBackAfterIt) {
  const StackingCase& c = GetParam();
  if (c.chatShown) {
    shell.AddChatLine("Bo > hello");
    shell.ShowChat();
    QTest::keyClicks(&Edit1(), "half a li");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Above(chat, window) && Active() == &chat; }, SettleMs))
        << Account();
  }

  OpenBox(c.box, [&](QDialog& open) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return InFront(open); }, SettleMs)) << Account();
    EXPECT_TRUE(Above(open, window)) << Account();
    EXPECT_EQ(chat.isVisible(), c.chatShown);
    if (c.lineArrives) {
      shell.ShowChat();
      shell.AddChatLine("Bo > are you there?");
      EXPECT_FALSE(QTest::qWaitFor([&] { return !InFront(open); }, FaultMs)) << Account();
      EXPECT_EQ(chat.isVisible(), c.chatShown) << "a hidden chat waits for the box";
    }
  });

  const bool chatAfter = c.chatShown || c.lineArrives;
  if (chatAfter) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Above(chat, window) && Active() == &chat; }, SettleMs))
        << Account();
    if (c.chatShown) {
      EXPECT_NE(Conversation().find("Bo > hello"), std::string::npos) << Conversation();
      EXPECT_EQ(Edit1().text(), "half a li");
    }
    if (c.lineArrives) {
      EXPECT_NE(Conversation().find("Bo > are you there?"), std::string::npos) << Conversation();
    }
  } else {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Active() == &window; }, SettleMs)) << Account();
    EXPECT_FALSE(chat.isVisible());
    EXPECT_EQ(Level(chat), -1);
  }
  if (c.fullScreen) {
    EXPECT_TRUE(report.FullScreen(window.internalWinId())) << "still full screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxStackingTest, ::testing::ValuesIn(StackingCases),
                         casenames::Field<&StackingCase::name>());

}  // namespace
}  // namespace fortwar
