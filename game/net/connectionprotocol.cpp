#include "game/net/connectionprotocol.h"

#include <utility>

namespace fortwar::net {

namespace {

void Append(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// The reason a hello or welcome from the other machine cannot be taken, if any.
std::optional<RefusalReason> Mismatch(const ApplicationId& application, std::uint32_t version) {
  if (application != GameApplicationId) return RefusalReason::WrongApplication;
  if (version != ProtocolVersion) return RefusalReason::WrongVersion;
  return std::nullopt;
}

}  // namespace

ConnectionProtocol::ConnectionProtocol(Side side, std::string playerName, std::string sessionName,
                                       std::function<bool()> hasRoom)
    : side_(side),
      playerName_(CleanName(playerName)),
      sessionName_(CleanName(sessionName)),
      hasRoom_(std::move(hasRoom)) {}

ConnectionProtocol ConnectionProtocol::ForHost(std::string sessionName, std::string hostPlayerName,
                                               std::function<bool()> hasRoom) {
  return ConnectionProtocol(Side::Host, std::move(hostPlayerName), std::move(sessionName), std::move(hasRoom));
}

ConnectionProtocol ConnectionProtocol::ForJoiner(std::string playerName) {
  ConnectionProtocol joiner(Side::Joiner, std::move(playerName), {}, {});
  Append(joiner.output_, EncodeHello(Hello{.playerName = joiner.playerName_}));
  return joiner;
}

void ConnectionProtocol::Feed(ByteView bytes) {
  if (Finished()) return;
  decoder_.Feed(bytes);
  while (!Finished()) {
    std::optional<Frame> frame = decoder_.Next();
    if (!frame) break;
    Handle(*frame);
  }
  if (decoder_.Broken()) Break();
}

std::vector<ConnectionEvent> ConnectionProtocol::TakeEvents() { return std::exchange(events_, {}); }

Bytes ConnectionProtocol::TakeOutput() { return std::exchange(output_, {}); }

void ConnectionProtocol::Handle(const Frame& frame) {
  if (state_ == State::Handshake) {
    if (side_ == Side::Host)
      HostHandshake(frame);
    else
      JoinerHandshake(frame);
    return;
  }
  switch (frame.type) {
    case FrameType::Game: Emit(ConnectionEvent::PacketOf(frame.payload)); return;
    case FrameType::KeepAlive:
      if (!frame.payload.empty()) Break();  // a keep-alive is empty or malformed
      return;
    default: Break(); return;  // a second handshake or an unknown frame
  }
}

void ConnectionProtocol::HostHandshake(const Frame& frame) {
  const std::optional<Hello> hello = frame.type == FrameType::Hello ? ParseHello(frame.payload) : std::nullopt;
  if (!hello) return Break();
  if (const auto mismatch = Mismatch(hello->application, hello->version)) return Refuse(*mismatch);
  if (hasRoom_ && !hasRoom_()) return Refuse(RefusalReason::SessionFull);
  state_ = State::Joined;
  Append(output_, EncodeWelcome(Welcome{.playerName = playerName_, .sessionName = sessionName_}));
  Emit(ConnectionEvent::JoinedBy(hello->playerName, sessionName_));
}

void ConnectionProtocol::JoinerHandshake(const Frame& frame) {
  if (frame.type == FrameType::Refusal) {
    const std::optional<Refusal> refusal = ParseRefusal(frame.payload);
    if (!refusal) return Break();
    state_ = State::Finished;
    Emit(ConnectionEvent::RefusedFor(refusal->reason));
    return;
  }
  const std::optional<Welcome> welcome =
      frame.type == FrameType::Welcome ? ParseWelcome(frame.payload) : std::nullopt;
  if (!welcome) return Break();
  if (const auto mismatch = Mismatch(welcome->application, welcome->version)) {
    state_ = State::Finished;
    Emit(ConnectionEvent::RefusedFor(*mismatch));
    return;
  }
  state_ = State::Joined;
  Emit(ConnectionEvent::JoinedBy(welcome->playerName, welcome->sessionName));
}

void ConnectionProtocol::Refuse(RefusalReason reason) {
  if (side_ != Side::Host || state_ != State::Handshake) return;
  state_ = State::Finished;
  Append(output_, EncodeRefusal(Refusal{.reason = reason}));
  Emit(ConnectionEvent::RefusedFor(reason));
}

void ConnectionProtocol::Break() {
  if (Finished()) return;
  state_ = State::Finished;
  output_.clear();
  Emit(ConnectionEvent::Of(ConnectionEvent::Kind::Broken));
}

}  // namespace fortwar::net
