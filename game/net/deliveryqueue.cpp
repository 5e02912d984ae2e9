#include "game/net/deliveryqueue.h"

#include <utility>

namespace fortwar::net {

void DeliveryQueue::Push(Event event, std::size_t bytes) {
  const std::size_t cost = CostOf(bytes);
  events_.push_back({std::move(event), cost});
  heldCost_ += cost;
  if (!held_ && !delivering_) requestDelivery_();
}

void DeliveryQueue::Deliver() {
  if (held_ || delivering_) return;
  delivering_ = true;
  // Reset even if a handler throws, so later events are not stuck behind it.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{delivering_};
  const Clock::time_point turnEnds = now_() + TurnLength;
  while (!held_ && !events_.empty()) {
    if (now_() >= turnEnds) return requestDelivery_();
    Waiting next = std::move(events_.front());
    events_.pop_front();
    heldCost_ -= next.cost;
    next.event();
  }
}

void DeliveryQueue::SetHeld(bool held) {
  held_ = held;
  if (!held_ && !delivering_ && !events_.empty()) requestDelivery_();
}

void DeliveryQueue::Clear() {
  events_.clear();
  heldCost_ = 0;
}

}  // namespace fortwar::net
