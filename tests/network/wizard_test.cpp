// The connection wizard: create, join from the sessions found, a refusal shown
// with its reason, Cancel; and the start-up's opening of the session.
#include "game/app/dialogs/connectionwizard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>

#include "game/app/window/picturelist.h"
#include "game/app/dialogs/startupshell.h"
#include "tests/network/sessionharness.h"

namespace fortwar {
namespace {

using net::testing::FreePort;
using net::testing::HostOnFreePort;
using net::testing::JoinAt;
using net::testing::RecordedSession;
using net::testing::WaitFor;

// The wizard as a user meets it, found by its controls' names.
struct WizardDriver {
  explicit WizardDriver(net::TcpSession& session, int searchIntervalMs = 100)
      : wizard(session, ConnectionWizard::Options{.broadcast = false, .searchIntervalMs = searchIntervalMs}) {
    wizard.show();
  }
  template <typename T>
  T* Find(const char* name) {
    T* widget = wizard.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QPushButton* Ok() { return wizard.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }
  QPushButton* Cancel() { return wizard.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel); }
  QTreeWidget* Sessions() { return Find<QTreeWidget>("Sessions"); }
  QString Status() { return Find<QLabel>("Status")->text(); }

  void JoinMode(quint16 port, const QString& player) {
    Find<QRadioButton>("JoinGame")->setChecked(true);
    Find<QLineEdit>("PlayerName")->setText(player);
    Find<QSpinBox>("Port")->setValue(port);
  }
  // Waits for the one session expected and selects it.
  QTreeWidgetItem* SelectFound() {
    if (!WaitFor([&] { return Sessions()->topLevelItemCount() == 1; })) return nullptr;
    QTreeWidgetItem* item = Sessions()->topLevelItem(0);
    Sessions()->setCurrentItem(item);
    return item;
  }
  std::optional<int> Finished() { return wizard.isVisible() ? std::nullopt : std::optional(wizard.result()); }

  ConnectionWizard wizard;
};

TEST(ConnectionWizard, OffersTheOneProviderAndCreatesANamedSessionAtThePort) {
  net::TcpSession session(net::testing::ShortTimeouts());
  WizardDriver ui(session);
  auto* providers = ui.Find<QListWidget>("ServiceProviders");
  ASSERT_EQ(providers->count(), 1);
  EXPECT_EQ(providers->item(0)->text(), "TCP/IP");
  EXPECT_EQ(ui.Find<QSpinBox>("Port")->value(), net::DefaultPort);
  EXPECT_TRUE(ui.Find<QRadioButton>("CreateGame")->isChecked());

  EXPECT_FALSE(ui.Ok()->isEnabled());
  ui.Find<QLineEdit>("PlayerName")->setText("Hosta");
  EXPECT_FALSE(ui.Ok()->isEnabled()) << "a session needs a name";
  ui.Find<QLineEdit>("SessionName")->setText("Duel");
  const quint16 port = FreePort();
  ui.Find<QSpinBox>("Port")->setValue(port);
  ASSERT_TRUE(ui.Ok()->isEnabled());
  ui.Ok()->click();

  EXPECT_EQ(ui.Finished(), QDialog::Accepted);
  EXPECT_TRUE(session.IsHost());
  EXPECT_EQ(session.Port(), port);
  EXPECT_EQ(session.LocalPlayerName(), "Hosta");
  RecordedSession joiner;
  ASSERT_EQ(JoinAt(joiner, port), net::JoinResult::Joined);
  EXPECT_EQ(joiner->SessionName(), "Duel");
}

TEST(ConnectionWizard, ListsTheSessionsFoundAndJoinsTheChosenOne) {
  RecordedSession host;
  ASSERT_TRUE(HostOnFreePort(host, "Friday fight"));
  net::TcpSession session(net::testing::ShortTimeouts());
  WizardDriver ui(session, 25);
  ui.JoinMode(host->Port(), "Joe");
  EXPECT_EQ(ui.Find<QLineEdit>("Address")->text(), "127.0.0.1");
  QTreeWidgetItem* item = ui.SelectFound();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(0), "Friday fight");
  EXPECT_EQ(item->text(1), "Open");
  QTest::qWait(90);  // a few more rounds of answers: still one entry
  EXPECT_EQ(ui.Sessions()->topLevelItemCount(), 1);
  ASSERT_TRUE(ui.Ok()->isEnabled());
  EXPECT_EQ(ui.Ok()->text(), "Join");
  ui.Ok()->click();

