// Both ends of a connection as bytes: the handshake with its refusals, then
// game packets in order; whatever breaks the protocol ends the connection.
#include "game/net/connectionprotocol.h"

#include <gtest/gtest.h>

#include "tests/network/bytes.h"

namespace fortwar::net {
namespace {

using Kind = ConnectionEvent::Kind;
using net::testing::Concat;

ConnectionProtocol Host(bool room = true) {
  return ConnectionProtocol::ForHost("Duel", "Hosta", [room] { return room; });
}

std::vector<Kind> Kinds(const std::vector<ConnectionEvent>& events) {
  std::vector<Kind> kinds;
  for (const ConnectionEvent& e : events) kinds.push_back(e.kind);
  return kinds;
}

// Hands each end's output to the other until neither has anything to say.
void Exchange(ConnectionProtocol& a, ConnectionProtocol& b) {
  for (;;) {
    const Bytes fromA = a.TakeOutput(), fromB = b.TakeOutput();
    if (fromA.empty() && fromB.empty()) return;
    b.Feed(fromA);
    a.Feed(fromB);
  }
}

std::optional<Frame> OnlyFrame(const Bytes& stream) {
  FrameDecoder decoder;
  decoder.Feed(stream);
  std::optional<Frame> frame = decoder.Next();
  if (decoder.Next()) return std::nullopt;
  return frame;
}

TEST(ConnectionProtocol, HandshakeExchangesNamesThenPacketsGoBothWaysInOrder) {
  ConnectionProtocol host = Host();
  ConnectionProtocol joiner = ConnectionProtocol::ForJoiner("Joe");
  Exchange(host, joiner);

  const std::vector<ConnectionEvent> atHost = host.TakeEvents(), atJoiner = joiner.TakeEvents();
  ASSERT_EQ(Kinds(atHost), std::vector<Kind>{Kind::Joined});
  EXPECT_EQ(atHost[0].playerName, "Joe");
  ASSERT_EQ(Kinds(atJoiner), std::vector<Kind>{Kind::Joined});
  EXPECT_EQ(atJoiner[0].playerName, "Hosta");
  EXPECT_EQ(atJoiner[0].sessionName, "Duel");
  EXPECT_TRUE(host.Joined());
  EXPECT_TRUE(joiner.Joined());

  const Bytes packets[] = {{15, 0, 0, 0, 2, 0, 0, 0, '0', ';', 0, 0, 0, 0}, {}, {1}, Bytes(5000, 3)};
  Bytes stream;
  for (const Bytes& p : packets) stream = Concat({stream, EncodeGamePacket(p), EncodeKeepAlive()});
  joiner.Feed(stream);
  host.Feed(stream);
  for (ConnectionProtocol* end : {&host, &joiner}) {
    const std::vector<ConnectionEvent> got = end->TakeEvents();
    ASSERT_EQ(got.size(), std::size(packets));
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, Kind::Packet);
      EXPECT_EQ(got[i].packet, packets[i]) << i;
    }
    EXPECT_TRUE(end->TakeOutput().empty()) << "keep-alives need no answer";
  }
}

struct HelloCase {
  const char* what;
  Bytes stream;  // what the host receives first
  bool room;
  std::optional<RefusalReason> refusal;  // sent back and reported; none: broken, nothing sent
};

