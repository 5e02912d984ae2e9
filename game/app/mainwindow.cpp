#include "game/app/mainwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "game/app/inputdevice.h"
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
}

void MainWindow::ShowFrame(const QImage& frame) {
  frame_ = frame;
  update();
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (frame_.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  const QRect target = ScaledFrameRect(frame_.size(), size());
  if (target != rect()) {
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(target, frame_);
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
  // The input states are empty whenever the main window is not in front.
  if (event->type() == QEvent::WindowActivate) input_.SetForeground(true);
  if (event->type() == QEvent::WindowDeactivate) input_.SetForeground(false);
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
