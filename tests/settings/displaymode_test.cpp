// The choice of a full-screen mode from the display settings.
#include <gtest/gtest.h>

#include "game/core/displaymode.h"

namespace fortwar {
namespace {

TDisplaySettings Settings(int bits, bool fixedBits, bool fixedRatio, bool fixedSize) {
  return {bits, fixedBits, fixedRatio, fixedSize};
}

TEST(ChooseDisplayMode, FollowsTheSettings) {
  const std::vector<TDisplayMode> wide = {{1280, 720, 16}, {1280, 1024, 32}, {800, 600, 32},
                                          {1024, 768, 16}, {640, 480, 32}, {720, 480, 16}};
  struct Case {
    const char* what;
    TDisplaySettings settings;
    std::vector<TDisplayMode> available;
    std::optional<TDisplayMode> chosen;
  } cases[] = {
      {"exact mode", Settings(16, true, true, false), {{800, 600, 16}, {640, 480, 16}},
       TDisplayMode{640, 480, 16}},
      {"exact mode, other bits as well", Settings(32, false, false, false), wide,
       TDisplayMode{640, 480, 32}},
      {"fixed ratio prefers 4:3 over smaller", Settings(16, true, true, false), wide,
       TDisplayMode{1024, 768, 16}},
      {"without fixed ratio the smallest", Settings(16, true, false, false), wide,
       TDisplayMode{720, 480, 16}},
      {"fixed size only 640x480", Settings(16, false, true, true), wide,
       TDisplayMode{640, 480, 32}},
      {"fixed size and fixed bits: none", Settings(16, true, false, true), wide, std::nullopt},
      {"fixed bits", Settings(24, true, false, false), wide, std::nullopt},
      {"free bits take the smallest size", Settings(24, false, true, false),
       {{1024, 768, 24}, {800, 600, 16}, {800, 600, 32}}, TDisplayMode{800, 600, 32}},
      {"too small never fits", Settings(8, false, false, false), {{320, 240, 8}, {640, 400, 8}},
       std::nullopt},
      {"nothing available", Settings(16, false, false, false), {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseDisplayMode(c.settings, c.available), c.chosen) << c.what;
}

}  // namespace
}  // namespace fortwar
