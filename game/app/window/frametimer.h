#pragma once
// The frame timer: a frame at most once per interval, only while the game is the
// active application, without busy-waiting between frames.
#include <QObject>
#include <cstdio>
#include <functional>

#include "game/app/window/precisewake.h"
#include "game/core/timers.h"

namespace fortwar {

class QtFrameTimer final : public QObject, public IFrameTimer {
  Q_OBJECT
public:
  explicit QtFrameTimer(std::function<void()> onFrame, QObject* parent = nullptr);
  ~QtFrameTimer() override;

  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return enabled_; }
  void SetInterval(int milliseconds) override { pacer_.SetInterval(milliseconds); }
  int Interval() const override { return pacer_.Interval(); }
  int FrameRate() const override { return pacer_.FrameRate(); }

private:
  void Tick();
  void Schedule();
  bool ApplicationActive() const;

  std::function<void()> onFrame_;
  FramePacer pacer_;
  PreciseWake wake_;
  bool enabled_ = false;
  // With FORTWAR_FRAME_TRACE naming a file, the start time of every frame in
  // microseconds, one per line, for measuring the frame intervals.
  std::FILE* trace_ = nullptr;
};

}  // namespace fortwar
