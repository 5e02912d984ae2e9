#include "game/core/timers.h"

#include "platform/rounding.h"

namespace fortwar {

namespace {
constexpr std::chrono::seconds RateWindow{1};
}

void FramePacer::Reset(Time now) {
  started_ = false;
  rateWindowStart_ = now;
  framesInWindow_ = 0;
}

bool FramePacer::FrameDue(Time now) {
  if (started_ && now - lastFrame_ < interval_) return false;
  if (!started_) rateWindowStart_ = now;
  started_ = true;
  lastFrame_ = now;
  ++framesInWindow_;
  const Time elapsed = now - rateWindowStart_;
  if (elapsed >= RateWindow) {
    // Frames counted over the window, to the nearest whole number per second.
    const double seconds = std::chrono::duration<double>(elapsed).count();
    frameRate_ = platform::RoundHalfEven(static_cast<double>(framesInWindow_ - 1) / seconds);
    rateWindowStart_ = now;
    framesInWindow_ = 1;
  }
  return true;
}

FramePacer::Time FramePacer::NextDue(Time now) const {
  return started_ ? lastFrame_ + interval_ : now;
}

}  // namespace fortwar
