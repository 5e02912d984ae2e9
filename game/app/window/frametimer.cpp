#include "game/app/window/frametimer.h"

#include <QGuiApplication>
#include <cstdlib>

namespace fortwar {

namespace {

FramePacer::Time Now() {
  return std::chrono::duration_cast<FramePacer::Time>(
      PreciseWake::Clock::now().time_since_epoch());
}

}  // namespace

QtFrameTimer::QtFrameTimer(std::function<void()> onFrame, QObject* parent)
    : QObject(parent), onFrame_(std::move(onFrame)), wake_([this] { Tick(); }) {
  if (const char* trace = std::getenv("FORTWAR_FRAME_TRACE"); trace && *trace) {
    trace_ = std::fopen(trace, "w");
  }
  // Frames stop while another application is active and resume when we are again.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] {
    if (enabled_ && ApplicationActive()) Schedule();
  });
}

QtFrameTimer::~QtFrameTimer() {
  if (trace_) std::fclose(trace_);
}

bool QtFrameTimer::ApplicationActive() const {
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void QtFrameTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    pacer_.Reset(Now());
    Schedule();
  } else {
    wake_.Stop();
  }
}

void QtFrameTimer::Schedule() {
  if (!enabled_ || !ApplicationActive()) return;
  wake_.WakeAt(PreciseWake::Clock::time_point(pacer_.NextDue(Now())));
}

void QtFrameTimer::Tick() {
  if (!enabled_ || !ApplicationActive()) return;
  const FramePacer::Time now = Now();
  if (pacer_.FrameDue(now) && onFrame_) {
    if (trace_) {
      std::fprintf(trace_, "%lld\n", static_cast<long long>(now.count()));
      std::fflush(trace_);
    }
    onFrame_();
  }
  Schedule();
}

}  // namespace fortwar
