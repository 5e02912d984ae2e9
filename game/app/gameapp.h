#pragma once
// The game program: every platform service on Qt and SDL, the core on top of
// them, and the main window. main() only makes one and runs it.
#include <memory>

#include "game/app/boxes.h"
#include "game/app/chatwindow.h"
#include "game/app/filesystem.h"
#include "game/app/frametimer.h"
#include "game/app/inputdevice.h"
#include "game/app/mainwindow.h"
#include "game/app/picturelist.h"
#include "game/app/qtsurface.h"
#include "game/app/settingsstore.h"
#include "game/app/soundbank.h"
#include "game/app/startupshell.h"
#include "game/app/tcpsession.h"
#include "game/app/windowshell.h"
#include "game/app/windowtimer.h"
#include "game/core/game.h"
#include "game/core/random.h"

namespace fortwar {

class GameApplication {
public:
  // With `lobby` a network game opens with those settings instead of the wizard.
  explicit GameApplication(std::optional<LobbySettings> lobby = std::nullopt);
  ~GameApplication();
  // Start-up, then the event loop until the main window closes.
  int Run();
  // The game's state, for a look from outside (tests).
  const Game& State() const { return game_; }

private:
  void FirstShow();
  void Close();

  // Built in this order: each member comes after those it is built with.
  InputDevice input_;
  PictureList pictures_;
  std::unique_ptr<MainWindow> window_;
  net::TcpSession session_;
  std::unique_ptr<TChatform> chat_;  // hidden until needed, kept until the end
  QtSurface surface_;
  SdlSoundBank sounds_;
  QtFrameTimer dxTimer_;
  QtWindowTimer timer1_;
  QtWindowTimer timer2_;
  QSettingsStore settings_;
  QtFileSystem files_;
  QtBoxes boxes_;
  TRandom random_;
  StartupShell shell_;
  WindowShell windowShell_;
  Game game_;
};

// The program: the application, its title, the game, and the event loop.
int GameEntryPoint(int argc, char* argv[]);

}  // namespace fortwar
