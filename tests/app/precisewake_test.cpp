// The frame timer's wake: once, never before its time, and replaced or
// stopped completely, even after it fired and before the event loop saw it.
#include <gtest/gtest.h>

#include <QTest>
#include <thread>
#include <vector>

#include "apptesting.h"
#include "game/app/window/precisewake.h"

namespace fortwar {
namespace {

using namespace std::chrono_literals;
using Clock = PreciseWake::Clock;

class PreciseWakeTest : public ::testing::Test, testing::WithApp {
protected:
  PreciseWake wake_{[this] { wakes_.push_back(Clock::now()); }};
  std::vector<Clock::time_point> wakes_;

  void RunEventsFor(std::chrono::milliseconds span) { QTest::qWait(static_cast<int>(span.count())); }

  // Generous, so that a loaded machine does not fail it; then a while longer
  // to see that it came only once.
  void RunEventsUntilWoken() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !wakes_.empty(); }, 5000));
    RunEventsFor(40ms);
  }
};

TEST_F(PreciseWakeTest, WakesOnceAndNotBeforeItsTime) {
  const Clock::time_point when = Clock::now() + 15ms;
  wake_.WakeAt(when);
  RunEventsUntilWoken();
  ASSERT_EQ(wakes_.size(), 1u);
  EXPECT_GE(wakes_[0], when);
}

TEST_F(PreciseWakeTest, ATimePastWakesAtOnce) {
  wake_.WakeAt(Clock::now() - 1s);
  QCoreApplication::processEvents();
  EXPECT_EQ(wakes_.size(), 1u);
}

TEST_F(PreciseWakeTest, ANewTimeReplacesTheOneBefore) {
  const Clock::time_point later = Clock::now() + 40ms;
  wake_.WakeAt(Clock::now() + 10ms);
  wake_.WakeAt(later);
  RunEventsUntilWoken();
  ASSERT_EQ(wakes_.size(), 1u);
  EXPECT_GE(wakes_[0], later);
}

TEST_F(PreciseWakeTest, StopCancelsTheWake) {
  wake_.WakeAt(Clock::now() + 10ms);
  wake_.Stop();
  RunEventsFor(50ms);
  EXPECT_TRUE(wakes_.empty());
}

TEST_F(PreciseWakeTest, AWakeThatFiredUnseenIsForgottenWhenReplacedOrStopped) {
  wake_.WakeAt(Clock::now());
  std::this_thread::sleep_for(5ms);  // fired, but the event loop has not run
  const Clock::time_point later = Clock::now() + 30ms;
  wake_.WakeAt(later);
  QCoreApplication::processEvents();
  EXPECT_TRUE(wakes_.empty());
  RunEventsUntilWoken();
  ASSERT_EQ(wakes_.size(), 1u);
  EXPECT_GE(wakes_[0], later);

  wake_.WakeAt(Clock::now());
  std::this_thread::sleep_for(5ms);
  wake_.Stop();
  RunEventsFor(20ms);
  EXPECT_EQ(wakes_.size(), 1u);
}

}  // namespace
}  // namespace fortwar