  ASSERT_TRUE(WaitFor([&] { return ui.Finished().has_value(); }));
  EXPECT_EQ(ui.Finished(), QDialog::Accepted);
  EXPECT_TRUE(session.IsOpen());
  EXPECT_FALSE(session.IsHost());
  ASSERT_TRUE(WaitFor([&] { return host.Saw("join Joe remote"); }));
}

TEST(ConnectionWizard, AFullSessionIsRefusedWithItsReasonAndTheWizardStaysOpen) {
  // The wizard first: its first showing may hold the event loop for a while.
  net::TcpSession session(net::testing::ShortTimeouts());
  WizardDriver ui(session);
  RecordedSession host, joiner;
  ASSERT_TRUE(HostOnFreePort(host));
  ASSERT_EQ(JoinAt(joiner, host->Port()), net::JoinResult::Joined);
  ui.JoinMode(host->Port(), "Tess");
  QTreeWidgetItem* item = ui.SelectFound();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(1), "Full");
  ui.Ok()->click();

  const QString reason = ConnectionWizard::RefusalText(net::JoinResult::SessionFull, "Duel");
  EXPECT_EQ(reason, "The session \"Duel\" is full: it already has two players.");
  ASSERT_TRUE(WaitFor([&] { return ui.Status() == reason; })) << ui.Status().toStdString();
  EXPECT_FALSE(ui.Finished().has_value());
  EXPECT_FALSE(session.IsOpen());

  // The user gives up: single-player, nothing open.
  ui.Cancel()->click();
  EXPECT_EQ(ui.Finished(), QDialog::Rejected);
  EXPECT_FALSE(session.IsOpen());
}

TEST(ConnectionWizard, EveryRefusalHasItsOwnReasonAndOtherFailuresNone) {
  EXPECT_EQ(ConnectionWizard::RefusalText(net::JoinResult::WrongApplication, "S"),
            "The session \"S\" belongs to another program.");
  EXPECT_EQ(ConnectionWizard::RefusalText(net::JoinResult::WrongVersion, "S"),
            "The session \"S\" runs another version of the game.");
  EXPECT_EQ(ConnectionWizard::RefusalText(net::JoinResult::NoAnswer, "S"), "");
}

TEST(ConnectionWizard, ASessionThatVanishesBeforeTheJoinEndsTheWizardSilently) {
  auto host = std::make_unique<RecordedSession>();
  ASSERT_TRUE(HostOnFreePort(*host));
  net::TcpSession session(net::testing::ShortTimeouts());
  WizardDriver ui(session);
  ui.JoinMode((*host)->Port(), "Joe");
  ASSERT_NE(ui.SelectFound(), nullptr);
  host.reset();
  ui.Ok()->click();
  ASSERT_TRUE(WaitFor([&] { return ui.Finished().has_value(); }));
  EXPECT_EQ(ui.Finished(), QDialog::Rejected);
  EXPECT_FALSE(session.IsOpen());
}

TEST(ConnectionWizard, CreatingAtAPortInUseEndsTheWizardSilently) {
  RecordedSession busy;
  ASSERT_TRUE(HostOnFreePort(busy));
  net::TcpSession session(net::testing::ShortTimeouts());
  WizardDriver ui(session);
  ui.Find<QLineEdit>("PlayerName")->setText("Hosta");
  ui.Find<QLineEdit>("SessionName")->setText("Duel");
  ui.Find<QSpinBox>("Port")->setValue(busy->Port());
  ui.Ok()->click();
  EXPECT_EQ(ui.Finished(), QDialog::Rejected);
  EXPECT_FALSE(session.IsOpen());
}

// ---- The start-up's open

