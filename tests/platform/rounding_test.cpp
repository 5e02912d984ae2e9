#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rounding.h"

namespace platform {
namespace {

TEST(RoundingTest, HalvesGoToEven) {
  const struct {
    double value;
    std::int32_t expected;
  } cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},   {-0.5, 0}, {-1.5, -2},
               {167.5, 168}, {0.49, 0}, {-2.51, -3}, {7.0, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(RoundingTest, OutOfRangeClamps) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(RoundHalfEven(1e300), kMax);
  EXPECT_EQ(RoundHalfEven(-1e300), kMin);
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(RoundHalfEven(-2147483648.4), kMin);
}

}  // namespace
}  // namespace platform
