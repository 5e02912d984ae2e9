// Whatever the other machine sends, the receiver neither fails nor writes
// outside a table (the sanitizer build sees the writes): random packets, well
// formed and not, on both machines.
#include <gtest/gtest.h>

#include <random>

#include "tests/network_core/netgame.h"

namespace fortwar::testing {
namespace {

// A field as a peer might write it: in range, at a table's edge, far out, or no number.
std::string RandomField(std::mt19937& rng) {
  static const char* const Odd[] = {"", "x", "-", "2147483647", "-2147483648", "99999999999", " 3", "0x10"};
  switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: return std::to_string(std::uniform_int_distribution<int>(-2, 13)(rng));
    case 1: return std::to_string(std::uniform_int_distribution<int>(-1000, 1000)(rng));
    case 2: return std::to_string(static_cast<std::int32_t>(rng()));
    default: return Odd[std::uniform_int_distribution<int>(0, 7)(rng)];
  }
}

Bytes RandomPacket(std::mt19937& rng) {
  const std::int32_t kind = std::uniform_int_distribution<int>(-1, 26)(rng);
  if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
    Bytes noise(std::uniform_int_distribution<std::size_t>(0, 40)(rng));
    for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
    return noise;
  }
  std::string text;
  const int fields = std::uniform_int_distribution<int>(0, 11)(rng);
  for (int i = 0; i < fields; ++i) text += RandomField(rng) + ";";
  const std::int32_t claimed = std::uniform_int_distribution<int>(0, 4)(rng) == 0
                                   ? static_cast<std::int32_t>(rng())
                                   : static_cast<std::int32_t>(text.size());
  return RawPacket(kind, claimed, text);
}

TEST(ReceiverGarbage, RandomPacketsNeverFailOnEitherMachine) {
  for (Machine machine : {Machine::Host, Machine::Joining}) {
    NetGame t(machine);
    t.WriteLevel(1, "[LevelInfo]\r\nName=One\r\n[Wall0]\r\nWallType=5\r\nLeft=0\r\nTop=0\r\n");
    t.game.CurrentLevel = 1;
    t.game.StartNewGame();
    std::mt19937 rng(machine == Machine::Host ? 11u : 12u);
    for (int i = 0; i < 20000; ++i) {
      const Bytes packet = RandomPacket(rng);
      t.ReceivePacket(packet);
      ASSERT_LE(t.game.WallCount, WallLimit) << "after packet " << i;
      t.sound.calls.clear();
      t.window.chatLines.clear();
    }
  }
}

}  // namespace
}  // namespace fortwar::testing
