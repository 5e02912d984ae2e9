#include "game/app/window/windowtimer.h"

namespace fortwar {

QtWindowTimer::QtWindowTimer(int intervalMs, std::function<void()> onTick, QObject* parent)
    : QObject(parent) {
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, [tick = std::move(onTick)] {
    if (tick) tick();
  });
}

void QtWindowTimer::SetEnabled(bool enabled) {
  if (enabled && !timer_.isActive())
    timer_.start();
  else if (!enabled)
    timer_.stop();
}

}  // namespace fortwar
