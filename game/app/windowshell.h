#pragma once
// The main window as the core sees it: the drawing surface's switch between
// window and full screen, closing, and the chat window.
#include "game/core/mainwindow.h"

namespace fortwar {

class MainWindow;
class QtSurface;

class WindowShell final : public IMainWindow {
public:
  WindowShell(MainWindow& window, QtSurface& surface) : window_(window), surface_(surface) {}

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
  bool fullScreen_ = false;
};

}  // namespace fortwar
