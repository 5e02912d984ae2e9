// The session's bytes: frames, names, handshake payloads, and the session query
// and its answer.
#include "game/net/sessionprotocol.h"

#include <gtest/gtest.h>

#include "tests/network/bytes.h"

namespace fortwar::net {
namespace {

using net::testing::Concat;

Bytes U32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::vector<Frame> DecodeAll(FrameDecoder& decoder) {
  std::vector<Frame> frames;
  while (std::optional<Frame> frame = decoder.Next()) frames.push_back(std::move(*frame));
  return frames;
}

// ---- Frames

TEST(EncodeFrame, LengthCountsTheTypeByteAndPayload) {
  EXPECT_EQ(EncodeKeepAlive(), (Bytes{1, 0, 0, 0, 5}));
  EXPECT_EQ(EncodeGamePacket(Bytes{15, 0, 0, 0, 2, 0, 0, 0, '0', ';', 0, 0, 0, 0}),
            (Bytes{15, 0, 0, 0, 4, 15, 0, 0, 0, 2, 0, 0, 0, '0', ';', 0, 0, 0, 0}));
  const Bytes big(MaxGamePacket, 0xAB);
  const Bytes frame = EncodeGamePacket(big);
  ASSERT_EQ(frame.size(), 4 + MaxFrameLength);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 5), (Bytes{0x00, 0x00, 0x01, 0x00, 4}));
}

struct DecodeCase {
  const char* what;
  Bytes stream;
  std::size_t frames;  // whole frames yielded
  bool broken;
};

TEST(FrameDecoder, YieldsWholeFramesAndBreaksOnBadLengths) {
  const Bytes oversize = Concat({U32(MaxFrameLength + 1), {4}});
  const Bytes largest = Concat({U32(MaxFrameLength), {4}, Bytes(MaxFrameLength - 1, 7)});
  const DecodeCase cases[] = {
      {"nothing", {}, 0, false},
      {"part of a length", {1, 0, 0}, 0, false},
      {"a length without its body", {3, 0, 0, 0, 4, 1}, 0, false},
      {"one keep-alive", {1, 0, 0, 0, 5}, 1, false},
      {"two frames at once", {1, 0, 0, 0, 5, 2, 0, 0, 0, 4, 9}, 2, false},
      {"a frame and the start of the next", {1, 0, 0, 0, 5, 2, 0}, 1, false},
      {"a length of zero", {0, 0, 0, 0, 5}, 0, true},
      {"a frame, then a length of zero", {1, 0, 0, 0, 5, 0, 0, 0, 0}, 1, true},
      {"a length above 64 KiB", oversize, 0, true},
      {"a length of 4 GiB - 1", {0xFF, 0xFF, 0xFF, 0xFF}, 0, true},
      {"the largest frame", largest, 1, false},
  };
  for (const DecodeCase& c : cases) {
    FrameDecoder decoder;
    decoder.Feed(c.stream);
    EXPECT_EQ(DecodeAll(decoder).size(), c.frames) << c.what;
    EXPECT_EQ(decoder.Broken(), c.broken) << c.what;
  }
}

TEST(FrameDecoder, ByteByByteGivesTheSameFramesAsAllAtOnce) {
  const Bytes stream = Concat({EncodeGamePacket(Text("first")), EncodeKeepAlive(), EncodeGamePacket({}),
                               EncodeGamePacket(Bytes(3000, 0x5A)), EncodeGamePacket(Text("last"))});
  FrameDecoder whole;
  whole.Feed(stream);
  const std::vector<Frame> expected = DecodeAll(whole);
  ASSERT_EQ(expected.size(), 5u);

  FrameDecoder trickle;
  std::vector<Frame> got;
  for (const std::uint8_t b : stream) {
    trickle.Feed(Bytes{b});
    for (Frame& f : DecodeAll(trickle)) got.push_back(std::move(f));
  }
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, expected[i].type) << i;
    EXPECT_EQ(got[i].payload, expected[i].payload) << i;
  }
  EXPECT_EQ(got[0].payload, Text("first"));
  EXPECT_EQ(got[1].type, FrameType::KeepAlive);
  EXPECT_TRUE(got[2].payload.empty());
  EXPECT_EQ(got[4].payload, Text("last"));
}

