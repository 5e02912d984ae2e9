#pragma once
// The session's bytes on the wire, without sockets or clocks: the TCP frames of
// a connection, the handshake carried in them, and the UDP session query and
// its answer. docs/network.md describes the same layout for other programs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fortwar::net {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using ApplicationId = std::array<std::uint8_t, 16>;

inline constexpr std::uint16_t DefaultPort = 47624;
inline constexpr ApplicationId GameApplicationId{};  // all zeros
inline constexpr std::uint32_t ProtocolVersion = 1;
inline constexpr int MaxPlayers = 2;
// A frame's length counts its type byte and payload.
inline constexpr std::size_t MaxFrameLength = 64 * 1024;
inline constexpr std::size_t MaxGamePacket = MaxFrameLength - 1;
inline constexpr std::size_t MaxNameBytes = 64;

enum class FrameType : std::uint8_t {
  Hello = 1,      // joining side -> host
  Welcome = 2,    // host -> joining side
  Refusal = 3,    // host -> joining side, then the host closes
  Game = 4,       // one game packet, unchanged
  KeepAlive = 5,  // empty; sent while idle
};

enum class RefusalReason : std::uint8_t {
  SessionFull = 1,
  WrongApplication = 2,
  WrongVersion = 3,
};

struct Frame {
  FrameType type{};
  Bytes payload;
};

struct Hello {
  ApplicationId application = GameApplicationId;
  std::uint32_t version = ProtocolVersion;
  std::string playerName;
};

struct Welcome {
  ApplicationId application = GameApplicationId;
  std::uint32_t version = ProtocolVersion;
  std::string playerName;  // the host's player
  std::string sessionName;
};

struct Refusal {
  RefusalReason reason{};
  std::uint32_t version = ProtocolVersion;  // the host's
};

// What a host says about its session in answer to a query.
struct SessionAnswer {
  ApplicationId application = GameApplicationId;
  std::uint32_t version = ProtocolVersion;
  // Chosen at random when the host starts listening: a host that answers at
  // several of its addresses is still one session.
  std::uint64_t instance = 0;
  std::uint16_t port = DefaultPort;
  std::uint8_t players = 1;
  std::uint8_t maxPlayers = MaxPlayers;
  std::string sessionName;

  bool Full() const { return players >= maxPlayers; }
};

// A name from the other machine or the user, fit to show, store and send:
// without control characters (codes below 32 and 127), on one line (every other
// character that could break it a space) and at most 64 bytes, cut before a
// UTF-8 character that would not fit whole.
std::string CleanName(std::string_view raw);

// A whole frame: 32-bit length (little-endian), type byte, payload. The
// payload must leave the frame within MaxFrameLength.
Bytes EncodeFrame(FrameType type, ByteView payload);
Bytes EncodeHello(const Hello& hello);
Bytes EncodeWelcome(const Welcome& welcome);
Bytes EncodeRefusal(const Refusal& refusal);
Bytes EncodeGamePacket(ByteView packet);
Bytes EncodeKeepAlive();

// Payload parsers: nullopt for a payload of the wrong size or shape. Names come
// back cleaned; identifier and version are returned as sent, for the caller to judge.
std::optional<Hello> ParseHello(ByteView payload);
std::optional<Welcome> ParseWelcome(ByteView payload);
std::optional<Refusal> ParseRefusal(ByteView payload);

Bytes EncodeQuery();
// True for a query of this application, whatever version asks.
bool IsQuery(ByteView datagram);
Bytes EncodeAnswer(const SessionAnswer& answer);
std::optional<SessionAnswer> ParseAnswer(ByteView datagram);

// Cuts a TCP stream into frames. Once the stream is broken (a length of 0 or
// above MaxFrameLength) it stays broken and yields nothing more.
class FrameDecoder {
public:
  void Feed(ByteView bytes);
  // The next whole frame, if one has arrived.
  std::optional<Frame> Next();
  bool Broken() const { return broken_; }

private:
  Bytes buffer_;
  std::size_t start_ = 0;
  bool broken_ = false;
};

}  // namespace fortwar::net
