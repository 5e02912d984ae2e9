#pragma once
// What a frame drew, one drawing at a time, so that two frames can be told
// apart by their drawings instead of by their pixels.
//
// Every drawing changes a pixel from what the pixel held before and from the
// drawing's own values alone. So where two frames make the same drawings in the
// same order, their pixels are the same; only the pixels under a drawing that
// one of them makes and the other does not can differ.
#include <QRect>
#include <QRegion>
#include <array>
#include <string>
#include <vector>

namespace fortwar {

struct DrawOp {
  enum class Kind : unsigned char { Fill, Picture, Wave, Text, Rectangle, Line };
  Kind kind = Kind::Fill;
  QRect bounds;  // holds every pixel the drawing may change
  // The values the drawing's pixels follow from, each kind its own.
  std::array<int, 12> values{};
  std::string text;
  std::string font;  // a text's font name

  friend bool operator==(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && a.values == b.values && a.bounds == b.bounds && a.text == b.text &&
           a.font == b.font;
  }
};

class FrameRecord {
public:
  void Clear() {
    ops_.clear();
    complete_ = false;
  }
  void Add(DrawOp op) { ops_.push_back(std::move(op)); }
  const std::vector<DrawOp>& Ops() const { return ops_; }
  // Complete: it holds every drawing of its frame, from a fill of the whole
  // surface on, so it stands for the frame's pixels.
  bool Complete() const { return complete_; }
  void SetComplete(bool complete) { complete_ = complete; }

private:
  std::vector<DrawOp> ops_;
  bool complete_ = false;
};

// The part of the rectangle at (x, y) of w × h that lies in `area`; in 64 bits,
// because positions that came from the other machine can lie anywhere.
QRect ClippedRect(long long x, long long y, long long w, long long h, const QRect& area);

// Where the pixels of two frames can differ, within `area`: under every
// drawing that is not matched, in order, by the same drawing in the other;
// all of the area where very many differ.
QRegion ChangedBetween(const FrameRecord& before, const FrameRecord& after, const QRect& area);

}  // namespace fortwar
