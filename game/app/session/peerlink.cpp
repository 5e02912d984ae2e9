#include "game/app/session/peerlink.h"

#include <QTcpSocket>

#include "game/app/session/qtbytes.h"

namespace fortwar::net {

PeerLink::PeerLink(QTcpSocket* socket, ConnectionProtocol protocol, const SessionTimeouts& timeouts,
                   Handlers handlers, QObject* parent)
    : QObject(parent),
      socket_(socket),
      protocol_(std::move(protocol)),
      timeouts_(timeouts),
      handlers_(std::move(handlers)) {
  socket_->setParent(this);
  // Game packets are small and must not wait for more to fill a segment.
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  // Read in bounded pieces; the decoder gives up on an oversized frame long before.
  socket_->setReadBufferSize(256 * 1024);
  // The joining side's hello waits for the connection; a host's end has nothing to say first.
  connect(socket_, &QTcpSocket::connected, this, [this] { Write(protocol_.TakeOutput()); });
  connect(socket_, &QTcpSocket::readyRead, this, &PeerLink::ReadAvailable);
  connect(socket_, &QTcpSocket::disconnected, this, &PeerLink::Lose);
  connect(socket_, &QTcpSocket::errorOccurred, this, &PeerLink::Lose);

  // A coarse timer may run out a few percent early, and the limit is a promise.
  handshakeTimer_.setSingleShot(true);
  handshakeTimer_.setTimerType(Qt::PreciseTimer);
  connect(&handshakeTimer_, &QTimer::timeout, this, &PeerLink::HandshakeTimeUp);
  sinceConnecting_.start();
  handshakeTimer_.start(timeouts_.handshake);
  connect(&tickTimer_, &QTimer::timeout, this, &PeerLink::Tick);
  tickTimer_.start(timeouts_.keepAlive);
  sinceReceived_.start();
}

PeerLink::~PeerLink() { Close(); }

void PeerLink::SendPacket(ByteView packet) {
  if (closed_ || !Joined()) return;
  Write(EncodeGamePacket(packet));
}

void PeerLink::Close() {
  if (!Stop()) return;
  // Whatever the peer has not taken yet goes if it can without waiting; then the
  // peer sees the connection end.
  socket_->flush();
  socket_->close();
}

void PeerLink::ReadAvailable() {
  if (closed_) return;
  const QByteArray data = socket_->readAll();
  if (data.isEmpty()) return;
  sinceReceived_.restart();
  protocol_.Feed(AsBytes(data));
  Answer();
}

QHostAddress PeerLink::PeerAddress() const { return socket_->peerAddress(); }

void PeerLink::Refuse(RefusalReason reason) {
  if (closed_) return;
  protocol_.Refuse(reason);
  Answer();
}

void PeerLink::Answer() {
  Write(protocol_.TakeOutput());
  for (const ConnectionEvent& event : protocol_.TakeEvents()) {
    if (closed_) return;
    if (event.kind == ConnectionEvent::Kind::Broken) return Lose();
    if (event.kind == ConnectionEvent::Kind::Joined) handshakeTimer_.stop();
    handlers_.event(*this, event);
  }
  // A refusal has gone out (or come in): the connection has nothing more to carry.
  if (!closed_ && protocol_.Finished()) socket_->disconnectFromHost();
}

void PeerLink::HandshakeTimeUp() {
  if (Joined()) return;
  const auto left = timeouts_.handshake - std::chrono::milliseconds(sinceConnecting_.elapsed());
  if (left > std::chrono::milliseconds::zero()) return handshakeTimer_.start(left);
  Lose();
}

void PeerLink::Tick() {
  if (closed_ || !Joined()) return;
  if (sinceReceived_.elapsed() > timeouts_.silence.count()) return Lose();
  if (!wroteSinceTick_) Write(EncodeKeepAlive());
  wroteSinceTick_ = false;
}

void PeerLink::Write(const Bytes& bytes) {
  if (closed_ || bytes.empty()) return;
  if (socket_->bytesToWrite() + static_cast<qint64>(bytes.size()) > SendQueueLimit) return Lose();
  socket_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  wroteSinceTick_ = true;
}

bool PeerLink::Stop() {
  if (closed_) return false;
  closed_ = true;
  handshakeTimer_.stop();
  tickTimer_.stop();
  socket_->disconnect(this);
  return true;
}

void PeerLink::Lose() {
  if (!Stop()) return;
  socket_->abort();
  handlers_.closed(*this);
}

}  // namespace fortwar::net
