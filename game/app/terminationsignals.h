#pragma once
// SIGTERM, SIGINT and SIGHUP as a call on the main thread. The handler only
// writes a byte to a socket that the event loop watches: nothing else it could
// do is safe inside a signal handler.
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace fortwar {

class TerminationSignals final : public QObject {
public:
  // `onSignal` runs in whichever event loop is running, nested ones too.
  explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  // The handler stays: a signal from here on is absorbed, since ending the
  // process in the middle of its teardown could cut a file it writes.
  ~TerminationSignals() override;

private:
  void Take();

  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace fortwar
