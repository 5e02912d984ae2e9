// A game packet's round trip between a host and a joining session over
// 127.0.0.1: from Send on the host until the joining machine's handler has the
// packet and answers, and the answer has reached the host's handler. Both ends
// run in this one process on one event loop, as each runs on its own machine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "game/app/session/tcpsession.h"

namespace fortwar::net {
namespace {

constexpr int WaitMs = 5000;

// Runs the event loop until done() holds or WaitMs have passed; the handlers
// quit the loop at each event so that done() is checked at once.
bool RunUntil(QEventLoop& loop, const std::function<bool()>& done) {
  bool late = false;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
    late = true;
    loop.quit();
  });
  timeout.start(WaitMs);
  while (!done() && !late) loop.exec();
  return done();
}

std::span<const std::uint8_t> AsPacket(const std::vector<std::uint8_t>& bytes) { return bytes; }

void RoundTrip(benchmark::State& state, std::size_t packetSize) {
  TcpSession host, joining;
  QEventLoop loop;
  int replies = 0;
  std::size_t replySize = 0;
  const std::vector<std::uint8_t> packet(packetSize, 0x5a);
  const std::vector<std::uint8_t> reply(packetSize, 0xa5);

  bool joined = false;
  TcpSession::Handlers hostHandlers;
  hostHandlers.message = [&](const std::string&, std::span<const std::uint8_t> got) {
    ++replies;
    replySize = got.size();
    loop.quit();
  };
  hostHandlers.joined = [&](const std::string&, bool) {
    joined = true;
    loop.quit();
  };
  host.SetHandlers(std::move(hostHandlers));
  // The joining machine answers every packet at once, from its handler.
  TcpSession::Handlers joiningHandlers;
  joiningHandlers.message = [&](const std::string&, std::span<const std::uint8_t>) {
    joining.Send(AsPacket(reply));
  };
  joining.SetHandlers(std::move(joiningHandlers));
  host.StartDelivery();
  joining.StartDelivery();

  if (!host.Host("Bench", "Host", 0)) {
    state.SkipWithError("could not host a session");
    return;
  }
  std::optional<JoinResult> result;
  joining.Join("127.0.0.1", host.Port(), "Guest", [&](JoinResult r) {
    result = r;
    loop.quit();
  });
  if (!RunUntil(loop, [&] { return result.has_value() && joined; }) || *result != JoinResult::Joined) {
    state.SkipWithError("the joining session did not get in");
    return;
  }

  for (auto _ : state) {
    const int before = replies;
    host.Send(AsPacket(packet));
    if (!RunUntil(loop, [&] { return replies > before; })) {
      state.SkipWithError("no reply came back");
      return;
    }
  }
  if (replySize != packetSize) state.SkipWithError("the reply came back with another size");
}

// A tank position is a few bytes; a chat line is a few hundred.
void BM_SessionRoundTrip(benchmark::State& state) {
  RoundTrip(state, static_cast<std::size_t>(state.range(0)));
}
BENCHMARK(BM_SessionRoundTrip)->Arg(16)->Arg(512)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace fortwar::net

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
