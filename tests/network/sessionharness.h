#pragma once
// Real sessions over 127.0.0.1 in one process, with short timeouts so each
// test ends within a few seconds, and a raw socket that speaks bytes by hand.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TANKFORT_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TANKFORT_TEST_ASAN)
// The sanitizer runtime's own count; g++ ships the runtime without this header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "game/app/session/qtbytes.h"
#include "game/app/session/tcpsession.h"

namespace fortwar::net::testing {

// Short, yet long enough that a busy test machine does not drop a live peer.
// Every join is told at once, unless a test asks for join notices spaced out.
inline SessionTimeouts ShortTimeouts() {
  return SessionTimeouts{.handshake = std::chrono::milliseconds(1000),
                         .keepAlive = std::chrono::milliseconds(50),
                         .silence = std::chrono::milliseconds(1000),
                         .joinNotices = std::chrono::milliseconds(0)};
}

// Long enough for any of the short timeouts to have run out.
inline constexpr int WaitMs = 5000;

inline bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, WaitMs); }

// A session and everything it raised, as "join Name remote", "left Name",
// "message Name <packet bytes as text>".
struct RecordedSession {
  std::unique_ptr<TcpSession> session;
  std::vector<std::string> events;

  explicit RecordedSession(SessionTimeouts timeouts = ShortTimeouts())
      : session(std::make_unique<TcpSession>(timeouts)) {
    session->SetHandlers({[this](const std::string& from, std::span<const std::uint8_t> packet) {
                            events.push_back("message " + from + " " + std::string(packet.begin(), packet.end()));
                          },
                          [this](const std::string& name, bool remote) {
                            events.push_back("join " + name + (remote ? " remote" : " local"));
                          },
                          [this](const std::string& name) { events.push_back("left " + name); }});
    session->StartDelivery();
  }
  TcpSession* operator->() { return session.get(); }

  void Send(const std::string& text) {
    session->Send(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
};

// Bytes this process holds on its heap just now, under the sanitizers too.
inline std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(TANKFORT_TEST_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A port that nothing listens at just now.
inline quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::AnyIPv4, 0);
  return probe.serverPort();
}

inline bool HostOnFreePort(RecordedSession& host, const std::string& session = "Duel",
                           const std::string& player = "Hosta") {
  return host->Host(session, player, 0) && host->Port() != 0;
}

// Joins and waits for the outcome.
inline JoinResult JoinAt(RecordedSession& joiner, quint16 port, const std::string& player = "Joe") {
  std::optional<JoinResult> result;
  joiner->Join("127.0.0.1", port, player, [&](JoinResult r) { result = r; });
  WaitFor([&] { return result.has_value(); });
  return result.value_or(JoinResult::NoAnswer);
}

// A connection that says exactly what the test tells it, from 127.0.0.1 or
// from another loopback address such as "127.0.0.7".
class RawPeer {
public:
  explicit RawPeer(quint16 port, const QString& from = {}) {
    if (!from.isEmpty()) socket_.bind(QHostAddress(from), 0);
    socket_.connectToHost("127.0.0.1", port);
    reading_ = QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
      const QByteArray data = socket_.readAll();
      received_.insert(received_.end(), data.begin(), data.end());
    });
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed_ = true; });
    socket_.waitForConnected(WaitMs);
  }

  void Write(const Bytes& bytes) {
    socket_.write(ToByteArray(bytes));
    socket_.flush();
  }
  // Sends a hello and waits for the welcome; true once joined.
  bool Handshake(const std::string& name) {
    Write(EncodeHello(Hello{.playerName = name}));
    return WaitFor([&] { return received_.size() >= 5 || closed_; }) && received_.size() >= 5 &&
           received_[4] == static_cast<std::uint8_t>(FrameType::Welcome);
  }
  // Takes in nothing more: what the other end sends piles up in its queue.
  void StopReading() {
    QObject::disconnect(reading_);
    socket_.setReadBufferSize(1);
  }
  bool WaitClosed() { return WaitFor([&] { return closed_; }); }
  bool Closed() const { return closed_; }
  const Bytes& Received() const { return received_; }
  QTcpSocket& Socket() { return socket_; }

private:
  QTcpSocket socket_;
  QMetaObject::Connection reading_;
  Bytes received_;
  bool closed_ = false;
};

}  // namespace fortwar::net::testing
