#pragma once
// Two game cores joined by an in-memory session: the host and the joining
// machine of one network game, in one test process. A packet one machine sends
// waits in a queue until the test delivers it to the other machine's OnMessage,
// so every run takes the same steps.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tests/support/fakeplatform.h"

namespace fortwar::testing {

class PairedSession final : public ISession {
public:
  PairedSession(bool host, std::string localName) : host_(host), localName_(std::move(localName)) {}

  bool open = true;
  // Another player is in the session; without one a send reaches nobody.
  bool peer = true;
  // Packets sent and not yet delivered to the other machine, oldest first.
  std::deque<std::vector<std::uint8_t>> outbox;
  // Called at each send, before the packet is queued (to see the sender's state then).
  std::function<void(std::span<const std::uint8_t>)> onSend;

  bool IsOpen() const override { return open; }
  bool IsHost() const override { return host_; }
  std::string LocalPlayerName() const override { return open ? localName_ : std::string(); }
  void Send(std::span<const std::uint8_t> packet) override {
    if (!open || !peer) return;
    if (onSend) onSend(packet);
    outbox.emplace_back(packet.begin(), packet.end());
  }
  const std::string& Name() const { return localName_; }
  // The host has left and this machine has taken over as the session's host.
  void BecomeHost() { host_ = true; }

private:
  bool host_;
  std::string localName_;
};

// A window timer that counts its starts: switching it on while it runs does
// not restart it, switching it off and on again does.
class PairedTimer final : public FakeTimer {
public:
  int starts = 0;
  void SetEnabled(bool e) override {
    if (e && !enabled) ++starts;
    FakeTimer::SetEnabled(e);
  }
};

// One machine: fakes of every platform service but the session.
struct PairedMachine {
  FakeSurface surface;
  FakeSoundBank sound;
  FakeInputSource input;
  PairedSession session;
  FakeTimer dxTimer;
  PairedTimer timer1, timer2;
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
  // A machine that joins the joining machine after the host has left.
  std::unique_ptr<PairedMachine> newcomer;

  // Called for each packet right after it reached the other machine.
  std::function<void(const PairedMachine& to, std::span<const std::uint8_t> packet)> onDelivered;

  // The two machines the session joins now; null for an end with nobody there.
  PairedMachine* ends[2] = {&host, &joining};

  PairedMachine* Other(const PairedMachine& m) { return &m == ends[0] ? ends[1] : &m == ends[1] ? ends[0] : nullptr; }

  // Delivers what `from` has sent so far, in order; what the receiver sends in
  // answer waits for the next delivery. Without another machine it is lost.
  void DeliverFrom(PairedMachine& from) {
    PairedMachine* to = Other(from);
    std::deque<std::vector<std::uint8_t>> batch;
    batch.swap(from.session.outbox);
    if (!to) return;
    for (const auto& packet : batch) {
      to->game.OnMessage(from.session.Name(), packet);
      if (onDelivered) onDelivered(*to, packet);
    }
  }

  // Delivers both ways until neither machine has anything left to say (at most
  // `rounds` exchanges, so two machines answering each other forever stop).
  void DeliverAll(int rounds = 16) {
    for (int i = 0; i < rounds && (!ends[0]->session.outbox.empty() ||
                                   (ends[1] && !ends[1]->session.outbox.empty()));
         ++i) {
      DeliverFrom(*ends[0]);
      if (ends[1]) DeliverFrom(*ends[1]);
    }
  }

  // The host quits: what it sent before arrives, then the joining machine
  // takes over as the host, alone, and hears that the host left.
  void HostLeaves() {
    DeliverFrom(host);
    host.session.open = false;
    joining.session.outbox.clear();
    joining.session.peer = false;
    joining.session.BecomeHost();
    ends[0] = &joining;
    ends[1] = nullptr;
    joining.game.OnPlayerLeft(host.session.Name());
  }

  // A new machine joins the one that took over; the caller starts it up.
  PairedMachine& NewcomerJoins(const std::string& name) {
    newcomer = std::make_unique<PairedMachine>(false, name);
    joining.session.peer = true;
    ends[1] = newcomer.get();
    joining.game.OnPlayerJoined(name, true);
    return *newcomer;
  }
};

}  // namespace fortwar::testing
