#include "game/app/mainwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cstring>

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

namespace {

// The bands of rows in which two frames of one size differ, each narrowed to
// the columns that differ in it.
QRegion ChangedPixels(const QImage& before, const QImage& after) {
  if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
    return QRegion(after.rect());
  QRegion changed;
  const int width = after.width();
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  QRect band;
  for (int y = 0; y < after.height(); ++y) {
    const auto* a = reinterpret_cast<const quint32*>(before.constScanLine(y));
    const auto* b = reinterpret_cast<const quint32*>(after.constScanLine(y));
    if (std::memcmp(a, b, rowBytes) == 0) {
      // A few equal rows do not end a band: fewer, larger rectangles.
      if (!band.isNull() && y - band.bottom() > 8) {
        changed += band;
        band = QRect();
      }
      continue;
    }
    int left = 0, right = width - 1;
    while (a[left] == b[left]) ++left;
    while (a[right] == b[right]) --right;
    band = band.isNull() ? QRect(left, y, right - left + 1, 1) : band.united(QRect(left, y, right - left + 1, 1));
  }
  if (!band.isNull()) changed += band;
  return changed;
}

}  // namespace

void MainWindow::ShowFrame(const QImage& frame) {
  // Only what changed since the last frame is painted and sent to the screen.
  const QRegion changed = frame_.isNull() ? QRegion(frame.rect()) : ChangedPixels(frame_, frame);
  frame_ = frame;
  if (ScaledFrameRect(frame_.size(), size()) != rect())
    update();
  else if (!changed.isEmpty())
    update(changed);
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
  // The frame is opaque: copied, not blended, and only where it is needed.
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
