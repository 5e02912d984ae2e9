#pragma once
// The one overlap rule of every collision: touching edges and empty rectangles
// never overlap.
#include "game/core/world.h"
#include "game/core/wrap.h"

namespace fortwar {

constexpr bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

constexpr bool Overlaps(const TRect& a, const TRect& b) {
  return !IsEmpty(a) && !IsEmpty(b) && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom &&
         b.Top < a.Bottom;
}

// Positions may come from the other machine, so the far edges wrap as the
// original's integers did instead of overflowing.
constexpr TRect RectOf(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  return TRect{x, y, WrapAdd(x, w), WrapAdd(y, h)};
}

// The rectangle a tank, bullet, mine or wall covers.
template <typename Body>
constexpr TRect RectOf(const Body& b) {
  return RectOf(b.X, b.Y, b.Width, b.Height);
}

// Stands in for a scratch region of the platform: set to one rectangle, then asked
// whether another lies partly within it.
class TRegion {
public:
  constexpr TRegion() = default;
  constexpr explicit TRegion(const TRect& r) : rect_(r) {}
  constexpr void SetRect(const TRect& r) { rect_ = r; }
  constexpr bool RectIn(const TRect& r) const { return Overlaps(rect_, r); }
  constexpr const TRect& Rect() const { return rect_; }

private:
  TRect rect_{};
};

// Sets the region to the first rectangle and tests the second against it.
inline bool OverlapTest(TRegion& region, const TRect& first, const TRect& second) {
  region.SetRect(first);
  return region.RectIn(second);
}

}  // namespace fortwar
