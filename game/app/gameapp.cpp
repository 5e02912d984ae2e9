#include "game/app/gameapp.h"

#include <SDL.h>

#include <QApplication>
#include <QFont>
#include <cstdio>

#include "game/app/dialogs/highscorerow.h"
#include "platform/dialogfont.h"

namespace fortwar {

GameApplication::GameApplication(std::optional<LobbySettings> lobby)
    : window_(std::make_unique<MainWindow>(input_, [this] { Close(); })),
      chat_(std::make_unique<TChatform>(
          session_, [this](const std::string& text) { game_.OnChatSend(text); })),
      surface_(pictures_, [this](const QImage& frame, const QRegion& changed) { window_->ShowFrame(frame, changed); }),
      dxTimer_([this] { game_.OnFrame(); }),
      timer1_(5000, [this] { game_.OnTimer1(); }),
      timer2_(1000, [this] { game_.OnTimer2(); }),
      boxes_([this] { input_.ClearKeys(); }, NameFitsHighScoreRow),
      shell_(pictures_, session_, std::move(lobby)),
      windowShell_(*window_, surface_, *chat_),
      game_(GamePlatform{surface_, sounds_, input_, session_, dxTimer_, timer1_, timer2_, settings_,
                         files_, boxes_, random_, shell_, windowShell_}) {
  dxTimer_.SetInterval(31);
  boxes_.SetParent(window_.get());
  boxes_.SetWindowOnTop(chat_.get());
  shell_.SetGame(game_);
  window_->SetOnFirstShow([this] { FirstShow(); });
  window_->SetKeyEvents(GameKeyEvents::Of(game_));
  session_.SetHandlers(
      {[this](const std::string& from, std::span<const std::uint8_t> packet) { game_.OnMessage(from, packet); },
       [this](const std::string& name, bool remote) { game_.OnPlayerJoined(name, remote); },
       [this](const std::string& name) { game_.OnPlayerLeft(name); }});
}

GameApplication::~GameApplication() = default;

int GameApplication::Run() {
  game_.OnCreate(QCoreApplication::applicationFilePath().toStdString());
  // Session events wait until start-up has taken the session.
  session_.StartDelivery();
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
  // Help needs no display, so it is answered before the GUI starts.
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all") {
      QCoreApplication help(argc, argv);
      const CommandLine options = ParseCommandLine(QCoreApplication::arguments());
      std::fputs(qPrintable(options.helpText), stdout);
      return 0;
    }
  }
  // SDL must leave Ctrl+C to Qt.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const QStringList lobbyArguments = TakeLobbyArguments(argc, argv);
  QApplication app(argc, argv);
  const CommandLine options = ParseCommandLine(QApplication::arguments() + lobbyArguments);
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "fortwar: %s\n", qPrintable(options.error));
    return 1;
  }
  QApplication::setApplicationName(ApplicationTitle);
  QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
  platform::InstallDialogFont();
  GameApplication game(options.lobby);
  return game.Run();
}

}  // namespace fortwar
