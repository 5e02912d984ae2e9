#include "game/app/gameapp.h"

#include <SDL.h>

#include <QApplication>
#include <QFont>

#include "platform/dialogfont.h"

namespace fortwar {

GameApplication::GameApplication()
    : window_(std::make_unique<MainWindow>(input_, [this] { Close(); })),
      chat_(std::make_unique<TChatform>(
          session_, [this](const std::string& text) { game_.OnChatSend(text); })),
      surface_(pictures_, [this](const QImage& frame) { window_->ShowFrame(frame); }),
      dxTimer_([this] { game_.OnFrame(); }),
      timer1_(5000, [this] { game_.OnTimer1(); }),
      timer2_(1000, [this] { game_.OnTimer2(); }),
      boxes_([this] { input_.ClearKeys(); }),
      shell_(pictures_),
      windowShell_(*window_, surface_, *chat_),
      game_(GamePlatform{surface_, sounds_, input_, session_, dxTimer_, timer1_, timer2_, settings_,
                         files_, boxes_, random_, shell_, windowShell_}) {
  dxTimer_.SetInterval(31);
  boxes_.SetParent(window_.get());
  shell_.SetGame(game_);
  window_->SetOnFirstShow([this] { FirstShow(); });
  window_->SetKeyEvents(GameKeyEvents::Of(game_));
}

GameApplication::~GameApplication() = default;

int GameApplication::Run() {
  game_.OnCreate(QCoreApplication::applicationFilePath().toStdString());
  window_->show();
  window_->activateWindow();
  return QApplication::exec();
}

void GameApplication::FirstShow() {
  surface_.Initialize();
  game_.OnSurfaceInitialized();
}

void GameApplication::Close() {
  timer1_.SetEnabled(false);
  timer2_.SetEnabled(false);
  game_.OnClose();
  surface_.Finalize();
  game_.OnSurfaceFinalized();
}

int GameEntryPoint(int argc, char* argv[]) {
  // SDL must leave Ctrl+C to Qt.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);
  QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
  platform::InstallDialogFont();
  GameApplication game;
  return game.Run();
}

}  // namespace fortwar
