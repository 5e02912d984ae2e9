#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/timers.h"

namespace fortwar {
namespace {

using namespace std::chrono_literals;
using Time = FramePacer::Time;

// Drives the pacer every millisecond from `from` to `to`; returns the frame times.
std::vector<Time> Drive(FramePacer& pacer, Time from, Time to) {
  std::vector<Time> frames;
  for (Time t = from; t <= to; t += 1ms)
    if (pacer.FrameDue(t)) frames.push_back(t);
  return frames;
}

TEST(FramePacerTest, AtMostOneFramePerInterval) {
  FramePacer pacer;
  pacer.Reset(0ms);
  EXPECT_EQ(Drive(pacer, 0ms, 100ms), (std::vector<Time>{0ms, 31ms, 62ms, 93ms}));
  EXPECT_EQ(pacer.NextDue(100ms), 124ms);
}

TEST(FramePacerTest, AFrameIsDueAtTheMicrosecondTheIntervalEnds) {
  FramePacer pacer;
  pacer.Reset(5'250us);
  EXPECT_EQ(pacer.NextDue(5'250us), 5'250us);  // the first frame runs at once
  ASSERT_TRUE(pacer.FrameDue(5'250us));
  EXPECT_EQ(pacer.NextDue(6'000us), 36'250us);
  EXPECT_FALSE(pacer.FrameDue(36'249us));
  EXPECT_TRUE(pacer.FrameDue(36'250us));
}

// A pacer whose first frame ran at 0.
struct StartedPacerTest : ::testing::Test {
  void SetUp() override {
    pacer.Reset(0ms);
    ASSERT_TRUE(pacer.FrameDue(0ms));
  }
  FramePacer pacer;
};

TEST_F(StartedPacerTest, ALateFrameIsNotMadeUp) {
  ASSERT_TRUE(pacer.FrameDue(200ms));  // the loop was busy for a while
  EXPECT_FALSE(pacer.FrameDue(201ms));
  EXPECT_FALSE(pacer.FrameDue(230ms));
  EXPECT_TRUE(pacer.FrameDue(231ms));
}

TEST_F(StartedPacerTest, ANewIntervalTakesEffectAtTheNextFrame) {
  pacer.SetInterval(30);
  EXPECT_EQ(pacer.Interval(), 30);
  EXPECT_FALSE(pacer.FrameDue(29ms));
  EXPECT_TRUE(pacer.FrameDue(30ms));
}

TEST_F(StartedPacerTest, ResetStartsAFreshInterval) {
  pacer.Reset(10ms);  // switched off and on again
  EXPECT_TRUE(pacer.FrameDue(10ms));
  EXPECT_FALSE(pacer.FrameDue(40ms));
}

struct RateCase {
  int stepMs;
  int expectedRate;
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << "a frame every " << c.stepMs << " ms: " << c.expectedRate << " per second";
}

std::string RateName(const ::testing::TestParamInfo<RateCase>& info) {
  return "Every" + std::to_string(info.param.stepMs) + "ms_" + std::to_string(info.param.expectedRate) + "fps";
}

class FrameRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRateTest, MeasuresWholeFramesPerSecond) {
  // Frames arrive every stepMs, slower than the interval allows.
  FramePacer pacer;
  pacer.Reset(0ms);
  for (Time t = 0ms; t <= 3000ms; t += std::chrono::milliseconds(GetParam().stepMs))
    pacer.FrameDue(t);
  EXPECT_EQ(pacer.FrameRate(), GetParam().expectedRate);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest,
                         ::testing::Values(RateCase{40, 25}, RateCase{38, 26}, RateCase{41, 24},
                                           RateCase{31, 32}, RateCase{100, 10},
                                           // 26 frames in 1014 ms: 25.6 rounds to 26
                                           RateCase{39, 26}),
                         RateName);

TEST(FrameRateTest, IsZeroBeforeTheFirstSecond) {
  FramePacer pacer;
  pacer.Reset(0ms);
  Drive(pacer, 0ms, 900ms);
  EXPECT_EQ(pacer.FrameRate(), 0);
}

}  // namespace
}  // namespace fortwar
