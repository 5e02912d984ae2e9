#pragma once
#include "game/core/session.h"

namespace fortwar {

// The session of a single-player game: nothing is open, nothing goes out.
class NullSession final : public ISession {
public:
  bool IsOpen() const override { return false; }
  bool IsHost() const override { return false; }
  std::string LocalPlayerName() const override { return {}; }
  void Send(std::span<const std::uint8_t>) override {}
};

}  // namespace fortwar
