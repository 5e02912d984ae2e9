#pragma once
// The game program: every platform service on Qt and SDL, the core on top of
// them, and the main window. main() only makes one and runs it.
#include <QTimer>
#include <memory>

#include "game/app/dialogs/boxes.h"
#include "game/app/dialogs/chatwindow.h"
#include "game/app/storage/filesystem.h"
#include "game/app/window/frametimer.h"
#include "game/app/input/inputdevice.h"
#include "game/app/window/mainwindow.h"
#include "game/app/window/picturelist.h"
#include "game/app/window/qtsurface.h"
#include "game/app/storage/settingsstore.h"
#include "game/app/sound/sdlsoundbank.h"
#include "game/app/dialogs/startupshell.h"
#include "game/app/session/tcpsession.h"
#include "game/app/window/windowshell.h"
#include "game/app/window/windowtimer.h"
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
  // Ends the game as closing its window does (a termination signal), once the
  // boxes and dialogs open now have returned; they are ended first.
  void End();

private:
  void FirstShow();
  void Close();
  void GoOnEnding();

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
  bool inMainLoop_ = false;
  bool ending_ = false;
  QTimer endingTimer_;
};

// The program: the application, its title, the game, and the event loop.
int GameEntryPoint(int argc, char* argv[]);

}  // namespace fortwar
