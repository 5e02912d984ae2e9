#include "game/app/terminationsignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace fortwar {

namespace {

constexpr std::array TakenSignals{SIGTERM, SIGINT, SIGHUP};

// [0] is read on the main thread, [1] written by the handler. Both stay open to
// the end of the process, as the handler does.
int signalSockets[2] = {-1, -1};

void OnSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // The write end does not block: when it is full, a signal is waiting already.
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  // Without the socket the signals keep their default action.
  if (signalSockets[0] < 0 &&
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSockets) != 0)
    return;
  notifier_ = std::make_unique<QSocketNotifier>(signalSockets[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::Take);

  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A file being written goes on being written.
  action.sa_flags = SA_RESTART;
  for (const int signal : TakenSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::Take() {
  // Signals that came together are one ending.
  char bytes[64];
  while (::read(signalSockets[0], bytes, sizeof bytes) > 0) {
  }
  if (onSignal_) onSignal_();
}

}  // namespace fortwar
