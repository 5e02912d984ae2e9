#include "game/app/mainwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "game/app/inputdevice.h"
#include "game/core/game.h"
#include "game/core/world.h"

namespace fortwar {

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

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (frame_.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  // Scaled with its aspect kept when the window is larger (full screen).
  const QSize size = frame_.size().scaled(this->size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  if (target != rect()) painter.fillRect(rect(), Qt::black);
  painter.drawImage(target, frame_);
}

void MainWindow::keyPressEvent(QKeyEvent* event) { input_.KeyDown(*event); }

void MainWindow::keyReleaseEvent(QKeyEvent* event) { input_.KeyUp(*event); }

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
