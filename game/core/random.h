#pragma once
// The one random generator of the game.
#include <cstdint>
#include <random>

#include "game/core/services.h"

namespace fortwar {

class TRandom final : public IRandom {
public:
  explicit TRandom(std::uint32_t seed = 0) : engine_(seed) {}
  std::int32_t Random(std::int32_t n) override;
  void Randomize() override;
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

private:
  std::mt19937 engine_;
};

}  // namespace fortwar