TEST(FrameDecoder, StaysBrokenWhateverFollows) {
  FrameDecoder decoder;
  decoder.Feed(Concat({U32(MaxFrameLength + 1)}));
  EXPECT_FALSE(decoder.Next());
  decoder.Feed(EncodeKeepAlive());
  EXPECT_FALSE(decoder.Next());
  EXPECT_TRUE(decoder.Broken());
}

// ---- Names

struct NameCase {
  const char* what;
  std::string raw;
  std::string clean;
};

TEST(CleanName, DropsControlCharactersAndCutsAtACharacterBoundary) {
  const std::string a63(63, 'a'), a62(62, 'a'), a64(64, 'a');
  const NameCase cases[] = {
      {"plain", "Anna", "Anna"},
      {"empty", "", ""},
      {"controls and DEL", std::string("A\x01n\tn\na\x1F\x7F!", 10), "Anna!"},
      {"NUL inside", std::string("Bo\0b", 4), "Bob"},
      {"only controls", "\r\n\x1B", ""},
      {"UTF-8 kept", "J\xC3\xB6rg \xE2\x82\xAC", "J\xC3\xB6rg \xE2\x82\xAC"},
      {"exactly 64 bytes", a64, a64},
      {"65 bytes cut to 64", a64 + "b", a64},
      {"two-byte character across the cut", a63 + "\xC3\xA9", a63},
      {"three-byte character across the cut", a62 + "\xE2\x82\xAC", a62},
      {"four-byte character across the cut", a62 + "\xF0\x9F\x98\x80", a62},
      {"two-byte character ending at 64", a62 + "\xC3\xA9" + "x", a62 + "\xC3\xA9"},
      {"controls do not count toward the limit", std::string(10, '\n') + a64, a64},
      {"long run of continuation bytes", std::string(100, '\x80'), ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(CleanName(c.raw), c.clean) << c.what;
}

// Each character besides the controls that could break a line where a name is shown.
struct BreakerCase {
  const char* what;
  std::string utf8;
};
const BreakerCase LineBreakers[] = {
    {"line separator", "\xE2\x80\xA8"}, {"paragraph separator", "\xE2\x80\xA9"},
    {"frame start", "\xEF\xB7\x90"},  {"frame end", "\xEF\xB7\x91"},
    {"NEL", "\xC2\x85"},              {"first C1 control", "\xC2\x80"},
    {"last C1 control", "\xC2\x9F"},
};

TEST(CleanName, ShowsEveryOtherLineBreakerAsASpace) {
  const std::string a62(62, 'a');
  for (const BreakerCase& c : LineBreakers) {
    const NameCase cases[] = {
        {"inside", "Eve" + c.utf8 + "Anna left the game..." + c.utf8, "Eve Anna left the game... "},
        {"only that", c.utf8 + c.utf8, "  "},
        // A space is one byte: what follows moves up and counts toward the limit.
        {"before the cut", c.utf8 + a62 + "bcd", " " + a62 + "b"},
        {"halves joined by taking out a control", c.utf8.substr(0, 1) + "\n" + c.utf8.substr(1) + "x", " x"},
    };
    for (const NameCase& n : cases) EXPECT_EQ(CleanName(n.raw), n.clean) << c.what << ", " << n.what;
  }
  // Printable characters near them stay.
  EXPECT_EQ(CleanName("\xC2\xA0\xE2\x80\xA7\xEF\xB7\x92\xC2\xA9"), "\xC2\xA0\xE2\x80\xA7\xEF\xB7\x92\xC2\xA9");
}

// ---- Handshake payloads

Bytes PayloadOf(const Bytes& frame) { return Bytes(frame.begin() + 5, frame.end()); }

TEST(Hello, RoundTripsWithACleanedName) {
  const Bytes frame = EncodeHello(Hello{.playerName = "Kim"});
  EXPECT_EQ(frame, Concat({U32(1 + 16 + 4 + 1 + 3), {1}, Bytes(16, 0), U32(ProtocolVersion), {3}, Text("Kim")}));
  const std::optional<Hello> hello = ParseHello(PayloadOf(frame));
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->application, GameApplicationId);
  EXPECT_EQ(hello->version, ProtocolVersion);
  EXPECT_EQ(hello->playerName, "Kim");

  const Bytes hostile = Concat({Bytes(16, 0), U32(1), {200}, Text("\x1B[2J"), Bytes(196, 'x')});
  const std::optional<Hello> cleaned = ParseHello(hostile);
  ASSERT_TRUE(cleaned);
  EXPECT_EQ(cleaned->playerName, "[2J" + std::string(61, 'x'));
}

TEST(Hello, EveryTruncationAndAnyExtraByteIsRejected) {
  const Bytes payload = PayloadOf(EncodeHello(Hello{.playerName = "Kim"}));
  for (std::size_t n = 0; n < payload.size(); ++n)
    EXPECT_FALSE(ParseHello(Bytes(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
  EXPECT_FALSE(ParseHello(Concat({payload, {0}})));
  // a name length that runs past the payload
  Bytes longName = payload;
  longName[20] = 4;
  EXPECT_FALSE(ParseHello(longName));
}

TEST(Hello, IdentifierAndVersionComeBackAsSentForTheCallerToJudge) {
  ApplicationId other{};
  other[15] = 1;
  const std::optional<Hello> hello = ParseHello(PayloadOf(EncodeHello(Hello{other, 7, "X"})));
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->application, other);
  EXPECT_EQ(hello->version, 7u);
}

TEST(Welcome, RoundTripsAndRejectsTruncation) {
  const Bytes payload = PayloadOf(EncodeWelcome(Welcome{.playerName = "Host", .sessionName = "Friday fight"}));
  const std::optional<Welcome> welcome = ParseWelcome(payload);
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->playerName, "Host");
  EXPECT_EQ(welcome->sessionName, "Friday fight");
  for (std::size_t n = 0; n < payload.size(); ++n)
    EXPECT_FALSE(ParseWelcome(Bytes(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
  EXPECT_FALSE(ParseWelcome(Concat({payload, {0}})));
}

TEST(Refusal, CarriesAKnownReasonAndTheHostsVersion) {
  EXPECT_EQ(EncodeRefusal(Refusal{RefusalReason::SessionFull, 1}), (Bytes{6, 0, 0, 0, 3, 1, 1, 0, 0, 0}));
  for (const RefusalReason reason :
       {RefusalReason::SessionFull, RefusalReason::WrongApplication, RefusalReason::WrongVersion}) {
    const std::optional<Refusal> refusal = ParseRefusal(PayloadOf(EncodeRefusal(Refusal{reason, 9})));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, reason);
    EXPECT_EQ(refusal->version, 9u);
  }
  EXPECT_FALSE(ParseRefusal(Bytes{0, 1, 0, 0, 0}));
  EXPECT_FALSE(ParseRefusal(Bytes{4, 1, 0, 0, 0}));
  EXPECT_FALSE(ParseRefusal(Bytes{1, 1, 0, 0}));
  EXPECT_FALSE(ParseRefusal(Bytes{1, 1, 0, 0, 0, 0}));
}

// ---- Session query and answer

TEST(SessionQuery, IsMagicIdentifierAndVersion) {
  const Bytes query = EncodeQuery();
  EXPECT_EQ(query, Concat({Text("FWSQ"), Bytes(16, 0), U32(ProtocolVersion)}));
  EXPECT_TRUE(IsQuery(query));
  EXPECT_TRUE(IsQuery(Concat({Text("FWSQ"), Bytes(16, 0), U32(99)}))) << "any version may ask";

  Bytes otherApplication = query;
  otherApplication[4] = 1;
  const Bytes notQueries[] = {
      {},
      Bytes(query.begin(), query.end() - 1),
      Concat({query, {0}}),
      Concat({Text("FWSA"), Bytes(16, 0), U32(ProtocolVersion)}),
      otherApplication,
  };
  for (const Bytes& datagram : notQueries) EXPECT_FALSE(IsQuery(datagram)) << datagram.size();
}

TEST(SessionAnswer, RoundTripsAndTellsAFullSession) {
  const Bytes datagram =
      EncodeAnswer(SessionAnswer{.instance = 0x0807060504030201, .port = 50000, .players = 2, .maxPlayers = 2,
                                 .sessionName = "Duel"});
  EXPECT_EQ(datagram, Concat({Text("FWSA"), Bytes(16, 0), U32(ProtocolVersion), {1, 2, 3, 4, 5, 6, 7, 8},
                              {0x50, 0xC3, 2, 2, 4}, Text("Duel")}));
  const std::optional<SessionAnswer> answer = ParseAnswer(datagram);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->instance, 0x0807060504030201u);
  EXPECT_EQ(answer->port, 50000);
  EXPECT_EQ(answer->sessionName, "Duel");
  EXPECT_TRUE(answer->Full());
  const std::optional<SessionAnswer> open = ParseAnswer(EncodeAnswer(SessionAnswer{.players = 1, .sessionName = ""}));
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->Full());
}

TEST(SessionAnswer, BadAnswersAreDroppedAndNamesCleaned) {
  const Bytes good = EncodeAnswer(SessionAnswer{.sessionName = "Duel"});
  Bytes otherApplication = good, noPort = good;
  otherApplication[10] = 0xEE;
  noPort[32] = noPort[33] = 0;
  const Bytes bad[] = {
      {}, Bytes(good.begin(), good.end() - 1), Concat({good, {0}}), EncodeQuery(), otherApplication, noPort,
  };
  for (const Bytes& datagram : bad) EXPECT_FALSE(ParseAnswer(datagram)) << datagram.size();

  const Bytes hostile =
      Concat({Text("FWSA"), Bytes(16, 0), U32(1), Bytes(8, 0), {0x50, 0xC3, 1, 2, 6}, Text("A\nB\x07" "CD")});
  const std::optional<SessionAnswer> answer = ParseAnswer(hostile);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->sessionName, "ABCD");
}

// Every name that comes off the wire, as a player, host or session name, shows on one line.
TEST(NamesOffTheWire, ShowOnOneLine) {
  for (const BreakerCase& c : LineBreakers) {
    const std::string raw = "Eve" + c.utf8 + "Anna\n" + c.utf8;
    const Bytes name = Concat({{static_cast<std::uint8_t>(raw.size())}, Text(raw)});
    const std::optional<Hello> hello = ParseHello(Concat({Bytes(16, 0), U32(1), name}));
    const std::optional<Welcome> welcome = ParseWelcome(Concat({Bytes(16, 0), U32(1), name, name}));
    const std::optional<SessionAnswer> answer =
        ParseAnswer(Concat({Text("FWSA"), Bytes(16, 0), U32(1), Bytes(8, 0), {0x50, 0xC3, 1, 2}, name}));
    ASSERT_TRUE(hello && welcome && answer) << c.what;
    for (const std::string* shown :
         {&hello->playerName, &welcome->playerName, &welcome->sessionName, &answer->sessionName})
      EXPECT_EQ(*shown, "Eve Anna ") << c.what;
  }
}

}  // namespace
}  // namespace fortwar::net
