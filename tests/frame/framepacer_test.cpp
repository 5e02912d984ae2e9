#include <gtest/gtest.h>

#include "game/core/timers.h"

namespace fortwar {
namespace {

// Drives the pacer every millisecond from `from` to `to`; returns the frame times.
std::vector<std::int64_t> Drive(FramePacer& pacer, std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> frames;
  for (std::int64_t t = from; t <= to; ++t)
    if (pacer.FrameDue(t)) frames.push_back(t);
  return frames;
}

TEST(FramePacerTest, AtMostOneFramePerInterval) {
  FramePacer pacer;
  pacer.Reset(0);
  EXPECT_EQ(Drive(pacer, 0, 100), (std::vector<std::int64_t>{0, 31, 62, 93}));
  EXPECT_EQ(pacer.MillisecondsUntilDue(100), 24);
  EXPECT_EQ(pacer.MillisecondsUntilDue(124), 0);
}

TEST(FramePacerTest, ALateFrameIsNotMadeUp) {
  FramePacer pacer;
  pacer.Reset(0);
  ASSERT_TRUE(pacer.FrameDue(0));
  ASSERT_TRUE(pacer.FrameDue(200));  // the loop was busy for a while
  EXPECT_FALSE(pacer.FrameDue(201));
  EXPECT_FALSE(pacer.FrameDue(230));
  EXPECT_TRUE(pacer.FrameDue(231));
}

TEST(FramePacerTest, ANewIntervalTakesEffectAtTheNextFrame) {
  FramePacer pacer;
  pacer.Reset(0);
  ASSERT_TRUE(pacer.FrameDue(0));
  pacer.SetInterval(30);
  EXPECT_FALSE(pacer.FrameDue(29));
  EXPECT_TRUE(pacer.FrameDue(30));
}

struct RateCase {
  int stepMs;
  int expectedRate;
};

class FrameRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRateTest, MeasuresWholeFramesPerSecond) {
  // Frames arrive every stepMs, slower than the interval allows.
  FramePacer pacer;
  pacer.Reset(0);
  for (std::int64_t t = 0; t <= 3000; t += GetParam().stepMs) pacer.FrameDue(t);
  EXPECT_EQ(pacer.FrameRate(), GetParam().expectedRate);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest,
                         ::testing::Values(RateCase{40, 25}, RateCase{38, 26}, RateCase{41, 24},
                                           RateCase{31, 32}, RateCase{100, 10},
                                           // 26 frames in 1014 ms: 25.6 rounds to 26
                                           RateCase{39, 26}));

TEST(FrameRateTest, IsZeroBeforeTheFirstSecond) {
  FramePacer pacer;
  pacer.Reset(0);
  Drive(pacer, 0, 900);
  EXPECT_EQ(pacer.FrameRate(), 0);
}

}  // namespace
}  // namespace fortwar
