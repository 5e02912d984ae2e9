#pragma once
// The game's windows on a real X server, wired as the game wires them, and what
// the window manager reports about them. For tests run with
// tests/support/openbox-session on the xcb platform.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/dialogs/boxes.h"
#include "game/app/dialogs/chatwindow.h"
#include "game/app/input/inputdevice.h"
#include "game/app/window/mainwindow.h"
#include "game/app/window/picturelist.h"
#include "game/app/window/qtsurface.h"
#include "game/app/window/windowshell.h"
#include "tests/support/fakeplatform.h"

namespace fortwar::testing {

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
  bool FullScreen(std::uint32_t window) { return HasState(window, "_NET_WM_STATE_FULLSCREEN"); }
  bool Minimized(std::uint32_t window) { return HasState(window, "_NET_WM_STATE_HIDDEN"); }

private:
  bool HasState(std::uint32_t window, const char* state) {
    const std::vector<std::uint32_t> states = Values(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), Atom(state)) != states.end();
  }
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

// Counts a window's mappings, each seen as its exposure after it was unexposed.
// Mapped, a window is managed by the window manager again.
class MappingCount final : public QObject {
public:
  void Watch(QWindow& window) {
    exposed_ = window.isExposed();
    window.installEventFilter(this);
  }
  int Mappings() const { return mappings_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      const bool exposed = static_cast<QWindow*>(watched)->isExposed();
      if (exposed && !exposed_) ++mappings_;
      exposed_ = exposed;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool exposed_ = false;
  int mappings_ = 0;
};

// The main window, the chat window, the shell between them and the boxes.
struct GameWindows {
  static constexpr int SettleMs = 5000;
  // How long the window manager is given to show a fault that should not come.
  static constexpr int FaultMs = 1000;

  GameWindows() {
    boxes.SetParent(&window);
    boxes.SetWindowOnTop(&chat);
    session.open = true;
    session.localName = "Al";
  }

  // Shows the main window, in full screen or not, with the keyboard.
  void Start(bool fullScreen) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run it under tests/support/openbox-session";
    ASSERT_TRUE(report.Connected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.Managing(); }, SettleMs)) << "no window manager";
    if (fullScreen) {
      shell.SetFullScreen(true);
    } else {
      window.show();
      window.activateWindow();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Level(window) >= 0 && Active() == &window && FullScreenAsAsked(); },
                                SettleMs))
        << Account();
    mappings.Watch(*window.windowHandle());
  }

  // Alt+Enter: the switch unmaps the main window and maps it again. Qt writes
  // the new state on the window before the window manager has taken it.
  void SwitchFullScreen(bool fullScreen) {
    const int before = mappings.Mappings();
    shell.SetFullScreen(fullScreen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mappings.Mappings() > before; }, SettleMs)) << "not mapped again";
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
  // The window has the keyboard, as the window manager and Qt see it.
  bool HasKeyboard(const QWidget& widget) {
    return Active() == &widget && QGuiApplication::focusWindow() == widget.windowHandle();
  }
  // The box on top with the keyboard.
  bool InFront(const QDialog& box) { return OnTop(box) && HasKeyboard(box); }
  // The main window is in full screen exactly when the shell says so.
  bool FullScreenAsAsked() { return report.FullScreen(window.internalWinId()) == shell.FullScreen(); }

  // The condition comes within SettleMs and still holds FaultMs later.
  bool Settles(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, SettleMs) && !QTest::qWaitFor([&] { return !condition(); }, FaultMs);
  }

  // A click of the pointer into the main window, away from the chat window, as
  // the player clicks to play again.
  bool ClickIntoGame() {
    const QPoint at = window.mapToGlobal(QPoint(8, 8));
    return QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()),
                                         "click", "1"}) == 0;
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
    return account + "; active: " + name(report.Active()) +
           "; main full screen: " + (report.FullScreen(window.internalWinId()) ? "yes" : "no");
  }

  std::string Conversation() const {
    return chat.findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString();
  }
  QLineEdit& Edit1() const { return *chat.findChild<QLineEdit*>("Edit1"); }

  WindowManagerReport report;
  InputDevice input{false};
  MainWindow window{input, {}};
  PictureList pictures;
  QtSurface surface{pictures, [this](const QImage& frame, const QRegion& changed) { window.ShowFrame(frame, changed); }};
  FakeSession session;
  TChatform chat{session, {}};
  QtBoxes boxes;
  WindowShell shell{window, surface, chat};
  QDialog* box = nullptr;  // the box that is open, for the account
  MappingCount mappings;   // of the main window
};

}  // namespace fortwar::testing
