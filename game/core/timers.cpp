#include "game/core/timers.h"

#include "platform/rounding.h"

namespace fortwar {

namespace {
constexpr std::int64_t RateWindowMs = 1000;
}

void FramePacer::Reset(std::int64_t nowMs) {
  started_ = false;
  rateWindowStartMs_ = nowMs;
  framesInWindow_ = 0;
}

bool FramePacer::FrameDue(std::int64_t nowMs) {
  if (started_ && nowMs - lastFrameMs_ < interval_) return false;
  if (!started_) rateWindowStartMs_ = nowMs;
  started_ = true;
  lastFrameMs_ = nowMs;
  ++framesInWindow_;
  const std::int64_t elapsed = nowMs - rateWindowStartMs_;
  if (elapsed >= RateWindowMs) {
    // Frames counted over the window, to the nearest whole number per second.
    frameRate_ = platform::RoundHalfEven(static_cast<double>(framesInWindow_ - 1) * 1000.0 /
                                         static_cast<double>(elapsed));
    rateWindowStartMs_ = nowMs;
    framesInWindow_ = 1;
  }
  return true;
}

std::int64_t FramePacer::MillisecondsUntilDue(std::int64_t nowMs) const {
  if (!started_) return 0;
  const std::int64_t due = lastFrameMs_ + interval_ - nowMs;
  return due > 0 ? due : 0;
}

}  // namespace fortwar
