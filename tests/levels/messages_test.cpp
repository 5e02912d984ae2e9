// The game message packet, its text fields and the senders.
#include "game/core/messages.h"

#include <gtest/gtest.h>

#include "tests/levels/levelgame.h"

namespace fortwar::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct PacketCase {
  std::int32_t kind;
  std::string text;
  Bytes bytes;
};

TEST(BuildGameMessage, KindLengthTextThenFourZeros) {
  const PacketCase cases[] = {
      {gmChat, "", {23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {gmContinue, "0;", {15, 0, 0, 0, 2, 0, 0, 0, '0', ';', 0, 0, 0, 0}},
      {gmPlayerRejoin, "1;", {25, 0, 0, 0, 2, 0, 0, 0, '1', ';', 0, 0, 0, 0}},
      // the chat line goes out in Windows-1252
      {gmChat, "h\xC3\xA5j \xE2\x82\xAC", {23, 0, 0, 0, 5, 0, 0, 0, 'h', 0xE5, 'j', ' ', 0x80, 0, 0, 0, 0}},
      {0x01020304, "", {4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-1, "", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildGameMessage(c.kind, c.text), c.bytes) << c.text;

  const Bytes longer = BuildGameMessage(gmChat, std::string(300, 'a'));
  ASSERT_EQ(longer.size(), 312u);
  EXPECT_EQ(longer[4], 300 % 256);
  EXPECT_EQ(longer[5], 300 / 256);
}

TEST(GameMessageKinds, EveryNumberHasItsName) {
  EXPECT_EQ(GameMessageKindName(gmTankPosition), "gmTankPosition");
  EXPECT_EQ(GameMessageKindName(19), "gmLevelScores");
  EXPECT_EQ(GameMessageKindName(gmPlayerRejoin), "gmPlayerRejoin");
  for (std::int32_t unused : {1, 2, 11, 13, 24, -1, 26}) {
    EXPECT_EQ(GameMessageKindName(unused), "") << unused;
  }
}

struct FieldCase {
  const char* text;
  std::int32_t n;
  std::int32_t result;
};

TEST(MessageField, ReadsFieldsAsTheReceiverNeedsThem) {
  const FieldCase cases[] = {
      {"12;34;", 0, 12},  {"12;34;", 1, 34},  {"12;34;", 2, 12}, {"12;34;", 5, 12},
      {"5;", 0, 5},       {"-3;8;", 0, -3},   {"1;;3;", 1, 7},   {"1;x;3;", 1, 7},
      {"5;6", 1, 7},      {"5;89", 1, 8},     {"5", 0, 7},       {"", 0, 7},
      {"12;34;", -1, 12}, {";", 0, 7},        {"99999999999;", 0, 7},
      {"0;1;2;3;4;5;6;7;8;9;", 9, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageField(c.text, c.n), c.result) << '"' << c.text << "\" " << c.n;
  }
}

TEST(MessageFields, WritesEachValueWithItsSemicolon) {
  EXPECT_EQ(MessageFields(3, true, false, TDirection::drDown, -5), "3;1;0;3;-5;");
  EXPECT_EQ(MessageFields(std::uint8_t{7}, INT32_MIN), "7;-2147483648;");
  EXPECT_EQ(MessageFields(), "");
}

TEST(SendGameMessage, NothingGoesOutWithoutASession) {
  GameOnFakes t;
  t.game.SendGameMessage(gmPause, "1;");
  EXPECT_TRUE(t.session.sent.empty());

  t.session.failSends = true;  // not even asked
  EXPECT_NO_THROW(t.game.SendGameMessage(gmPause, "1;"));
}

TEST(SendGameMessage, AnOpenSessionGetsThePacket) {
  GameOnFakes t;
  t.session.open = true;
  t.game.SendGameMessage(gmContinue, "0;");
  ASSERT_EQ(t.session.sent.size(), 1u);
  EXPECT_EQ(t.session.sent[0], BuildGameMessage(gmContinue, "0;"));
}

TEST(SendGameMessage, AFailingTransportNeverReachesTheGame) {
  GameOnFakes t;
  t.session.open = true;
  t.session.failSends = true;
  EXPECT_NO_THROW(t.game.SendGameMessage(gmChat, "hello"));
  EXPECT_TRUE(t.boxes.messages.empty());
}

TEST(SendTankPosition, NetworkGameSendsTheTankAsItIsNow) {
  GameOnFakes t;
  Game& g = t.game;
  t.session.open = true;
  g.Tanks[3].X = 120;
  g.Tanks[3].Y = -4;
  g.Tanks[3].Direction = TDirection::drDown;
  g.Tanks[3].Alive = false;  // also for a dead tank

  g.SinglePlayer = true;
  g.SendTankPosition(3);
  EXPECT_TRUE(t.session.sent.empty());

  g.SinglePlayer = false;
  g.SendTankPosition(3);
  g.SendTankPosition(TankCount);  // no such tank: nothing
  EXPECT_EQ(SentMessages(t.session), std::vector<std::string>{"0:3;120;-4;3;"});
}

}  // namespace
}  // namespace fortwar::testing
