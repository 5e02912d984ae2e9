#include "game/core/displaymode.h"

#include <algorithm>
#include <tuple>

#include "game/core/world.h"

namespace fortwar {

namespace {

// The field fills the screen in its own size.
constexpr int WantedWidth = FieldWidth, WantedHeight = FieldHeight;

bool SameRatio(const TDisplayMode& mode) {
  return static_cast<long long>(mode.Width) * WantedHeight ==
         static_cast<long long>(mode.Height) * WantedWidth;
}

bool Allowed(const TDisplaySettings& settings, const TDisplayMode& mode) {
  if (settings.FixedBitCount && mode.BitCount != settings.BitCount) return false;
  if (settings.FixedSize) return mode.Width == WantedWidth && mode.Height == WantedHeight;
  return mode.Width >= WantedWidth && mode.Height >= WantedHeight;
}

// Lower is better: the ratio first when it is fixed, then the smallest size,
// then the wanted bit count, then the deeper one.
auto Rank(const TDisplaySettings& settings, const TDisplayMode& mode) {
  return std::make_tuple(settings.FixedRatio && !SameRatio(mode),
                         static_cast<long long>(mode.Width) * mode.Height, mode.Width,
                         mode.BitCount != settings.BitCount, -mode.BitCount);
}

}  // namespace

std::optional<TDisplayMode> ChooseDisplayMode(const TDisplaySettings& settings,
                                              const std::vector<TDisplayMode>& available) {
  const TDisplayMode wanted{WantedWidth, WantedHeight, settings.BitCount};
  if (std::find(available.begin(), available.end(), wanted) != available.end()) return wanted;

  std::optional<TDisplayMode> best;
  for (const TDisplayMode& mode : available) {
    if (!Allowed(settings, mode)) continue;
    if (!best || Rank(settings, mode) < Rank(settings, *best)) best = mode;
  }
  return best;
}

}  // namespace fortwar
