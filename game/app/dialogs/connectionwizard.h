#pragma once
// The connection wizard of "Multiplayer mode": the service provider, create a
// new game or join one, the session and player names, the port, and for
// joining the sessions found at an address and on the local network. A
// refusal is shown here with its reason; Cancel and any other failure close
// the wizard, and the game stays single-player.
#include <QDialog>
#include <QHash>
#include <QTimer>

#include "game/app/session/sessionfinder.h"
#include "game/app/session/tcpsession.h"

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace fortwar {

class ConnectionWizard final : public QDialog {
  Q_OBJECT

public:
  struct Options {
    bool broadcast = true;      // also search the local networks
    int searchIntervalMs = 1000;  // the list is refreshed this often while joining
  };

  ConnectionWizard(net::TcpSession& session, Options options, QWidget* parent = nullptr);
  explicit ConnectionWizard(net::TcpSession& session, QWidget* parent = nullptr)
      : ConnectionWizard(session, Options{}, parent) {}

  // What the user is told when a join was refused, by reason.
  static QString RefusalText(net::JoinResult result, const QString& sessionName);

  void reject() override;

private:
  void BuildControls();
  void UpdateControls();
  void ModeChanged();
  void RestartSearch();
  void SearchRound();
  void Found(const net::FoundSession& session);
  void Proceed();
  void CreateGame();
  void JoinGame();
  void JoinFinished(net::JoinResult result, const QString& sessionName);
  std::string PlayerName() const;

  net::TcpSession& session_;
  Options options_;
  net::SessionFinder finder_;
  QTimer searchTimer_;
  struct Entry {
    QTreeWidgetItem* item = nullptr;
    net::FoundSession session;
    int round = 0;  // the search round that last heard of it
  };
  QHash<QString, Entry> found_;  // by FoundSession::Key, also the item's data
  const Entry* Selected() const;
  int round_ = 0;
  bool joining_ = false;

  QListWidget* providers_ = nullptr;
  QRadioButton* create_ = nullptr;
  QRadioButton* join_ = nullptr;
  QLineEdit* playerName_ = nullptr;
  QSpinBox* port_ = nullptr;
  QGroupBox* createGroup_ = nullptr;
  QLineEdit* sessionName_ = nullptr;
  QGroupBox* joinGroup_ = nullptr;
  QLineEdit* address_ = nullptr;
  QTreeWidget* sessionList_ = nullptr;
  QLabel* status_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace fortwar
