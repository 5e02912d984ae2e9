#include "game/app/dialogs/startupshell.h"

#include <QEventLoop>

#include "game/app/dialogs/connectionwizard.h"
#include "game/app/dialogs/settingsdialog.h"
#include "game/app/session/tcpsession.h"

namespace fortwar {

bool StartupShell::RunSettingsDialog() {
  if (!game_) return false;
  TPlayType dialog(*game_, pictures_);
  // The close box closes as Cancel: the settings still apply, but only OK can
  // ask for network play.
  const bool ok = dialog.exec() == QDialog::Accepted;
  return ok && dialog.MultiplayerChosen();
}

bool StartupShell::OpenSession() {
  if (ending_) return false;
  if (lobby_) return OpenLobbySession(session_, *lobby_, &joinWait_);
  ConnectionWizard wizard(session_);
  return wizard.exec() == QDialog::Accepted && session_.IsOpen();
}

void StartupShell::End() {
  ending_ = true;
  if (!joinWait_) return;
  session_.CancelJoin();
  joinWait_->quit();
}

bool OpenLobbySession(net::TcpSession& session, const LobbySettings& lobby, QPointer<QEventLoop>* wait) {
  if (lobby.role == LobbySettings::Role::Host) return session.Host(lobby.sessionName, lobby.playerName, lobby.port);
  // The join ends by itself: joined, refused, or the handshake's time is up.
  QEventLoop loop;
  net::JoinResult result = net::JoinResult::NoAnswer;
  bool finished = false;
  session.Join(QString::fromStdString(lobby.address.host), lobby.address.port, lobby.playerName,
               [&](net::JoinResult outcome) {
                 result = outcome;
                 finished = true;
                 loop.quit();
               });
  if (wait) *wait = &loop;
  if (!finished) loop.exec();
  return result == net::JoinResult::Joined;
}

}  // namespace fortwar
