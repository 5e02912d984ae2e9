#pragma once
// The display settings kept for full screen, and the choice of a screen mode.
#include <optional>
#include <vector>

namespace fortwar {

struct TDisplaySettings {
  int BitCount = 16;
  bool FixedBitCount = true;
  bool FixedRatio = true;
  bool FixedSize = false;
};

struct TDisplayMode {
  int Width = 0, Height = 0, BitCount = 0;
  friend bool operator==(const TDisplayMode&, const TDisplayMode&) = default;
};

// 640 × 480 at the bit count first; otherwise the rules of the settings. Nothing
// when no mode fits.
std::optional<TDisplayMode> ChooseDisplayMode(const TDisplaySettings& settings,
                                              const std::vector<TDisplayMode>& available);

}  // namespace fortwar
