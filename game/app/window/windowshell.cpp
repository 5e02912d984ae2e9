#include "game/app/window/windowshell.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/app/dialogs/chatwindow.h"
#include "game/app/window/mainwindow.h"
#include "game/app/window/qtsurface.h"
#include "game/app/window/windowmanager.h"
#include "game/core/world.h"

namespace fortwar {

namespace {
constexpr int BitCounts[] = {8, 16, 24, 32};

// Runs an action once a box is gone, however it goes: hidden (closed, finished
// or only hidden) or deleted. The action comes after the box's own handling of
// its going, such as the keyboard's return to the window that had it.
class AfterBox final : public QObject {
public:
  AfterBox(QWidget& box, QObject& context, std::function<void()> action)
      : QObject(&context), action_(std::move(action)) {
    box.installEventFilter(this);
    connect(&box, &QObject::destroyed, this, &AfterBox::Gone);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      watched->removeEventFilter(this);
      Gone();
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void Gone() {
    if (!action_) return;
    QTimer::singleShot(0, parent(), std::exchange(action_, nullptr));
    deleteLater();
  }

  std::function<void()> action_;
};

bool OtherBoxOpen(const QWidget& box) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.cbegin(), windows.cend(), [&box](const QWidget* window) {
    return window != &box && window->isVisible() && window->isModal();
  });
}

// Runs an action once, when a window that was just unmapped is mapped again and
// the window manager has it anew.
class WhenMappedAgain final : public QObject {
public:
  WhenMappedAgain(QWindow& window, std::function<void()> action) : QObject(&window), action_(std::move(action)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched == parent()) {
      // An exposure from before the unmapping may still come first.
      const bool exposed = static_cast<QWindow*>(watched)->isExposed();
      if (!exposed) {
        unmapped_ = true;
      } else if (unmapped_) {
        watched->removeEventFilter(this);
        std::exchange(action_, nullptr)();
        deleteLater();
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> action_;
  bool unmapped_ = false;
};
}  // namespace

WindowShell::WindowShell(MainWindow& window, QtSurface& surface, TChatform& chat)
    : window_(window), surface_(surface), chat_(chat) {
  chat_.SetGameWindow(&window_);
}

WindowShell::~WindowShell() { delete mappedAgain_; }

std::vector<TDisplayMode> WindowShell::DisplayModesOf(const QScreen* screen) {
  std::vector<TDisplayMode> modes;
  if (screen != nullptr) {
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    modes.push_back({pixels.width(), pixels.height(), screen->depth()});
  }
  for (const int bits : BitCounts) modes.push_back({FieldWidth, FieldHeight, bits});
  return modes;
}

void WindowShell::FinalizeSurface() { surface_.Finalize(); }

void WindowShell::InitializeSurface(const TDisplaySettings& display) {
  if (fullScreen_) {
    const std::vector<TDisplayMode> modes = displayModes_ ? displayModes_(window_.screen())
                                                          : std::vector<TDisplayMode>{};
    if (!ChooseDisplayMode(display, modes)) {
      throw std::runtime_error("No display mode fits the display settings (640 x 480 at " +
                               std::to_string(display.BitCount) + " bits)");
    }
  }
  surface_.Initialize();
}

void WindowShell::SetFullScreen(bool fullScreen) {
  if (fullScreen == fullScreen_) return;
  fullScreen_ = fullScreen;
  if (fullScreen) {
    placement_ = window_.saveGeometry();
    // Taken first: a new native window could land on another screen.
    QScreen* own = window_.screen();
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Changing the flags hides the window; showing it full screen brings it back.
    window_.setWindowFlag(Qt::FramelessWindowHint, true);
    window_.setCursor(Qt::BlankCursor);
    if (own != nullptr) {
      window_.setScreen(own);
      window_.setGeometry(own->geometry());
    }
    window_.showFullScreen();
  } else {
    window_.setWindowFlag(Qt::FramelessWindowHint, false);
    window_.unsetCursor();
    window_.showNormal();
    window_.setFixedSize(FieldWidth, FieldHeight);
    window_.restoreGeometry(placement_);
  }
  window_.activateWindow();
  // Mapped anew, the window is a new one to the window manager: it no longer
  // knows that the chat window belongs to it, and it may have cleared the
  // full-screen state that Qt set if it handled the unmapping late. Both are
  // told again once the window is mapped.
  delete mappedAgain_;
  mappedAgain_ = new WhenMappedAgain(*window_.windowHandle(), [this] {
    AskForFullScreen(*window_.windowHandle(), fullScreen_);
    if (chat_.isVisible() && chat_.windowHandle() != nullptr) RenewTransientLink(*chat_.windowHandle());
  });
}

void WindowShell::Close() { window_.close(); }

void WindowShell::ShowChat() {
  // Shown, raised or made active over an open box, the chat window, which stays
  // on top, would hide the box or take its keyboard. It comes once the box has
  // closed; the lines that asked for it go into the conversation meanwhile.
  if (QWidget* box = QApplication::activeModalWidget(); box != nullptr) {
    if (chatWaitsFor_ != box) {
      chatWaitsFor_ = box;
      new AfterBox(*box, chat_, [this] {
        chatWaitsFor_ = nullptr;
        ShowChat();
      });
      // The chat window takes the keyboard once this box is gone, unless a box
      // it was opened over is still open then.
      if (!OtherBoxOpen(*box)) KeyboardGoesOnAfter(*box);
    }
    return;
  }
  // Every received line asks for this. Once the window is in front, asking
  // again costs a round trip to the window system per line and changes nothing.
  if (chat_.isVisible() && chat_.isActiveWindow()) return;
  chat_.show();
  chat_.raise();
  chat_.activateWindow();
}

void WindowShell::AddChatLine(const std::string& line) { chat_.AddLine(line); }

}  // namespace fortwar
