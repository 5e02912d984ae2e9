#include <gtest/gtest.h>

#include <ostream>

#include "game/core/overlap.h"
#include "tests/support/casenames.h"

namespace fortwar {
namespace {

struct OverlapCase {
  const char* what;
  TRect first, second;
  bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.what; }

class OverlapRule : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapRule, FollowsTheRule) {
  const OverlapCase& c = GetParam();
  TRegion region;
  EXPECT_EQ(OverlapTest(region, c.first, c.second), c.overlaps) << c.what;
  // The rule is symmetric: which one goes into the region changes nothing.
  EXPECT_EQ(OverlapTest(region, c.second, c.first), c.overlaps) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapRule,
    ::testing::Values(
        OverlapCase{"tanks touching at x = 40", RectOf(0, 0, 40, 40), RectOf(40, 0, 40, 40), false},
        OverlapCase{"tanks overlapping by one pixel", RectOf(0, 0, 40, 40), RectOf(39, 0, 40, 40), true},
        OverlapCase{"touching vertically", RectOf(0, 0, 40, 40), RectOf(0, 40, 40, 40), false},
        OverlapCase{"bullet's left edge on wall's right edge", RectOf(0, 0, 40, 40),
                    RectOf(40, 10, 10, 10), false},
        OverlapCase{"bullet inside wall", RectOf(0, 0, 40, 40), RectOf(15, 15, 10, 10), true},
        OverlapCase{"same rectangle", RectOf(5, 5, 20, 20), RectOf(5, 5, 20, 20), true},
        OverlapCase{"inert wall 0 x 0 at a tank's corner", RectOf(10, 10, 0, 0), RectOf(0, 0, 40, 40),
                    false},
        OverlapCase{"zero width", RectOf(10, 0, 0, 40), RectOf(0, 0, 40, 40), false},
        OverlapCase{"zero height", RectOf(0, 10, 40, 0), RectOf(0, 0, 40, 40), false},
        OverlapCase{"diagonal corners touching", RectOf(0, 0, 40, 40), RectOf(40, 40, 40, 40), false},
        OverlapCase{"far apart", RectOf(0, 0, 40, 40), RectOf(300, 300, 40, 40), false},
        OverlapCase{"negative positions", RectOf(-20, -20, 40, 40), RectOf(0, 0, 10, 10), true},
        OverlapCase{"home base and a bullet above it", HomeBaseRect, RectOf(300, 410, 10, 10), false},
        OverlapCase{"home base and a bullet entering it", HomeBaseRect, RectOf(300, 411, 10, 10),
                    true}),
    casenames::Field<&OverlapCase::what>());

TEST(RegionTest, AnEmptyRegionHoldsNothing) {
  TRegion region(RectOf(0, 0, 0, 0));
  EXPECT_FALSE(region.RectIn(RectOf(-100, -100, 1000, 1000)));
}

}  // namespace
}  // namespace fortwar
