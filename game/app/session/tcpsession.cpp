#include "game/app/session/tcpsession.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <utility>

#include "game/app/session/qtbytes.h"

namespace fortwar::net {

namespace {

// With port 0 the system picks the TCP port, and UDP may find that number taken.
constexpr int FreePortAttempts = 20;
// A query is 24 bytes; anything much larger is not one.
constexpr qint64 MaxQuerySize = 512;
// Datagrams read per wake-up; the rest wait for the next one.
constexpr int QueriesPerWakeUp = 64;

JoinResult ResultOf(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::SessionFull: return JoinResult::SessionFull;
    case RefusalReason::WrongApplication: return JoinResult::WrongApplication;
    case RefusalReason::WrongVersion: return JoinResult::WrongVersion;
  }
  return JoinResult::NoAnswer;
}

}  // namespace

TcpSession::TcpSession(SessionTimeouts timeouts, QObject* parent)
    : QObject(parent), timeouts_(timeouts), queue_([this] { ScheduleDelivery(); }) {
  queue_.SetHeld(true);
  lateJoinNotice_.setSingleShot(true);
  // Behind whatever waits already, as the join itself was.
  connect(&lateJoinNotice_, &QTimer::timeout, this,
          [this] { queue_.Push([this, serial = lateSerial_] { AnnounceJoin(serial); }); });
  connect(&listenRetry_, &QTimer::timeout, this, &TcpSession::TakeOverPort);
}

TcpSession::~TcpSession() {
  // No handler may run from here on: the game may already be gone.
  handlers_ = {};
  queue_.Clear();
  joinDone_ = nullptr;
  // The port goes before any connection closes: a player who stays on this
  // machine may take it over as soon as it sees its connection drop.
  StopListening();
  delete joining_;
  delete peer_;
  for (PeerLink* link : pending_) delete link;
}

bool TcpSession::Host(const std::string& sessionName, const std::string& playerName, quint16 port) {
  if (open_ || joining_) return false;
  localName_ = CleanName(playerName);
  sessionName_ = CleanName(sessionName);
  if (!Listen(port)) return false;
  open_ = true;
  host_ = true;
  return true;
}

bool TcpSession::Listen(quint16 port) {
  const int attempts = port == 0 ? FreePortAttempts : 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    auto* server = new QTcpServer(this);
    auto* queries = new QUdpSocket(this);
    if (server->listen(QHostAddress::AnyIPv4, port) &&
        queries->bind(QHostAddress::AnyIPv4, server->serverPort(), QUdpSocket::DontShareAddress)) {
      server_ = server;
      queries_ = queries;
      port_ = server->serverPort();
      instance_ = QRandomGenerator::global()->generate64();
      connect(server_, &QTcpServer::newConnection, this, &TcpSession::AcceptConnections);
      connect(queries_, &QUdpSocket::readyRead, this, &TcpSession::AnswerQueries);
      return true;
    }
    delete server;
    delete queries;
  }
  return false;
}

void TcpSession::TakeOverPort() {
  // Done once it listens; and only a machine that hosts wants the port at all.
  if (!open_ || !host_ || server_ || Listen(port_)) {
    listenRetry_.stop();
    return;
  }
  // Taken still, perhaps by the departed host's program on this machine on its way out.
  if (!listenRetry_.isActive()) listenRetry_.start(timeouts_.listenRetry);
}

void TcpSession::StopListening() {
  listenRetry_.stop();
  delete std::exchange(server_, nullptr);
  delete std::exchange(queries_, nullptr);
}

void TcpSession::AcceptConnections() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    MakeRoomFor(socket->peerAddress());
    auto protocol = ConnectionProtocol::ForHost(sessionName_, localName_, [this] { return HasRoom(); });
    PeerLink::Handlers handlers{[this](PeerLink& link, const ConnectionEvent& e) { OnHostEvent(link, e); },
                                [this](PeerLink& link) { OnClosed(link); }};
    pending_.push_back(new PeerLink(socket, std::move(protocol), timeouts_, std::move(handlers), this));
  }
}