TEST(ConnectionProtocol, HostRefusesWithAReasonOrDropsAPeerThatBreaksTheHandshake) {
  ApplicationId other{};
  other[0] = 0x42;
  const Bytes good = EncodeHello(Hello{.playerName = "Joe"});
  const Bytes truncated = Concat({{static_cast<std::uint8_t>(good[0] - 1), 0, 0, 0},
                                  Bytes(good.begin() + 4, good.end() - 1)});
  const HelloCase cases[] = {
      {"a third player", good, false, RefusalReason::SessionFull},
      {"another application", EncodeHello(Hello{other, ProtocolVersion, "Joe"}), true,
       RefusalReason::WrongApplication},
      {"another version", EncodeHello(Hello{GameApplicationId, ProtocolVersion + 1, "Joe"}), true,
       RefusalReason::WrongVersion},
      {"another application and version", EncodeHello(Hello{other, 0, "Joe"}), true,
       RefusalReason::WrongApplication},
      {"a truncated hello", truncated, true, std::nullopt},
      {"a game packet before the hello", Concat({EncodeGamePacket(Bytes{1, 2, 3}), good}), true, std::nullopt},
      {"a keep-alive before the hello", EncodeKeepAlive(), true, std::nullopt},
      {"a welcome sent to the host", EncodeWelcome(Welcome{}), true, std::nullopt},
      {"an oversized frame", Bytes{0x01, 0x00, 0x01, 0x00}, true, std::nullopt},
      {"text instead of frames", Bytes{'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P'}, true, std::nullopt},
  };
  for (const HelloCase& c : cases) {
    ConnectionProtocol host = Host(c.room);
    host.Feed(c.stream);
    const std::vector<ConnectionEvent> events = host.TakeEvents();
    const Bytes output = host.TakeOutput();
    EXPECT_TRUE(host.Finished()) << c.what;
    EXPECT_FALSE(host.Joined()) << c.what;
    ASSERT_EQ(events.size(), 1u) << c.what;
    if (c.refusal) {
      EXPECT_EQ(events[0].kind, Kind::Refused) << c.what;
      EXPECT_EQ(events[0].reason, *c.refusal) << c.what;
      const std::optional<Frame> frame = OnlyFrame(output);
      ASSERT_TRUE(frame) << c.what;
      ASSERT_EQ(frame->type, FrameType::Refusal) << c.what;
      EXPECT_EQ(ParseRefusal(frame->payload)->reason, *c.refusal) << c.what;
    } else {
      EXPECT_EQ(events[0].kind, Kind::Broken) << c.what;
      EXPECT_TRUE(output.empty()) << c.what;
    }
    host.Feed(good);
    EXPECT_TRUE(host.TakeEvents().empty()) << c.what << ": nothing is read after the end";
  }
}

// The host may turn a waiting connection away before its hello: it is told why,
// and whatever it sends after that is not read.
TEST(ConnectionProtocol, HostTurnsAWaitingConnectionAwayWithAReason) {
  ConnectionProtocol host = Host();
  host.Refuse(RefusalReason::SessionFull);
  EXPECT_TRUE(host.Finished());
  const std::vector<ConnectionEvent> events = host.TakeEvents();
  ASSERT_EQ(Kinds(events), std::vector<Kind>{Kind::Refused});
  EXPECT_EQ(events[0].reason, RefusalReason::SessionFull);
  EXPECT_EQ(host.TakeOutput(), EncodeRefusal(Refusal{RefusalReason::SessionFull}));

  host.Feed(EncodeHello(Hello{.playerName = "Joe"}));
  EXPECT_TRUE(host.TakeEvents().empty());
  EXPECT_TRUE(host.TakeOutput().empty());
}

TEST(ConnectionProtocol, AJoinedOrFinishedConnectionIsNotRefusedAfterwards) {
  ConnectionProtocol joined = Host();
  joined.Feed(EncodeHello(Hello{.playerName = "Joe"}));
  ConnectionProtocol broken = Host();
  broken.Feed(EncodeKeepAlive());
  ConnectionProtocol joiner = ConnectionProtocol::ForJoiner("Joe");
  for (ConnectionProtocol* end : {&joined, &broken, &joiner}) {
    end->TakeEvents();
    end->TakeOutput();
    end->Refuse(RefusalReason::SessionFull);
    EXPECT_TRUE(end->TakeEvents().empty());
    EXPECT_TRUE(end->TakeOutput().empty());
  }
  EXPECT_TRUE(joined.Joined());
}

