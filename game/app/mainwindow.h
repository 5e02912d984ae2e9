#pragma once
// The game's main window: shows each flipped frame and hands keys and focus to
// the input device.
#include <QImage>
#include <QWidget>
#include <functional>

namespace fortwar {

class InputDevice;

class MainWindow final : public QWidget {
  Q_OBJECT
public:
  MainWindow(InputDevice& input, std::function<void()> onClose, QWidget* parent = nullptr);

  // Shows a finished back surface.
  void ShowFrame(const QImage& frame);
  // Runs once, at the first showing: the drawing surface starts then.
  void SetOnFirstShow(std::function<void()> handler) { onFirstShow_ = std::move(handler); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

private:
  InputDevice& input_;
  std::function<void()> onClose_;
  std::function<void()> onFirstShow_;
  QImage frame_;
};

}  // namespace fortwar