void TcpSession::MakeRoomFor(const QHostAddress& address) {
  // A newcomer always gets in: a connection that has waited longest without a
  // hello is the likeliest to be no player, so it gives way, first among those
  // from the newcomer's own address.
  const auto fromThere = [&](const PeerLink* link) { return link->PeerAddress() == address; };
  auto leaving = pending_.end();
  if (static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(), fromThere)) >= MaxPendingPerAddress)
    leaving = std::find_if(pending_.begin(), pending_.end(), fromThere);
  else if (pending_.size() >= MaxPendingConnections)
    leaving = pending_.begin();
  if (leaving == pending_.end()) return;
  PeerLink* link = *leaving;
  pending_.erase(leaving);
  link->Refuse(RefusalReason::SessionFull);
}

void TcpSession::AnswerQueries() {
  for (int i = 0; i < QueriesPerWakeUp && queries_->hasPendingDatagrams(); ++i) {
    const QNetworkDatagram datagram = queries_->receiveDatagram(MaxQuerySize);
    if (!IsQuery(AsBytes(datagram.data())) || datagram.senderPort() <= 0 ||
        !answers_.MayAnswer(datagram.senderAddress(), QueryAnswers::Clock::now()))
      continue;
    const Bytes answer = EncodeAnswer(SessionAnswer{.instance = instance_,
                                                    .port = port_,
                                                    .players = static_cast<std::uint8_t>(peer_ ? 2 : 1),
                                                    .sessionName = sessionName_});
    queries_->writeDatagram(ToByteArray(answer), datagram.senderAddress(),
                            static_cast<quint16>(datagram.senderPort()));
  }
}

void TcpSession::Join(const QString& address, quint16 port, const std::string& playerName,
                      std::function<void(JoinResult)> done) {
  if (open_ || joining_) {
    done(JoinResult::NoAnswer);
    return;
  }
  localName_ = CleanName(playerName);
  port_ = port;
  joinDone_ = std::move(done);
  auto* socket = new QTcpSocket;
  PeerLink::Handlers handlers{[this](PeerLink& link, const ConnectionEvent& e) { OnJoinerEvent(link, e); },
                              [this](PeerLink& link) { OnClosed(link); }};
  joining_ = new PeerLink(socket, ConnectionProtocol::ForJoiner(localName_), timeouts_, std::move(handlers), this);
  socket->connectToHost(address, port);
}

void TcpSession::CancelJoin() {
  joinDone_ = nullptr;
  Discard(std::exchange(joining_, nullptr));
}

void TcpSession::Send(std::span<const std::uint8_t> packet) {
  // A packet too large for one frame would only get this machine disconnected.
  if (!peer_ || packet.size() > MaxGamePacket) return;
  peer_->SendPacket(packet);
}

void TcpSession::OnHostEvent(PeerLink& link, const ConnectionEvent& event) {
  switch (event.kind) {
    case ConnectionEvent::Kind::Joined: {
      std::erase(pending_, &link);
      TakePeer(link, event.playerName);
      queue_.Push([this, serial = peerSerial_] { AnnounceJoin(serial); });
      return;
    }
    case ConnectionEvent::Kind::Packet:
      if (&link == peer_) ReceivePacket(event.packet);
      return;
    case ConnectionEvent::Kind::Refused:  // the link closes by itself once the refusal is out
    case ConnectionEvent::Kind::Broken: return;
  }
}

