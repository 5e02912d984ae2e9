#pragma once
#include <chrono>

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
// them into a rate renewed about once a second. Driven by a steady clock read
// to the microsecond, so that a frame can run the moment it is due.
class FramePacer {
public:
  using Time = std::chrono::microseconds;

  void SetInterval(int milliseconds) { interval_ = std::chrono::milliseconds(milliseconds); }
  int Interval() const { return static_cast<int>(interval_.count()); }
  // Restarts the pacing, as after a pause or a change of the active window.
  void Reset(Time now);
  // True when a frame is due now; the frame is then counted.
  bool FrameDue(Time now);
  // When the next frame is due: now or earlier while none has run since Reset.
  Time NextDue(Time now) const;
  int FrameRate() const { return frameRate_; }

private:
  std::chrono::milliseconds interval_{31};
  bool started_ = false;
  Time lastFrame_{0};
  Time rateWindowStart_{0};
  int framesInWindow_ = 0;
  int frameRate_ = 0;
};

}  // namespace fortwar