// The refused player learns why; a welcome it cannot take is a refusal too, and
// anything else breaks the handshake.
TEST(ConnectionProtocol, JoinerChecksTheHostsAnswer) {
  ApplicationId other{};
  other[7] = 1;
  struct Case {
    const char* what;
    Bytes stream;
    Kind kind;
    RefusalReason reason;
  };
  const Case cases[] = {
      {"refused: full", EncodeRefusal(Refusal{RefusalReason::SessionFull}), Kind::Refused,
       RefusalReason::SessionFull},
      {"refused: another application", EncodeRefusal(Refusal{RefusalReason::WrongApplication}), Kind::Refused,
       RefusalReason::WrongApplication},
      {"refused: another version", EncodeRefusal(Refusal{RefusalReason::WrongVersion}), Kind::Refused,
       RefusalReason::WrongVersion},
      {"another application", EncodeWelcome(Welcome{other, ProtocolVersion, "H", "S"}), Kind::Refused,
       RefusalReason::WrongApplication},
      {"another version", EncodeWelcome(Welcome{GameApplicationId, 2, "H", "S"}), Kind::Refused,
       RefusalReason::WrongVersion},
      {"a game packet first", EncodeGamePacket(Bytes{1}), Kind::Broken, {}},
      {"a refusal of no known reason", EncodeFrame(FrameType::Refusal, Bytes{9, 1, 0, 0, 0}), Kind::Broken, {}},
      {"a hello", EncodeHello(Hello{}), Kind::Broken, {}},
      {"an unknown frame type", EncodeFrame(static_cast<FrameType>(77), {}), Kind::Broken, {}},
  };
  for (const Case& c : cases) {
    ConnectionProtocol joiner = ConnectionProtocol::ForJoiner("Joe");
    joiner.TakeOutput();
    joiner.Feed(c.stream);
    const std::vector<ConnectionEvent> events = joiner.TakeEvents();
    ASSERT_EQ(events.size(), 1u) << c.what;
    EXPECT_EQ(events[0].kind, c.kind) << c.what;
    if (c.kind == Kind::Refused) {
      EXPECT_EQ(events[0].reason, c.reason) << c.what;
    }
    EXPECT_TRUE(joiner.Finished()) << c.what;
  }
}

TEST(ConnectionProtocol, AfterTheHandshakeOnlyPacketsAndKeepAlivesMayCome) {
  // A keep-alive is empty: one with a payload is as malformed as any other bad frame.
  const Bytes intruders[] = {EncodeHello(Hello{}),
                             EncodeWelcome(Welcome{}),
                             EncodeRefusal(Refusal{}),
                             EncodeFrame(static_cast<FrameType>(0), {}),
                             Bytes{0, 0, 0, 0},
                             EncodeFrame(FrameType::KeepAlive, Bytes(1, 0)),
                             EncodeFrame(FrameType::KeepAlive, Bytes(100, 'k')),
                             EncodeFrame(FrameType::KeepAlive, Bytes(MaxFrameLength - 1, 'k'))};
  for (const Bytes& intruder : intruders) {
    ConnectionProtocol host = Host();
    host.Feed(Concat({EncodeHello(Hello{.playerName = "Joe"}), EncodeGamePacket(Bytes{1}), intruder,
                      EncodeGamePacket(Bytes{2})}));
    EXPECT_EQ(Kinds(host.TakeEvents()), (std::vector<Kind>{Kind::Joined, Kind::Packet, Kind::Broken}))
        << intruder.size();
    EXPECT_TRUE(host.Finished());
  }
}

TEST(ConnectionProtocol, NamesFromTheOtherMachineArriveCleaned) {
  const std::string hostile = "\x1B]0;owned\x07" + std::string(80, 'n');
  ConnectionProtocol host = ConnectionProtocol::ForHost("Duel\r\n", "H\tost", [] { return true; });
  ConnectionProtocol joiner = ConnectionProtocol::ForJoiner(hostile);
  Exchange(host, joiner);
  const std::vector<ConnectionEvent> atHost = host.TakeEvents(), atJoiner = joiner.TakeEvents();
  ASSERT_EQ(atHost.size(), 1u);
  EXPECT_EQ(atHost[0].playerName, "]0;owned" + std::string(56, 'n'));
  ASSERT_EQ(atJoiner.size(), 1u);
  EXPECT_EQ(atJoiner[0].playerName, "Host");
  EXPECT_EQ(atJoiner[0].sessionName, "Duel");

  // A hand-made hello whose name holds control characters, sent raw.
  const Bytes raw = EncodeFrame(FrameType::Hello, Concat({Bytes(16, 0), {1, 0, 0, 0, 5, 'A', 0, 'b', 127, 'c'}}));
  ConnectionProtocol other = Host();
  other.Feed(raw);
  const std::vector<ConnectionEvent> events = other.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].playerName, "Abc");
}

}  // namespace
}  // namespace fortwar::net
