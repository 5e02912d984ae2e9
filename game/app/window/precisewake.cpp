#include "game/app/window/precisewake.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace fortwar {

namespace {

static_assert(PreciseWake::Clock::is_steady);

// The steady clock is CLOCK_MONOTONIC, which the timerfd is set on.
timespec ToTimespec(PreciseWake::Clock::time_point when) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(when.time_since_epoch());
  timespec result{};
  result.tv_sec = static_cast<time_t>(duration_cast<seconds>(sinceEpoch).count());
  result.tv_nsec = static_cast<long>((sinceEpoch % seconds(1)).count());
  // An all-zero time would disarm the timer instead of firing it.
  if (result.tv_sec <= 0 && result.tv_nsec <= 0) result = {0, 1};
  return result;
}

}  // namespace

PreciseWake::PreciseWake(std::function<void()> onWake, QObject* parent)
    : QObject(parent), onWake_(std::move(onWake)) {
  timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timerFd_ >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PreciseWake::Fired);
  } else {
    fallback_.setSingleShot(true);
    fallback_.setTimerType(Qt::PreciseTimer);
    connect(&fallback_, &QTimer::timeout, this, &PreciseWake::Fired);
  }
}

PreciseWake::~PreciseWake() {
  notifier_.reset();
  if (timerFd_ >= 0) close(timerFd_);
}

void PreciseWake::WakeAt(Clock::time_point when) {
  if (timerFd_ < 0) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now());
    fallback_.start(std::max(wait, std::chrono::milliseconds(0)));
    return;
  }
  itimerspec setting{};
  setting.it_value = ToTimespec(when);
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void PreciseWake::Stop() {
  if (timerFd_ < 0) {
    fallback_.stop();
    return;
  }
  // Setting the timer also forgets a wake that fired but was not read yet.
  const itimerspec disarmed{};
  timerfd_settime(timerFd_, 0, &disarmed, nullptr);
}

void PreciseWake::Fired() {
  if (timerFd_ >= 0) {
    std::uint64_t expirations = 0;
    // Nothing to read: the wake was stopped or moved after it fired.
    if (read(timerFd_, &expirations, sizeof expirations) != sizeof expirations) return;
  }
  if (onWake_) onWake_();
}

}  // namespace fortwar
