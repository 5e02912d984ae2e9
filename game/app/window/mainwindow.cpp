#include "game/app/window/mainwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "game/app/input/inputdevice.h"
#include "game/core/game.h"
#include "game/core/world.h"

namespace fortwar {

GameKeyEvents GameKeyEvents::Of(Game& game) {
  return {[&game](std::uint16_t key, bool alt) { game.OnKeyDown(key, alt); },
          [&game](std::uint16_t key) { game.OnKeyUp(key); },
          [&game](char key) { game.OnKeyPress(key); }};
}

QRect ScaledFrameRect(QSize frame, QSize window) {
  const QSize scaled = frame.scaled(window, Qt::KeepAspectRatio);
  const QPoint topLeft((window.width() - scaled.width()) / 2, (window.height() - scaled.height()) / 2);
  return QRect(topLeft, scaled);
}

MainWindow::MainWindow(InputDevice& input, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), input_(input), onClose_(std::move(onClose)) {
  setWindowTitle(ApplicationTitle);
  setFixedSize(FieldWidth, FieldHeight);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  input_.SetForegroundQuery([this] { return IsInFront(); });
}

// The input device may outlive the window; gone, it is never in front.
MainWindow::~MainWindow() { input_.SetForeground(false); }

bool MainWindow::IsInFront() const {
  // The window that has the keyboard focus, not the widget that Qt last saw
  // activated: switching to full screen makes a new native window under the
  // same QWindow, and Qt sends no activation for it.
  const QWindow* handle = windowHandle();
  return isVisible() && handle != nullptr && QGuiApplication::focusWindow() == handle;
}

void MainWindow::ShowFrame(const QImage& frame, const QRegion& changed) {
  const bool sameSize = !frame_.isNull() && frame_.size() == frame.size();
  frame_ = frame;
  // Unscaled, only what changed is painted again; the rest is on screen already.
  if (sameSize && size() == frame_.size())
    update(changed);
  else
    update();
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (frame_.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  if (size() != frame_.size()) {
    // Full screen: scaled with its shape kept; a screen of another shape has bars.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(ScaledFrameRect(frame_.size(), size()), frame_);
    return;
  }
  // The frame is opaque: copied, not blended, and only where it is exposed.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), frame_, r);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Taken before the game runs: its key handler may open a box.
  const int key = input_.KeyDown(*event);
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  const std::optional<char> typed = InputDevice::TypedCharacter(*event);
  if (key != 0 && keys_.KeyDown) keys_.KeyDown(static_cast<std::uint16_t>(key), alt);
  if (typed && keys_.KeyPress) keys_.KeyPress(*typed);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
  // X11 sends a release before each repeated press; the key is still held.
  if (event->isAutoRepeat()) return;
  const int key = input_.KeyUp(*event);
  if (key != 0 && keys_.KeyUp) keys_.KeyUp(static_cast<std::uint16_t>(key));
}

void MainWindow::focusOutEvent(QFocusEvent* event) {
  input_.ClearKeys();
  QWidget::focusOutEvent(event);
}

bool MainWindow::event(QEvent* event) {
  // Releases made while the window is behind another or hidden (as it is for a
  // moment while it switches to and from full screen) never reach it.
  if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide) {
    input_.ClearKeys();
  }
  return QWidget::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (onFirstShow_) std::exchange(onFirstShow_, nullptr)();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (onClose_) std::exchange(onClose_, nullptr)();
  event->accept();
}

}  // namespace fortwar
