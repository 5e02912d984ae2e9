#pragma once
// Two game cores joined by an in-memory session: the host and the joining
// machine of one network game, in one test process. A packet one machine sends
// waits in a queue until the test delivers it to the other machine's OnMessage,
// so every run takes the same steps.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/fakeplatform.h"

namespace fortwar::testing {

class PairedSession final : public ISession {
public:
  PairedSession(bool host, std::string localName) : host_(host), localName_(std::move(localName)) {}

  bool open = true;
  // Packets sent and not yet delivered to the other machine, oldest first.
  std::deque<std::vector<std::uint8_t>> outbox;
  // Called at each send, before the packet is queued (to see the sender's state then).
  std::function<void(std::span<const std::uint8_t>)> onSend;

  bool IsOpen() const override { return open; }
  bool IsHost() const override { return host_; }
  std::string LocalPlayerName() const override { return open ? localName_ : std::string(); }
  void Send(std::span<const std::uint8_t> packet) override {
    if (!open) return;
    if (onSend) onSend(packet);
    outbox.emplace_back(packet.begin(), packet.end());
  }
  const std::string& Name() const { return localName_; }

private:
  bool host_;
  std::string localName_;
};

// One machine: fakes of every platform service but the session.
struct PairedMachine {
  FakeSurface surface;
  FakeSoundBank sound;
  FakeInputSource input;
  PairedSession session;
  FakeTimer dxTimer, timer1, timer2;
  FakeSettingsStore settings;
  FakeFileSystem files;
  FakeBoxes boxes;
  FakeRandom random;
  FakeShell shell;
  FakeMainWindow window;
  Game game{GamePlatform{surface, sound, input, session, dxTimer, timer1, timer2, settings, files,
                         boxes, random, shell, window}};

  PairedMachine(bool host, const std::string& name) : session(host, name) {
    boxes.game = &game;
    // Start-up opens the session as the settings dialog and the wizard would.
    shell.multiplayer = true;
    shell.sessionOpens = true;
  }
  PairedMachine(const PairedMachine&) = delete;
  PairedMachine& operator=(const PairedMachine&) = delete;
};

struct SessionPair {
  PairedMachine host{true, "Host"};
  PairedMachine joining{false, "Guest"};

  // Called for each packet right after it reached the other machine.
  std::function<void(const PairedMachine& to, std::span<const std::uint8_t> packet)> onDelivered;

  PairedMachine& Other(const PairedMachine& m) { return &m == &host ? joining : host; }

  // Delivers what `from` has sent so far, in order; what the receiver sends in
  // answer waits for the next delivery.
  void DeliverFrom(PairedMachine& from) {
    PairedMachine& to = Other(from);
    std::deque<std::vector<std::uint8_t>> batch;
    batch.swap(from.session.outbox);
    for (const auto& packet : batch) {
      to.game.OnMessage(from.session.Name(), packet);
      if (onDelivered) onDelivered(to, packet);
    }
  }

  // Delivers both ways until neither machine has anything left to say (at most
  // `rounds` exchanges, so two machines answering each other forever stop).
  void DeliverAll(int rounds = 16) {
    for (int i = 0; i < rounds && (!host.session.outbox.empty() || !joining.session.outbox.empty()); ++i) {
      DeliverFrom(host);
      DeliverFrom(joining);
    }
  }
};

}  // namespace fortwar::testing
