#include "platform/rounding.h"

#include <cmath>
#include <limits>

namespace platform {

std::int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // The default rounding mode rounds halves to even; the clamp keeps the cast defined.
  const double rounded = std::nearbyint(value);
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace platform
