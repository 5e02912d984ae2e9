#pragma once
// A one-shot wake at a point of the steady clock, to the microsecond. Qt's own
// timers count whole milliseconds and, on the GLib event loop, wake up to a
// millisecond after the deadline; a timerfd watched by the event loop does not.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace fortwar {

class PreciseWake final : public QObject {
  Q_OBJECT
public:
  using Clock = std::chrono::steady_clock;

  explicit PreciseWake(std::function<void()> onWake, QObject* parent = nullptr);
  ~PreciseWake() override;

  // Wakes once at `when`, at once if it has passed; replaces a wake not yet run.
  void WakeAt(Clock::time_point when);
  void Stop();

private:
  void Fired();

  std::function<void()> onWake_;
  int timerFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  // Only where no timerfd can be had: Qt's timer, rounded up to whole milliseconds.
  QTimer fallback_;
};

}  // namespace fortwar
