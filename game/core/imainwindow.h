#pragma once
// The main window as the core sees it: its drawing surface's display (window or
// full screen), the chat window it owns, and closing it.
#include <string>

#include "game/core/displaymode.h"

namespace fortwar {

class IMainWindow {
public:
  // Finalising and initialising the drawing surface raise no event here: the
  // core runs DXDrawFinalize and DXDrawInitialize itself around them.
  virtual void FinalizeSurface() = 0;
  // Raises an error when no display mode fits the settings (full screen only).
  virtual void InitializeSurface(const TDisplaySettings& display) = 0;
  virtual bool FullScreen() const = 0;
  // Into full screen: the window placement is stored, the border goes and the
  // pointer is hidden; out of it: all three come back.
  virtual void SetFullScreen(bool fullScreen) = 0;
  // Closes the main window, which ends the program after FormClose.
  virtual void Close() = 0;

  // The chat window: shown and brought to the front; a line added at its end.
  virtual void ShowChat() = 0;
  virtual void AddChatLine(const std::string& line) = 0;

protected:
  ~IMainWindow() = default;
};

}  // namespace fortwar
