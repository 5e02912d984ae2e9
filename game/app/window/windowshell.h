#pragma once
// The main window as the core sees it: the drawing surface's switch between
// window and full screen, closing, and the chat window.
#include <QByteArray>
#include <QPointer>
#include <functional>
#include <vector>

#include "game/core/imainwindow.h"

class QScreen;
class QWidget;

namespace fortwar {

class MainWindow;
class QtSurface;
class TChatform;

class WindowShell final : public IMainWindow {
public:
  // The display modes full screen may choose from on a screen.
  using DisplayModeSource = std::function<std::vector<TDisplayMode>(const QScreen* screen)>;

  WindowShell(MainWindow& window, QtSurface& surface, TChatform& chat);
  ~WindowShell();
  WindowShell(const WindowShell&) = delete;
  WindowShell& operator=(const WindowShell&) = delete;

  // The screen's own mode, and 640 × 480 at every bit count: the frame is scaled
  // onto the screen, which stands in for switching the display to that mode.
  static std::vector<TDisplayMode> DisplayModesOf(const QScreen* screen);
  // Tests offer other modes (none at all, to see the switch fail).
  void SetDisplayModeSource(DisplayModeSource source) { displayModes_ = std::move(source); }

  void FinalizeSurface() override;
  void InitializeSurface(const TDisplaySettings& display) override;
  bool FullScreen() const override { return fullScreen_; }
  void SetFullScreen(bool fullScreen) override;
  void Close() override;
  void ShowChat() override;
  void AddChatLine(const std::string& line) override;

private:
  MainWindow& window_;
  QtSurface& surface_;
  TChatform& chat_;
  DisplayModeSource displayModes_ = DisplayModesOf;
  bool fullScreen_ = false;
  QByteArray placement_;  // the window's place before it went full screen
  QPointer<QWidget> chatWaitsFor_;  // the open box the chat window shows after
  QPointer<QObject> mappedAgain_;   // what the switch does once the window is mapped again
};

}  // namespace fortwar