TEST(StartupOpen, TheWizardsCancelLeavesTheGameSinglePlayer) {
  PictureList pictures;
  net::TcpSession session;
  StartupShell shell(pictures, session);
  bool wizardSeen = false;
  // Cancels the wizard as soon as it is up.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* wizard = qobject_cast<ConnectionWizard*>(QApplication::activeModalWidget())) {
      wizardSeen = true;
      poll.stop();
      wizard->reject();
    }
  });
  poll.start(10);
  EXPECT_FALSE(shell.OpenSession());
  EXPECT_TRUE(wizardSeen);
  EXPECT_FALSE(session.IsOpen());
}

TEST(StartupOpen, LobbySettingsHostWithoutTheWizard) {
  PictureList pictures;
  net::TcpSession session(net::testing::ShortTimeouts());
  const quint16 port = FreePort();
  LobbySettings lobby;
  lobby.sessionName = "Lobby game";
  lobby.port = port;
  lobby.playerName = "Hosta";
  StartupShell shell(pictures, session, lobby);
  QTimer::singleShot(200, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();  // no wizard expected
  });
  ASSERT_TRUE(shell.OpenSession());
  EXPECT_TRUE(session.IsHost());
  EXPECT_EQ(session.Port(), port);
  RecordedSession joiner;
  ASSERT_EQ(JoinAt(joiner, port), net::JoinResult::Joined);
  EXPECT_EQ(joiner->SessionName(), "Lobby game");
  EXPECT_EQ(joiner->PeerName(), "Hosta");
}

TEST(StartupOpen, LobbySettingsJoinAndWaitForTheOutcome) {
  RecordedSession host, third;
  ASSERT_TRUE(HostOnFreePort(host));
  const auto joinAt = [&](quint16 port, const std::string& name) {
    LobbySettings lobby;
    lobby.role = LobbySettings::Role::Join;
    lobby.address = {"127.0.0.1", port};
    lobby.playerName = name;
    return lobby;
  };
  net::TcpSession session(net::testing::ShortTimeouts());
  ASSERT_TRUE(OpenLobbySession(session, joinAt(host->Port(), "Joe")));
  EXPECT_TRUE(session.IsOpen());
  EXPECT_FALSE(session.IsHost());
  ASSERT_TRUE(WaitFor([&] { return host.Saw("join Joe remote"); }));

  net::TcpSession refused(net::testing::ShortTimeouts());
  EXPECT_FALSE(OpenLobbySession(refused, joinAt(host->Port(), "Tess")));
  EXPECT_FALSE(refused.IsOpen());

  net::TcpSession nowhere(net::testing::ShortTimeouts());
  EXPECT_FALSE(OpenLobbySession(nowhere, joinAt(FreePort(), "Nils")));
  EXPECT_FALSE(nowhere.IsOpen());
}

// A game ended while its lobby join waits for a host that never answers stops
// waiting, and opens no session after that.
TEST(StartupOpen, EndingStopsTheJoinsWaitAndOpensNoSession) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  PictureList pictures;
  net::SessionTimeouts timeouts = net::testing::ShortTimeouts();
  timeouts.handshake = std::chrono::minutes(5);
  net::TcpSession session(timeouts);
  LobbySettings lobby;
  lobby.role = LobbySettings::Role::Join;
  lobby.address = {"127.0.0.1", silent.serverPort()};
  lobby.playerName = "Joe";
  StartupShell shell(pictures, session, lobby);
  bool connected = false;
  QObject::connect(&silent, &QTcpServer::newConnection, [&] {
    connected = true;
    QTimer::singleShot(50, [&] { shell.End(); });
  });
  // Without the ending the join would wait for its handshake's five minutes.
  QTimer safetyNet;
  safetyNet.setSingleShot(true);
  QObject::connect(&safetyNet, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the join still waits";
    for (QTcpSocket* socket : silent.findChildren<QTcpSocket*>()) socket->abort();
  });
  safetyNet.start(net::testing::WaitMs);
  EXPECT_FALSE(shell.OpenSession());
  EXPECT_TRUE(connected) << "the join never reached the host";
  EXPECT_FALSE(session.IsOpen());

  LobbySettings host;
  host.sessionName = "Late";
  host.port = FreePort();
  host.playerName = "Hosta";
  StartupShell hosting(pictures, session, host);
  hosting.End();
  EXPECT_FALSE(hosting.OpenSession());
  EXPECT_FALSE(session.IsOpen());
}

}  // namespace
}  // namespace fortwar
