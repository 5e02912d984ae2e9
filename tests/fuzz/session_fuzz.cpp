// The session's byte stream from both sides: arbitrary bytes, in arbitrary
// pieces, to the host's or the joining side's end of a connection, and as a UDP
// query or answer. Whatever arrives, the events it yields keep their promises.
//
// Input: one byte choosing the side (and, for the host, whether it has room),
// then pieces, each a length byte and that many bytes.
#include <cstdint>
#include <string>

#include "game/net/connectionprotocol.h"
#include "game/net/sessionprotocol.h"

namespace {

using namespace fortwar::net;

void CheckName(const std::string& name) {
  if (name.size() > MaxNameBytes) __builtin_trap();
  for (const unsigned char c : name) {
    if (c < 32 || c == 127) __builtin_trap();
  }
}

void Check(ConnectionProtocol& end) {
  for (const ConnectionEvent& event : end.TakeEvents()) {
    if (event.kind == ConnectionEvent::Kind::Packet && event.packet.size() > MaxGamePacket) __builtin_trap();
    CheckName(event.playerName);
    CheckName(event.sessionName);
  }
  (void)end.TakeOutput();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const ByteView all(data + 1, size - 1);
  if (IsQuery(all)) (void)EncodeAnswer(SessionAnswer{});
  if (const auto answer = ParseAnswer(all)) CheckName(answer->sessionName);

  const bool host = (data[0] & 1) != 0;
  const bool hasRoom = (data[0] & 2) != 0;
  ConnectionProtocol end = host ? ConnectionProtocol::ForHost("Session", "Host", [=] { return hasRoom; })
                                : ConnectionProtocol::ForJoiner("Joiner");
  std::size_t at = 1;
  while (at < size && !end.Finished()) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    end.Feed(ByteView(data + at + 1, length));
    Check(end);
    at += 1 + length;
  }
  return 0;
}
