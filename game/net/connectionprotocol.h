#pragma once
// One end of a session connection as bytes in and bytes and events out: the
// handshake, then game packets. It has no sockets and no clock, so the same
// bytes always give the same events; the socket layer feeds it and keeps time.
#include <functional>
#include <string>
#include <vector>

#include "game/net/sessionprotocol.h"

namespace fortwar::net {

struct ConnectionEvent {
  enum class Kind {
    Joined,   // the handshake is complete: the other player's name (and the session's)
    Packet,   // one game packet, as sent
    Refused,  // the joining side was turned away, or the host turned one away
    Broken,   // bytes that break the protocol: close without a word
  };
  Kind kind{};
  std::string playerName;  // Joined
  std::string sessionName;  // Joined
  Bytes packet;             // Packet
  RefusalReason reason{};   // Refused

  static ConnectionEvent Of(Kind kind) {
    ConnectionEvent e;
    e.kind = kind;
    return e;
  }
  static ConnectionEvent JoinedBy(std::string player, std::string session) {
    ConnectionEvent e = Of(Kind::Joined);
    e.playerName = std::move(player);
    e.sessionName = std::move(session);
    return e;
  }
  static ConnectionEvent PacketOf(Bytes bytes) {
    ConnectionEvent e = Of(Kind::Packet);
    e.packet = std::move(bytes);
    return e;
  }
  static ConnectionEvent RefusedFor(RefusalReason why) {
    ConnectionEvent e = Of(Kind::Refused);
    e.reason = why;
    return e;
  }
};

class ConnectionProtocol {
public:
  // The host's end of a new connection. `hasRoom` is asked when a valid hello
  // arrives: false refuses the player as one too many.
  static ConnectionProtocol ForHost(std::string sessionName, std::string hostPlayerName,
                                    std::function<bool()> hasRoom);
  // The joining end; its hello is waiting in the output at once.
  static ConnectionProtocol ForJoiner(std::string playerName);

  void Feed(ByteView bytes);
  std::vector<ConnectionEvent> TakeEvents();
  // Bytes to send now, in order.
  Bytes TakeOutput();

  // The host's end turns the joining side away while its handshake is still
  // open: a refusal goes out and nothing more is read. Otherwise nothing happens.
  void Refuse(RefusalReason reason);

  bool Joined() const { return state_ == State::Joined; }
  // Nothing more is read: refused or broken. What is in the output still goes.
  bool Finished() const { return state_ == State::Finished; }

private:
  enum class Side { Host, Joiner };
  enum class State { Handshake, Joined, Finished };

  ConnectionProtocol(Side side, std::string playerName, std::string sessionName,
                     std::function<bool()> hasRoom);
  void Handle(const Frame& frame);
  void HostHandshake(const Frame& frame);
  void JoinerHandshake(const Frame& frame);
  void Emit(ConnectionEvent event) { events_.push_back(std::move(event)); }
  void Break();

  Side side_;
  State state_ = State::Handshake;
  std::string playerName_;   // this end's player
  std::string sessionName_;  // the host's session
  std::function<bool()> hasRoom_;
  FrameDecoder decoder_;
  std::vector<ConnectionEvent> events_;
  Bytes output_;
};

}  // namespace fortwar::net
