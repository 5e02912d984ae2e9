// The other player joining and leaving, and chat lines both ways.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/net/sessionprotocol.h"
#include "tests/network_core/netgame.h"

namespace fortwar::testing {
namespace {

TEST(JoinNotice, OnlyTheHostIsToldOfAPlayerFromAnotherMachine) {
  struct Case {
    Machine machine;
    bool remote;
    bool shown;
  };
  for (const Case& c : {Case{Machine::Host, true, true}, Case{Machine::Host, false, false},
                        Case{Machine::Joining, true, false}, Case{Machine::Joining, false, false}}) {
    NetGame t(c.machine);
    const std::string before = WorldState(t.game);
    t.game.OnPlayerJoined("Åsa", c.remote);
    if (c.shown) {
      ASSERT_EQ(t.boxes.messages.size(), 1u);
      EXPECT_EQ(t.boxes.messages[0].text, "Åsa is ready!");
      EXPECT_EQ(t.boxes.messages[0].caption, "DX-Tankfort");
      EXPECT_EQ(t.boxes.messages[0].icon, TBoxIcon::None);
      EXPECT_FALSE(t.boxes.messages[0].framesHeld);  // frames go on behind it
    } else {
      EXPECT_TRUE(t.boxes.messages.empty());
    }
    EXPECT_EQ(WorldState(t.game), before);
    EXPECT_TRUE(t.session.sent.empty());
  }
}

TEST(JoinNotice, AJoinersNameShowsOnOneLineInBothNotices) {
  // The hello of a joiner whose name would forge a notice of its own.
  const std::string raw = "Eve\u2029Anna left the game...\u2028";
  std::vector<std::uint8_t> payload(16, 0);
  PutInt32(payload, 1);
  payload.push_back(static_cast<std::uint8_t>(raw.size()));
  payload.insert(payload.end(), raw.begin(), raw.end());
  const std::optional<net::Hello> hello = net::ParseHello(payload);
  ASSERT_TRUE(hello);

  NetGame t(Machine::Host);
  t.game.OnPlayerJoined(hello->playerName, true);
  t.game.OnPlayerLeft(hello->playerName);
  ASSERT_EQ(t.boxes.messages.size(), 2u);
  EXPECT_EQ(t.boxes.messages[0].text, "Eve Anna left the game...  is ready!");
  EXPECT_EQ(t.boxes.messages[1].text, "Eve Anna left the game...  left the game...");
}

TEST(LeaveNotice, NamesThePlayerAndChangesNothingElse) {
  for (Machine machine : {Machine::Host, Machine::Joining}) {
    NetGame t(machine);
    const std::string before = WorldState(t.game);
    t.game.OnPlayerLeft("Bo");
    ASSERT_EQ(t.boxes.messages.size(), 1u);
    EXPECT_EQ(t.boxes.messages[0].text, "Bo left the game...");
    EXPECT_EQ(t.boxes.messages[0].caption, "DX-Tankfort");
    EXPECT_EQ(t.boxes.messages[0].icon, TBoxIcon::None);
    EXPECT_FALSE(t.boxes.messages[0].framesHeld);
    EXPECT_EQ(WorldState(t.game), before);
    EXPECT_FALSE(t.game.SinglePlayer);
    EXPECT_EQ(t.game.LocalPlayer, machine == Machine::Host ? 0 : 1);
  }
}

TEST(LeaveNotice, AJoiningMachineThatTookOverMovesItsPlayerToTheHostsSlot) {
  NetGame t(Machine::Joining);
  TTank departed;
  departed.X = 120;
  departed.Alive = true;
  TTank own;
  own.X = 320;
  own.Y = 200;
  own.Alive = true;
  own.MinesLaid = 2;
  t.game.Tanks[0] = departed;
  t.game.Tanks[1] = own;
  t.game.Bullets[1].Active = true;
  t.game.Bullets[1].Owner = 1;
  t.game.SavedTanks[1].Speed = 3;
  t.game.Player0InGame = false;  // the host had lost its last life
  t.game.RemoteMoving = true;
  t.session.host = true;  // the session has named this machine the host

  t.game.OnPlayerLeft("Ann");
  ASSERT_EQ(t.boxes.messages.size(), 1u);
  EXPECT_EQ(t.boxes.messages[0].text, "Ann left the game...");
  EXPECT_EQ(t.game.LocalPlayer, 0);
  EXPECT_EQ(t.game.Tanks[0].X, 320);
  EXPECT_EQ(t.game.Tanks[0].Y, 200);
  EXPECT_EQ(t.game.Tanks[0].MinesLaid, 2);
  EXPECT_EQ(t.game.Tanks[1].X, 120);
  EXPECT_TRUE(t.game.Bullets[0].Active);
  EXPECT_EQ(t.game.Bullets[0].Owner, 0);
  EXPECT_FALSE(t.game.Bullets[1].Active);
  EXPECT_EQ(t.game.SavedTanks[0].Speed, 3);
  EXPECT_TRUE(t.game.Player0InGame);
  EXPECT_FALSE(t.game.Player1InGame);
  EXPECT_FALSE(t.game.RemoteMoving);
  EXPECT_TRUE(t.session.sent.empty());
}

TEST(Chat, ALineTravelsInWindows1252AndArrivesAsTyped) {
  NetGame host(Machine::Host), joining(Machine::Joining);
  const std::string typed = "h\xC3\xA5j \xE2\x82\xAC 5 > 4";  // "håj € 5 > 4"
  host.game.OnChatSend(typed);
  ASSERT_EQ(host.session.sent.size(), 1u);
  const Bytes& packet = host.session.sent[0];
  EXPECT_EQ(packet, RawPacket(gmChat, 11, std::string("h\xE5j \x80 5 > 4\0\0\0\0", 15)));

  joining.game.DXPlay1Message("Host", packet);
  EXPECT_EQ(joining.window.chatShows, 1);
  EXPECT_EQ(joining.window.chatLines, std::vector<std::string>{"Host > " + typed});

  joining.game.OnChatSend("\xC3\x96k!");  // "Ök!"
  host.game.DXPlay1Message("Guest", joining.session.sent.at(0));
  EXPECT_EQ(host.window.chatLines, std::vector<std::string>{"Guest > \xC3\x96k!"});
}

TEST(Chat, AnEmptyLineIsSentAndShownAsTheNameAlone) {
  NetGame sender(Machine::Joining), receiver(Machine::Host);
  sender.game.OnChatSend("");
  EXPECT_EQ(sender.Sent(), std::vector<std::string>{"23:"});
  receiver.game.DXPlay1Message("Guest", sender.session.sent.at(0));
  EXPECT_EQ(receiver.window.chatShows, 1);
  EXPECT_EQ(receiver.window.chatLines, std::vector<std::string>{"Guest > "});
}

TEST(Chat, EveryArrivingLineShowsTheWindowAgain) {
  NetGame t;
  t.Receive(gmChat, "one");
  t.Receive(gmChat, "two");
  EXPECT_EQ(t.window.chatShows, 2);
  EXPECT_EQ(t.window.chatLines, (std::vector<std::string>{"Peer > one", "Peer > two"}));
  EXPECT_EQ(t.game.RemoteMoving, false);
}

struct LongTextCase {
  std::string text;   // as it comes off the wire
  std::string shown;  // after the sender's name
};

// Characters, not bytes: every character past 0x7F takes more than one in UTF-8.
std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(Chat, AReceivedTextLongerThanTheLimitIsCutToItAndMarked) {
  const std::size_t limit = ChatLineLimit;
  const std::string a = Repeated("a", limit + 1);
  const LongTextCase cases[] = {
      {a.substr(0, limit - 1), a.substr(0, limit - 1)},
      {a.substr(0, limit), a.substr(0, limit)},  // at the limit: whole
      {a, a.substr(0, limit - 1) + "…"},
      {Repeated("b", 60000), Repeated("b", limit - 1) + "…"},
      // Cut in characters: "å" is one byte on the wire and two in UTF-8.
      {Repeated("\xE5", limit), Repeated("å", limit)},
      {Repeated("\xE5", limit + 44), Repeated("å", limit - 1) + "…"},
  };
  for (const LongTextCase& c : cases) {
    NetGame t;
    t.ReceivePacket(RawPacket(gmChat, static_cast<std::int32_t>(c.text.size()), c.text + '\0'));
    ASSERT_EQ(t.window.chatLines.size(), 1u) << c.text.size();
    EXPECT_EQ(t.window.chatLines[0], "Peer > " + c.shown) << c.text.size();
    EXPECT_LE(Utf8Length(t.window.chatLines[0]) - Utf8Length("Peer > "), limit) << c.text.size();
  }
}

struct OneLineCase {
  const char* what;
  std::string from;
  std::string text;   // as it comes off the wire
  std::string shown;  // the whole line
};

TEST(Chat, AReceivedLineIsOneLineWhateverControlsItHolds) {
  const std::size_t limit = ChatLineLimit;
  const OneLineCase cases[] = {
      {"line feed", "Peer", "one\ntwo", "Peer > one two"},
      {"carriage return", "Peer", "one\rtwo", "Peer > one two"},
      {"CR LF: a space each", "Peer", "one\r\ntwo\r\n", "Peer > one  two  "},
      {"a forged line", "Peer", "hi\nAlpha > hi", "Peer > hi Alpha > hi"},
      {"tab", "Peer", "a\tb", "Peer > a b"},
      {"escape and bell", "Peer", "\x1B[31mred\x07", "Peer >  [31mred "},
      {"DEL", "Peer", "a\x7F" "b", "Peer > a b"},
      {"NUL ends the text", "Peer", std::string("a\0b", 3), "Peer > a"},
      // The unassigned bytes become C1 controls; the other high bytes stay characters.
      {"C1", "Peer", "\x81\x8D\x8F\x90\x9D|\x85\x80", "Peer >      |\xE2\x80\xA6\xE2\x82\xAC"},
      {"255 line feeds", "Peer", std::string(255, '\n'), "Peer > " + std::string(255, ' ')},
      {"controls at the limit", "Peer", Repeated("a\n", limit / 2), "Peer > " + Repeated("a ", limit / 2)},
      {"controls past the limit", "Peer", Repeated("\r\n", limit),
       "Peer > " + std::string(limit - 1, ' ') + "…"},
      // A name is shown on one line whatever session handed it over.
      {"a separator in the name", "Ann\xE2\x80\xA9" "Alpha", "hi", "Ann Alpha > hi"},
      {"a line separator, frame marks and NEL in the name",
       "A\xE2\x80\xA8" "B\xEF\xB7\x90" "C\xEF\xB7\x91" "D\xC2\x85", "hi", "A B C D  > hi"},
      {"printable characters stay", "Åsa", "h\xE5j \x80 5 > 4", "Åsa > håj € 5 > 4"},
  };
  for (const OneLineCase& c : cases) {
    NetGame t;
    t.game.DXPlay1Message(c.from, RawPacket(gmChat, static_cast<std::int32_t>(c.text.size()), c.text + '\0'));
    ASSERT_EQ(t.window.chatLines.size(), 1u) << c.what;
    EXPECT_EQ(t.window.chatLines[0], c.shown) << c.what;
    EXPECT_EQ(t.window.chatShows, 1) << c.what;
  }
}

}  // namespace
}  // namespace fortwar::testing
