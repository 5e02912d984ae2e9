#include "game/app/window/windowshell.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <stdexcept>
#include <string>

#include "game/app/dialogs/chatwindow.h"
#include "game/app/window/mainwindow.h"
#include "game/app/window/qtsurface.h"
#include "game/core/world.h"

namespace fortwar {

namespace {
constexpr int BitCounts[] = {8, 16, 24, 32};
}  // namespace

WindowShell::WindowShell(MainWindow& window, QtSurface& surface, TChatform& chat)
    : window_(window), surface_(surface), chat_(chat) {
  chat_.SetGameWindow(&window_);
}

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
}

void WindowShell::Close() { window_.close(); }

void WindowShell::ShowChat() {
  // Shown, raised or made active over an open box, the chat window, which stays
  // on top, would hide the box or take its keyboard. It comes once the box has
  // closed; the lines that asked for it go into the conversation meanwhile.
  if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); box != nullptr) {
    if (chatWaitsFor_ != box) {
      chatWaitsFor_ = box;
      QObject::connect(
          box, &QDialog::finished, &chat_,
          [this] {
            chatWaitsFor_ = nullptr;
            ShowChat();
          },
          Qt::SingleShotConnection);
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
