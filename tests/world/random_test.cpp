#include <gtest/gtest.h>

#include "game/core/random.h"

namespace fortwar {
namespace {

TEST(RandomTest, DrawsStayInTheirRange) {
  TRandom random(99);
  for (int i = 0; i < 1000; ++i) {
    const std::int32_t n = 1 + i % 17;
    const std::int32_t v = random.Random(n);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, n);
  }
}

TEST(RandomTest, AnEmptyRangeGivesZeroAndStillTakesADraw) {
  for (std::int32_t empty : {0, -1, -50}) {
    TRandom random(7);
    EXPECT_EQ(random.Random(empty), 0);
    std::mt19937 reference(7);
    reference.discard(1);
    EXPECT_EQ(random.Random(1000), std::uniform_int_distribution<std::int32_t>(0, 999)(reference))
        << empty;
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameGame) {
  TRandom a(2026), b(2026);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Random(640), b.Random(640));
}

}  // namespace
}  // namespace fortwar
