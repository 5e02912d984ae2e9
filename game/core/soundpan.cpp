#include "game/core/isoundbank.h"

#include "platform/rounding.h"

namespace fortwar {

std::int32_t SoundPan(std::int32_t x, std::int32_t width) {
  // 31.25 = 20000 / 640: the field spans the whole pan range.
  // Rounding after the shift is the same for whole shifts, and cannot overflow
  // for objects far off the field.
  return platform::RoundHalfEven((static_cast<double>(x) + width / 2.0) * 31.25 - 10000.0);
}

}  // namespace fortwar
