#pragma once
// One TCP connection of the session: it feeds the received bytes to the
// protocol, writes what the protocol answers, sends keep-alives while idle and
// gives up on a peer that is silent, too slow to read, or late with its handshake.
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "game/net/connectionprotocol.h"

class QTcpSocket;

namespace fortwar::net {

struct SessionTimeouts {
  std::chrono::milliseconds handshake{5000};  // from connecting to a complete handshake
  std::chrono::milliseconds keepAlive{1000};  // idle time before a keep-alive goes out
  std::chrono::milliseconds silence{5000};    // quiet time after which the peer counts as gone
  // Host: the least time between two join notices for players from one address.
  std::chrono::milliseconds joinNotices{10000};
  // Between tries for the session's port by a machine that hosts without a
  // listener: the joining machine that took over while the port was still taken.
  std::chrono::milliseconds listenRetry{500};
};

// Unsent bytes allowed for one peer: past this it is not reading, and is dropped.
inline constexpr qint64 SendQueueLimit = 1024 * 1024;

class PeerLink final : public QObject {
  Q_OBJECT

public:
  struct Handlers {
    std::function<void(PeerLink&, const ConnectionEvent&)> event;  // Joined, Packet, Refused
    std::function<void(PeerLink&)> closed;  // gone: closed, broken, silent or too slow
  };

  // Takes the socket, connected or still connecting.
  PeerLink(QTcpSocket* socket, ConnectionProtocol protocol, const SessionTimeouts& timeouts,
           Handlers handlers, QObject* parent = nullptr);
  ~PeerLink() override;

  bool Joined() const { return protocol_.Joined(); }
  // The address of the other end while connected.
  QHostAddress PeerAddress() const;
  // Host: turns a connection still in its handshake away with this reason;
  // the link closes once the refusal is out.
  void Refuse(RefusalReason reason);
  // Frames one game packet; a peer that lets its queue grow past the limit is dropped.
  void SendPacket(ByteView packet);
  // Ends the connection without calling the closed handler.
  void Close();

private:
  void ReadAvailable();
  // Sends what the protocol has to say and passes on its events.
  void Answer();
  // Closes a connection whose handshake is still open once its time is really up.
  void HandshakeTimeUp();
  void Tick();
  void Write(const Bytes& bytes);
  // Silences the timers and the socket's signals; false if that was done already.
  bool Stop();
  void Lose();

  QTcpSocket* socket_;
  ConnectionProtocol protocol_;
  SessionTimeouts timeouts_;
  Handlers handlers_;
  QTimer handshakeTimer_;
  QTimer tickTimer_;
  QElapsedTimer sinceConnecting_;
  QElapsedTimer sinceReceived_;
  bool wroteSinceTick_ = false;
  bool closed_ = false;
};

}  // namespace fortwar::net
