#pragma once
// The network session as the core sees it: one other player at most.
#include <cstdint>
#include <span>

namespace fortwar {

class ISession {
public:
  virtual bool IsOpen() const = 0;
  virtual bool IsHost() const = 0;
  // Sends one packet to the other player; does nothing without a session and
  // never reports a failure.
  virtual void Send(std::span<const std::uint8_t> packet) = 0;

protected:
  ~ISession() = default;
};

}  // namespace fortwar
