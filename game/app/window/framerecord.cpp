#include "game/app/window/framerecord.h"

#include <algorithm>
#include <cstddef>

namespace fortwar {

QRect ClippedRect(long long x, long long y, long long w, long long h, const QRect& area) {
  const long long left = std::max<long long>(x, area.left());
  const long long top = std::max<long long>(y, area.top());
  const long long right = std::min<long long>(x + std::max(w, 0LL), area.left() + static_cast<long long>(area.width()));
  const long long bottom = std::min<long long>(y + std::max(h, 0LL), area.top() + static_cast<long long>(area.height()));
  if (left >= right || top >= bottom) return QRect();
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

QRegion ChangedBetween(const FrameRecord& before, const FrameRecord& after, const QRect& area) {
  const std::vector<DrawOp>& a = before.Ops();
  const std::vector<DrawOp>& b = after.Ops();
  // Drawings are matched greedily in order; a drawing that appeared, went or
  // changed is found by looking a few drawings ahead in either frame. Any
  // matching in order is sound; a closer one only finds less changed.
  constexpr std::size_t LookAhead = 16;
  // Past this many, the pieces cost more to join than they save.
  constexpr std::size_t MostPieces = 64;
  std::vector<QRect> pieces;
  const auto unmatched = [&](const DrawOp& op) {
    if (const QRect piece = op.bounds & area; !piece.isEmpty()) pieces.push_back(piece);
  };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size() && pieces.size() <= MostPieces) {
    if (a[i] == b[j]) {
      ++i, ++j;
      continue;
    }
    std::size_t gone = 0, come = 0;  // how many drawings to skip in each frame
    for (std::size_t k = 1; k <= LookAhead && gone == 0 && i + k < a.size(); ++k)
      if (a[i + k] == b[j]) gone = k;
    for (std::size_t k = 1; k <= LookAhead && come == 0 && j + k < b.size(); ++k)
      if (b[j + k] == a[i]) come = k;
    if (gone != 0 && (come == 0 || gone <= come)) {
      while (gone-- > 0) unmatched(a[i++]);
    } else if (come != 0) {
      while (come-- > 0) unmatched(b[j++]);
    } else {
      unmatched(a[i++]);
      unmatched(b[j++]);
    }
  }
  while (i < a.size() && pieces.size() <= MostPieces) unmatched(a[i++]);
  while (j < b.size() && pieces.size() <= MostPieces) unmatched(b[j++]);
  if (pieces.size() > MostPieces) return QRegion(area);
  QRegion changed;
  for (const QRect& piece : pieces) changed += piece;
  return changed;
}

}  // namespace fortwar
