// The delivery queue: in order, one at a time, never one handler inside another.
#include "game/net/deliveryqueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace fortwar::net {
namespace {

TEST(DeliveryQueue, HeldEventsWaitAndGoInOrderOnceReleased) {
  int requests = 0;
  DeliveryQueue queue([&] { ++requests; });
  queue.SetHeld(true);
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) queue.Push([&ran, i] { ran.push_back(i); }, 10);
  EXPECT_EQ(requests, 0);
  queue.Deliver();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.HeldCost(), 30u + 3 * DeliveryQueue::EventOverhead)
      << "each event counts what it carries and what it takes to hold it";

  queue.SetHeld(false);
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(ran.empty()) << "delivery comes from the event loop, not from the release";
  queue.Deliver();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(queue.HeldCost(), 0u);
  EXPECT_TRUE(queue.Empty());
}

TEST(DeliveryQueue, WhatArrivesInsideAHandlerRunsAfterIt) {
  std::vector<std::string> log;
  int depth = 0, deepest = 0;
  DeliveryQueue* self = nullptr;
  DeliveryQueue queue([&] { log.push_back("request"); });
  self = &queue;
  auto handler = [&](std::string name, bool arrivesInside) {
    return [&, name, arrivesInside] {
      deepest = std::max(deepest, ++depth);
      log.push_back(name + " begins");
      if (arrivesInside) {
        // A modal box: the network goes on and the event loop asks for delivery.
        self->Push([&] {
          deepest = std::max(deepest, ++depth);
          log.push_back("inner");
          --depth;
        });
        self->Deliver();
      }
      log.push_back(name + " ends");
      --depth;
    };
  };
  queue.Push(handler("first", true));
  queue.Push(handler("second", false));
  log.clear();
  queue.Deliver();
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"first begins", "first ends", "second begins", "second ends",
                                           "inner"}))
      << "the event that arrived inside the first handler waits behind the one already queued";
}

TEST(DeliveryQueue, ATurnEndsAfterItsLengthAndTheRestGoNext) {
  // Each handler takes 2 ms of a clock the test keeps.
  DeliveryQueue::Clock::time_point now{};
  int requests = 0;
  DeliveryQueue queue([&] { ++requests; }, [&] { return now; });
  std::vector<int> ran;
  for (int i = 0; i < 7; ++i) queue.Push([&, i] {
    ran.push_back(i);
    now += std::chrono::milliseconds(2);
  });
  requests = 0;

  queue.Deliver();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2})) << "three handlers of 2 ms fill a 5 ms turn";
  EXPECT_EQ(requests, 1) << "what is left asks for the next turn";
  queue.Deliver();
  queue.Deliver();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(requests, 2) << "the last turn emptied the queue and asked for no other";
  EXPECT_TRUE(queue.Empty());
}

TEST(DeliveryQueue, AThrowingHandlerDoesNotStopLaterDeliveries) {
  DeliveryQueue queue([] {});
  int ran = 0;
  queue.Push([] { throw std::runtime_error("handler failed"); });
  queue.Push([&] { ++ran; });
  EXPECT_THROW(queue.Deliver(), std::runtime_error);
  queue.Deliver();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace fortwar::net
