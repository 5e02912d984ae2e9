#include "game/core/isoundbank.h"

#include "game/core/world.h"
#include "platform/rounding.h"

namespace fortwar {

std::int32_t SoundPan(std::int32_t x, std::int32_t width) {
  // The field spans the whole pan range.
  constexpr double PanPerPixel = 20000.0 / FieldWidth;
  // Rounding after the shift is the same for whole shifts, and cannot overflow
  // for objects far off the field.
  return platform::RoundHalfEven((static_cast<double>(x) + width / 2.0) * PanPerPixel - 10000.0);
}

}  // namespace fortwar
