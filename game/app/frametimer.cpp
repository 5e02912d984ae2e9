#include "game/app/frametimer.h"

#include <QGuiApplication>
#include <cstdlib>

namespace fortwar {

QtFrameTimer::QtFrameTimer(std::function<void()> onFrame, QObject* parent)
    : QObject(parent), onFrame_(std::move(onFrame)) {
  clock_.start();
  if (const char* trace = std::getenv("FORTWAR_FRAME_TRACE"); trace && *trace) {
    trace_ = std::fopen(trace, "w");
  }
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &QtFrameTimer::Tick);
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
    pacer_.Reset(clock_.elapsed());
    Schedule();
  } else {
    wake_.stop();
  }
}

void QtFrameTimer::Schedule() {
  if (!enabled_ || !ApplicationActive()) return;
  wake_.start(static_cast<int>(pacer_.MillisecondsUntilDue(clock_.elapsed())));
}

void QtFrameTimer::Tick() {
  if (!enabled_ || !ApplicationActive()) return;
  if (pacer_.FrameDue(clock_.elapsed()) && onFrame_) {
    if (trace_) {
      std::fprintf(trace_, "%lld\n", static_cast<long long>(clock_.nsecsElapsed() / 1000));
      std::fflush(trace_);
    }
    onFrame_();
  }
  Schedule();
}

}  // namespace fortwar
