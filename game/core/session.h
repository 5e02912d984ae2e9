#pragma once
// The network session as the core sees it: one other player at most.
#include <cstdint>
#include <span>
#include <string>

namespace fortwar {

class ISession {
public:
  virtual bool IsOpen() const = 0;
  // True on the machine that created the session, and on the joining machine
  // once the host has left and it has taken over.
  virtual bool IsHost() const = 0;
  // The first entry of the session's player list, always the local player;
  // empty without a session.
  virtual std::string LocalPlayerName() const = 0;
  // Sends one packet to the other player; does nothing without a session and
  // never reports a failure.
  virtual void Send(std::span<const std::uint8_t> packet) = 0;

protected:
  ~ISession() = default;
};

}  // namespace fortwar
