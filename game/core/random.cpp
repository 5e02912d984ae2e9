#include "game/core/random.h"

#include <chrono>

namespace fortwar {

std::int32_t TRandom::Random(std::int32_t n) {
  if (n <= 0) {
    // An empty range still takes a draw, so later draws do not depend on it.
    engine_.discard(1);
    return 0;
  }
  return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

void TRandom::Randomize() {
  const auto now = static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

}  // namespace fortwar
