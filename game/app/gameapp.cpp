#include "game/app/gameapp.h"

#include <SDL.h>

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QThread>
#include <cstdio>

#include "game/app/dialogs/highscorerow.h"
#include "game/app/terminationsignals.h"
#include "platform/dialogfont.h"

namespace fortwar {

namespace {
// How often an ending looks whether the game's code is back from its boxes.
constexpr int EndingCheckMs = 10;
}  // namespace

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
  endingTimer_.setInterval(EndingCheckMs);
  QObject::connect(&endingTimer_, &QTimer::timeout, [this] { GoOnEnding(); });
}

GameApplication::~GameApplication() = default;

int GameApplication::Run() {
  game_.OnCreate(QCoreApplication::applicationFilePath().toStdString());
  if (ending_) {
    // Ended during start-up, whose dialogs have closed: the window never shows,
    // but the game closes as it would.
    endingTimer_.stop();
    game_.OnClose();
    return 0;
  }
  // Session events wait until start-up has taken the session.
  session_.StartDelivery();
  window_->show();
  window_->activateWindow();
  inMainLoop_ = true;
  return QApplication::exec();
}

void GameApplication::End() {
  if (ending_) return;
  ending_ = true;
  boxes_.End();
  shell_.End();
  GoOnEnding();
  endingTimer_.start();
}

void GameApplication::GoOnEnding() {
  // The settings dialog closes as its close box closes it, the wizard as
  // Cancel, and so does a box of theirs.
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  // The window closes from the main loop, once the game's code behind every box
  // has run to its end: what it did there (a name entered in the high-score
  // list) is then stored with the rest.
  if (!inMainLoop_ || QThread::currentThread()->loopLevel() > 1) return;
  endingTimer_.stop();
  window_->close();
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
  // SDL must leave Ctrl+C and the other termination signals to the game.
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
  const TerminationSignals terminationSignals([&game] { game.End(); });
  return game.Run();
}

}  // namespace fortwar
