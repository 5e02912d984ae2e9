#pragma once
// Session events on their way to the game: one at a time, each to its end
// before the next. A handler may open a modal box, whose nested event loop
// goes on reading the network; what arrives meanwhile waits here until the
// handler has returned, so no handler ever runs inside another.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>

namespace fortwar::net {

class DeliveryQueue {
public:
  using Event = std::function<void()>;

  // What an event costs beyond the bytes it carries: its place in the queue,
  // the handler with its captures and the allocations behind them. Counted
  // with every event, so a flood of empty ones is bounded like one of large
  // ones; a test holds it above what an event really takes.
  static constexpr std::size_t EventOverhead = 256;
  static constexpr std::size_t CostOf(std::size_t bytes) { return bytes + EventOverhead; }

  using Clock = std::chrono::steady_clock;
  // One delivery runs events for at most this long, then leaves the rest to
  // the next, so that a pile of waiting events never holds up the frames.
  static constexpr std::chrono::milliseconds TurnLength{5};

  // `requestDelivery` asks for Deliver() to be called soon from the event loop,
  // never from inside Push (a socket's signal must not run a game handler).
  explicit DeliveryQueue(std::function<void()> requestDelivery, std::function<Clock::time_point()> now = Clock::now)
      : requestDelivery_(std::move(requestDelivery)), now_(std::move(now)) {}

  // `bytes` is what the event carries; CostOf(bytes) is counted in HeldCost
  // until it has run.
  void Push(Event event, std::size_t bytes = 0);
  // Runs the waiting events in order for up to TurnLength, and asks for another
  // delivery if some are left; returns at once inside a handler or while held.
  void Deliver();
  // Held events wait; releasing asks for their delivery.
  void SetHeld(bool held);

  bool Empty() const { return events_.empty(); }
  // What the waiting events cost in memory, by CostOf.
  std::size_t HeldCost() const { return heldCost_; }
  void Clear();

private:
  struct Waiting {
    Event event;
    std::size_t cost = 0;
  };

  std::function<void()> requestDelivery_;
  std::function<Clock::time_point()> now_;
  std::deque<Waiting> events_;
  std::size_t heldCost_ = 0;
  bool held_ = false;
  bool delivering_ = false;
};

}  // namespace fortwar::net
