#pragma once
#include <cstdint>

namespace fortwar {

// A window timer. Switching it on while it runs does not restart it.
class ITimer {
public:
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;

protected:
  ~ITimer() = default;
};

// The frame timer also reports its measured rate, whole frames per second.
class IFrameTimer : public ITimer {
public:
  virtual int FrameRate() const = 0;

protected:
  ~IFrameTimer() = default;
};

// Paces the frames of the frame timer: at most one per interval, and counts
// them into a rate renewed about once a second. Driven by a clock in ms.
class FramePacer {
public:
  void SetInterval(int milliseconds) { interval_ = milliseconds; }
  int Interval() const { return interval_; }
  // Restarts the pacing, as after a pause or a change of the active window.
  void Reset(std::int64_t nowMs);
  // True when a frame is due now; the frame is then counted.
  bool FrameDue(std::int64_t nowMs);
  // Milliseconds until the next frame is due (0 when due now).
  std::int64_t MillisecondsUntilDue(std::int64_t nowMs) const;
  int FrameRate() const { return frameRate_; }

private:
  int interval_ = 31;
  bool started_ = false;
  std::int64_t lastFrameMs_ = 0;
  std::int64_t rateWindowStartMs_ = 0;
  int framesInWindow_ = 0;
  int frameRate_ = 0;
};

}  // namespace fortwar
