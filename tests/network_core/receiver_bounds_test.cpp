// What the receiver takes from a packet, and what it refuses: short packets,
// lengths that lie, indices outside their tables and kinds that mean nothing.
#include <gtest/gtest.h>

#include <climits>

#include "tests/network_core/netgame.h"

namespace fortwar::testing {
namespace {

TEST(ReceivedPacket, ShorterThanItsHeadIsIgnored) {
  const Bytes full = BuildGameMessage(gmContinue, "");
  for (std::size_t size = 0; size < 8; ++size) {
    NetGame t;
    t.ReceivePacket(std::span(full).first(size));
    EXPECT_FALSE(t.game.StartRequested) << size;
    EXPECT_TRUE(t.PlatformUntouched()) << size;
  }
  NetGame t;
  t.ReceivePacket(std::span(full).first(8));  // the head alone: an empty text
  EXPECT_TRUE(t.game.StartRequested);
}

struct TextCase {
  std::int32_t claimed;
  std::string body;
  std::string line;
};

TEST(ReceivedPacket, TextStopsAtItsLengthThePacketsEndOrAZeroByte) {
  using namespace std::string_literals;
  const TextCase cases[] = {
      {3, "abc\0\0\0\0"s, "Peer > abc"},
      {2, "abc"s, "Peer > ab"},
      {100, "abc"s, "Peer > abc"},          // more than the packet holds
      {INT_MAX, "abc"s, "Peer > abc"},
      {0, "abc"s, "Peer > "},
      {-1, "abc"s, "Peer > "},
      {INT_MIN, "abc"s, "Peer > "},
      {5, "ab\0cd"s, "Peer > ab"},          // never past a 0 byte
      {5, "\0abcd"s, "Peer > "},
      {4, ""s, "Peer > "},                  // the head and nothing after it
  };
  for (const TextCase& c : cases) {
    NetGame t;
    t.ReceivePacket(RawPacket(gmChat, c.claimed, c.body));
    EXPECT_EQ(t.window.chatLines, std::vector<std::string>{c.line}) << c.claimed << " " << c.body;
  }
}

TEST(ReceivedPacket, FieldsCutShortByThePacketsEndAreReadAsTheyStand) {
  NetGame t;
  // TextLength claims far more than the 10 bytes that follow; no terminator.
  t.ReceivePacket(RawPacket(gmTankPosition, 1000, "4;50;60;3;"));
  EXPECT_EQ(t.game.Tanks[4].X, 50);
  EXPECT_EQ(t.game.Tanks[4].Y, 60);
  EXPECT_EQ(t.game.Tanks[4].Direction, TDirection::drDown);
}

struct IndexCase {
  std::int32_t kind;
  const char* text;
};

TEST(ReceivedPacket, AnIndexOutsideItsTableDropsTheWholeMessage) {
  const IndexCase cases[] = {
      {gmTankPosition, "-1;5;6;1;"},        {gmTankPosition, "12;5;6;1;"},
      {gmTankSpawned, "-1;5;6;1;1;2;0;0;0;5;"}, {gmTankSpawned, "12;5;6;1;1;2;1;"},
      {gmTankDestroyed, "-1;1;"},           {gmTankDestroyed, "12;1;"},
      {gmTankMove, "-1;2;"},                {gmTankMove, "12;2;"},
      {gmBulletFired, "-1;1;5;6;5;0;2;0;"}, {gmBulletFired, "12;1;5;6;5;0;2;0;"},
      {gmBulletFired, "1;-1;5;6;5;0;2;0;"}, {gmBulletFired, "1;12;5;6;5;0;2;0;"},
      {gmBulletRemoved, "-1;"},             {gmBulletRemoved, "12;"},
      {gmPowerUpSpawned, "-1;1;5;6;"},      {gmPowerUpSpawned, "6;1;5;6;"},
      {gmPowerUpTaken, "-1;1;"},            {gmPowerUpTaken, "6;1;"},
      {gmPowerUpTaken, "0;-1;"},            {gmPowerUpTaken, "0;12;"},
      {gmWallDestroyed, "-1;1;"},           {gmWallDestroyed, "401;1;"},
      {gmPlaySound, "-1;0;0;"},             {gmPlaySound, "13;0;0;"},
      {gmPlaySound, "2147483647;0;0;"},     {gmTankPosition, "-2147483648;5;6;1;"},
  };
  for (const IndexCase& c : cases) {
    NetGame t;
    FillTables(t.game);
    EXPECT_FALSE(ReceiveLeavesATrace(t, c.kind, c.text)) << c.kind << " " << c.text;
  }
}

TEST(ReceivedPacket, AnIndexAtTheEndsOfItsTableIsTaken) {
  const IndexCase cases[] = {
      {gmTankPosition, "0;5;6;1;"},         {gmTankPosition, "11;5;6;1;"},
      {gmTankSpawned, "0;5;6;1;1;2;0;0;0;5;"}, {gmTankSpawned, "11;5;6;1;1;2;1;"},
      {gmTankDestroyed, "11;0;"},
      {gmBulletFired, "0;0;5;6;5;0;2;0;"},  {gmBulletFired, "11;11;5;6;5;0;2;1;"},
      {gmBulletRemoved, "0;"},              {gmBulletRemoved, "11;"},
      {gmPowerUpSpawned, "0;1;5;6;"},       {gmPowerUpSpawned, "5;1;5;6;"},
      {gmPowerUpTaken, "0;0;"},             {gmPowerUpTaken, "5;11;"},
      {gmWallDestroyed, "0;1;"},            {gmWallDestroyed, "400;1;"},
      {gmPlaySound, "0;0;0;"},              {gmPlaySound, "12;0;0;"},
  };
  for (const IndexCase& c : cases) {
    NetGame t;
    FillTables(t.game);
    EXPECT_TRUE(ReceiveLeavesATrace(t, c.kind, c.text)) << c.kind << " " << c.text;
  }
}

TEST(ReceivedPacket, AnUnreadableIndexReadsAsSevenAndIsTaken) {
  NetGame t;
  t.Receive(gmPlaySound, "x;-300;0;");
  EXPECT_EQ(t.sound.calls, (std::vector<SoundCall>{{"SetPan", 7, 0}, {"SetVolume", 7, -300}, {"Play", 7, 0}}));
}

TEST(ReceivedPacket, KindsThatMeanNothingAreIgnoredOnBothMachines) {
  for (Machine machine : {Machine::Host, Machine::Joining}) {
    for (std::int32_t kind : {1, 2, 11, 13, 24, -1, 26, 255, INT_MIN, INT_MAX}) {
      NetGame t(machine);
      FillTables(t.game);
      EXPECT_FALSE(ReceiveLeavesATrace(t, kind, "1;1;1;1;1;1;1;1;1;1;")) << kind;
    }
  }
}

}  // namespace
}  // namespace fortwar::testing
