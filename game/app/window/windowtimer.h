#pragma once
// A window timer as the game expects it: switching it on while it runs does not
// restart it.
#include <QObject>
#include <QTimer>
#include <functional>

#include "game/core/timers.h"

namespace fortwar {

class QtWindowTimer final : public QObject, public ITimer {
  Q_OBJECT
public:
  QtWindowTimer(int intervalMs, std::function<void()> onTick, QObject* parent = nullptr);

  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return timer_.isActive(); }
  void SetInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
  int Interval() const override { return timer_.interval(); }

private:
  QTimer timer_;
};

}  // namespace fortwar