void TcpSession::OnJoinerEvent(PeerLink& link, const ConnectionEvent& event) {
  switch (event.kind) {
    case ConnectionEvent::Kind::Joined:
      joining_ = nullptr;
      TakePeer(link, event.playerName);
      // The host is known from the wizard: its leave is always told.
      announcedSerial_ = peerSerial_;
      sessionName_ = event.sessionName;
      open_ = true;
      host_ = false;
      FinishJoin(JoinResult::Joined);
      return;
    case ConnectionEvent::Kind::Packet:
      if (&link == peer_) ReceivePacket(event.packet);
      return;
    case ConnectionEvent::Kind::Refused:
      if (&link == joining_) {
        Discard(std::exchange(joining_, nullptr));
        FinishJoin(ResultOf(event.reason));
      }
      return;
    case ConnectionEvent::Kind::Broken: return;
  }
}

void TcpSession::OnClosed(PeerLink& link) {
  link.deleteLater();
  if (&link == joining_) {
    joining_ = nullptr;
    FinishJoin(JoinResult::NoAnswer);
  } else if (&link == peer_) {
    PeerGone();
  } else {
    std::erase(pending_, &link);
  }
}

void TcpSession::TakePeer(PeerLink& link, const std::string& name) {
  peer_ = &link;
  peerAddress_ = link.PeerAddress();
  peerName_ = std::make_shared<const std::string>(name);
  ++peerSerial_;
}

bool TcpSession::HasRoom() const {
  return peer_ == nullptr && queue_.HeldCost() <= NewcomerHeldLimit;
}

void TcpSession::AnnounceJoin(std::uint64_t serial) {
  // A player who has left again by now is not worth a notice; nor, then, is its leave.
  if (peer_ == nullptr || serial != peerSerial_) return;
  if (const std::chrono::milliseconds wait = JoinNoticeWait(); wait.count() > 0) {
    lateSerial_ = serial;
    lateJoinNotice_.start(wait);
    return;
  }
  lastJoinNotice_.insert(peerAddress_, std::chrono::steady_clock::now());
  announcedSerial_ = serial;
  if (handlers_.joined) handlers_.joined(*peerName_, true);
}

std::chrono::milliseconds TcpSession::JoinNoticeWait() {
  const auto now = std::chrono::steady_clock::now();
  // Only the notices within the spacing matter; older ones would only pile up.
  lastJoinNotice_.removeIf([&](const auto& entry) { return now - entry.value() >= timeouts_.joinNotices; });
  const auto last = lastJoinNotice_.constFind(peerAddress_);
  if (last == lastJoinNotice_.cend()) return std::chrono::milliseconds(0);
  // Rounded up, so the notice never comes before its time.
  return std::chrono::ceil<std::chrono::milliseconds>(*last + timeouts_.joinNotices - now);
}

void TcpSession::ReceivePacket(const Bytes& packet) {
  if (queue_.HeldCost() + DeliveryQueue::CostOf(packet.size()) > HeldEventLimit) {
    Discard(peer_);
    PeerGone();
    return;
  }
  queue_.Push(
      [this, name = peerName_, packet] {
        if (handlers_.message) handlers_.message(*name, packet);
      },
      packet.size());
}

void TcpSession::PeerGone() {
  peer_ = nullptr;
  // Its join is still waiting, and will find it gone: nothing to tell.
  if (announcedSerial_ != peerSerial_) return;
  // The remaining player plays on as the host, and takes a new joiner at the
  // session's port, once it is free; only from the leave event on, so that the
  // departed host's packets still waiting in the queue are handled as a host's.
  queue_.Push([this, name = peerName_] {
    if (!host_) {
      host_ = true;
      TakeOverPort();
    }
    if (handlers_.left) handlers_.left(*name);
  });
}

void TcpSession::FinishJoin(JoinResult result) {
  if (auto done = std::exchange(joinDone_, nullptr)) done(result);
}

void TcpSession::Discard(PeerLink* link) {
  if (!link) return;
  link->Close();
  link->deleteLater();
}

void TcpSession::ScheduleDelivery() {
  if (deliveryScheduled_) return;
  deliveryScheduled_ = true;
  // From the event loop, never from inside a socket's signal.
  QTimer::singleShot(0, this, [this] {
    deliveryScheduled_ = false;
    queue_.Deliver();
  });
}

}  // namespace fortwar::net
