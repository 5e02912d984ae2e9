#pragma once
// The network session of a two-player game over TCP, with UDP answers to
// session queries on the same port number. The game sees it as an ISession;
// its events reach the game on the main thread through a delivery queue.
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net/deliveryqueue.h"
#include "game/app/session/peerlink.h"
#include "game/app/session/queryanswers.h"
#include "game/core/session.h"

class QTcpServer;
class QUdpSocket;

namespace fortwar::net {

enum class JoinResult { Joined, SessionFull, WrongApplication, WrongVersion, NoAnswer };

// Events held for the game, each at its cost in memory, beyond this are a
// peer flooding us: it is dropped, and no newcomer is let in until they drain
// to NewcomerHeldLimit. Past that, a newcomer sending like an honest game would
// soon be dropped as a flooder too, its join never told.
inline constexpr std::size_t HeldEventLimit = 8 * 1024 * 1024;
inline constexpr std::size_t NewcomerHeldLimit = HeldEventLimit / 2;
// Connections still in their handshake that a host keeps at one time, in all
// and from one address; a newcomer past either makes the oldest give way.
inline constexpr std::size_t MaxPendingConnections = 8;
inline constexpr std::size_t MaxPendingPerAddress = 2;

class TcpSession final : public QObject, public ISession {
  Q_OBJECT

public:
  struct Handlers {
    std::function<void(const std::string& from, std::span<const std::uint8_t> packet)> message;
    std::function<void(const std::string& name, bool remote)> joined;
    std::function<void(const std::string& name)> left;
  };

  explicit TcpSession(SessionTimeouts timeouts = {}, QObject* parent = nullptr);
  ~TcpSession() override;

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // Events wait until the game has taken the session; this lets them through.
  void StartDelivery() { queue_.SetHeld(false); }

  // Creates the session, listening at `port` (0: a free port, the same for TCP and UDP).
  bool Host(const std::string& sessionName, const std::string& playerName, quint16 port);
  // Joins the session at address:port; `done` is called once with the outcome,
  // unless CancelJoin comes first.
  void Join(const QString& address, quint16 port, const std::string& playerName,
            std::function<void(JoinResult)> done);
  void CancelJoin();

  quint16 Port() const { return port_; }
  const std::string& SessionName() const { return sessionName_; }
  // The other player while one is in the session; empty otherwise.
  std::string PeerName() const { return peer_ ? *peerName_ : std::string(); }

  bool IsOpen() const override { return open_; }
  bool IsHost() const override { return open_ && host_; }
  std::string LocalPlayerName() const override { return open_ ? localName_ : std::string(); }
  void Send(std::span<const std::uint8_t> packet) override;

private:
  bool Listen(quint16 port);
  // A machine that hosts without a listener listens on the session's port, and
  // while that is taken tries again every listenRetry until it gets it.
  void TakeOverPort();
  // Gives up the listener and the query socket, and stops trying for the port.
  void StopListening();
  void AcceptConnections();
  // Host: frees a place in the waiting room for a new connection from `address`.
  void MakeRoomFor(const QHostAddress& address);
  void AnswerQueries();
  void OnHostEvent(PeerLink& link, const ConnectionEvent& event);
  void OnJoinerEvent(PeerLink& link, const ConnectionEvent& event);
  void OnClosed(PeerLink& link);
  void TakePeer(PeerLink& link, const std::string& name);
  void ReceivePacket(const Bytes& packet);
  // Host: a hello may be welcomed while nobody has joined and the queue holds
  // no more than NewcomerHeldLimit.
  bool HasRoom() const;
  void AnnounceJoin(std::uint64_t serial);
  // Host: how long the player now in the session must wait for its join notice.
  std::chrono::milliseconds JoinNoticeWait();
  void PeerGone();
  void FinishJoin(JoinResult result);
  void Discard(PeerLink* link);
  void ScheduleDelivery();

  SessionTimeouts timeouts_;
  Handlers handlers_;
  DeliveryQueue queue_;
  bool deliveryScheduled_ = false;

  QTcpServer* server_ = nullptr;
  QUdpSocket* queries_ = nullptr;
  QTimer listenRetry_;                      // while hosting without server_ and queries_
  QueryAnswers answers_;                    // host: which queries are answered
  PeerLink* peer_ = nullptr;                // the other player, handshake complete
  // Each player that joins gets the next serial. A player's leave is told only
  // if its join was: one gone before its join's turn brings neither notice.
  std::uint64_t peerSerial_ = 0;
  std::uint64_t announcedSerial_ = 0;
  // Host: a player from an address whose last join notice is recent is told
  // once the spacing has passed, if it is still here; so one that joins and
  // leaves over and over brings one notice pair per spacing.
  QHostAddress peerAddress_;
  QHash<QHostAddress, std::chrono::steady_clock::time_point> lastJoinNotice_;
  QTimer lateJoinNotice_;
  std::uint64_t lateSerial_ = 0;
  std::vector<PeerLink*> pending_;          // host: connections still in their handshake, oldest first
  PeerLink* joining_ = nullptr;             // joining side: the connection being opened
  std::function<void(JoinResult)> joinDone_;

  bool open_ = false;
  bool host_ = false;
  quint16 port_ = 0;
  std::uint64_t instance_ = 0;  // of the session this machine hosts
  std::string localName_;
  std::string sessionName_;
  // Shared by the packets held for the game, so each does not carry a copy.
  std::shared_ptr<const std::string> peerName_ = std::make_shared<const std::string>();
};

}  // namespace fortwar::net
