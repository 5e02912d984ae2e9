#pragma once
// The modal dialogs of the game's start-up: the settings dialog and the opening
// of the network session.
#include <QEventLoop>
#include <QPointer>
#include <optional>

#include "game/app/session/lobbyoptions.h"
#include "game/core/game.h"

namespace fortwar {

class PictureList;
namespace net {
class TcpSession;
}

class StartupShell final : public IStartupShell {
public:
  // With `lobby` the session opens with its settings instead of the wizard.
  StartupShell(PictureList& pictures, net::TcpSession& session, std::optional<LobbySettings> lobby = std::nullopt)
      : pictures_(pictures), session_(session), lobby_(std::move(lobby)) {}

  // The shell is part of the game's platform, so the game comes after it.
  void SetGame(Game& game) { game_ = &game; }

  bool RunSettingsDialog() override;
  bool OpenSession() override;

  // The game is ending: a join that waits stops waiting and counts as not
  // answered, and no session opens from here on.
  void End();

private:
  PictureList& pictures_;
  net::TcpSession& session_;
  std::optional<LobbySettings> lobby_;
  Game* game_ = nullptr;
  QPointer<QEventLoop> joinWait_;
  bool ending_ = false;
};

// Opens the session with a lobby's settings, waiting for a join to end; false
// when it could not be opened. While the join waits, `wait` (when given) holds
// its loop, whose quit() ends the wait.
bool OpenLobbySession(net::TcpSession& session, const LobbySettings& lobby,
                      QPointer<QEventLoop>* wait = nullptr);

}  // namespace fortwar
