#pragma once
// The game's main window: shows each flipped frame, and hands its keys to the
// input device and the game's key events.
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace fortwar {

class Game;
class InputDevice;

// The game's three key events, as the main window delivers them.
struct GameKeyEvents {
  std::function<void(std::uint16_t key, bool alt)> KeyDown;  // every press, repeats too
  std::function<void(std::uint16_t key)> KeyUp;              // real releases only
  std::function<void(char key)> KeyPress;                    // the typed character
  static GameKeyEvents Of(Game& game);
};

// Where a frame goes in a window of the given size: scaled by the largest
// factor that fits with its shape kept, and centred.
QRect ScaledFrameRect(QSize frame, QSize window);

class MainWindow final : public QWidget {
  Q_OBJECT
public:
  MainWindow(InputDevice& input, std::function<void()> onClose, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Shows a finished back surface that can differ from the frame shown before
  // it only in `changed`.
  void ShowFrame(const QImage& frame, const QRegion& changed);
  void ShowFrame(const QImage& frame) { ShowFrame(frame, QRegion(frame.rect())); }
  // Runs once, at the first showing: the drawing surface starts then.
  void SetOnFirstShow(std::function<void()> handler) { onFirstShow_ = std::move(handler); }
  void SetKeyEvents(GameKeyEvents events) { keys_ = std::move(events); }
  // Whether this window has the keyboard focus: the input states count only then.
  bool IsInFront() const;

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
  GameKeyEvents keys_;
  QImage frame_;
};

}  // namespace fortwar
