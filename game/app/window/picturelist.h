#pragma once
// The 70 pictures, loaded once from the resources with their colour key turned
// into alpha, and drawn clipped onto the back surface.
#include <QImage>
#include <array>
#include <vector>

#include "game/core/assets.h"

namespace fortwar {

class PictureList {
public:
  PictureList();  // loads every picture from ":/pictures/NN.bmp"

  // Puts a picture into an item (the background picture); an opaque item is
  // drawn whole, a transparent one with its key colour left undrawn.
  void SetPicture(int index, const QImage& image, bool transparent);

  bool IsValidIndex(int index) const { return index >= 0 && index < PictureCount; }
  int Width(int index) const;
  int Height(int index) const;
  const QImage& Image(int index) const;  // ARGB32 premultiplied, key as alpha 0
  // Grows each time the item is given a new picture.
  int Generation(int index) const { return IsValidIndex(index) ? generations_[index] : 0; }

  // Draws item `index` on `target` with its top-left at (x, y), clipped at the
  // edges, or inside `clip` (a part of the target) when one is given.
  void Draw(QImage& target, int index, int x, int y, const QRect& clip = {}) const;
  // Stretched to w × h, row r shifted right by the nearest integer to
  // amplitude × sin(2π × ((phase + ⌊r × 256 / length⌋) mod 256) / 256).
  void WaveDraw(QImage& target, int index, int x, int y, int w, int h, int amplitude, int length,
                int phase, const QRect& clip = {}) const;

  // The shift of row r of a wave draw.
  static int WaveShift(int row, int amplitude, int length, int phase);

  // On, a picture whose pixels are each either opaque or fully transparent is
  // drawn by copying its opaque runs, which is what QPainter's composition
  // gives such pixels too; off, every picture goes through QPainter.
  void SetDirectCopies(bool on) { directCopies_ = on; }

private:
  // A run of opaque pixels in one row of a picture.
  struct Span {
    int start, length;
  };
  // The opaque runs of a picture, row by row; none when it has pixels that are
  // neither opaque nor clear, which must be blended.
  struct Spans {
    bool copyable = false;
    std::vector<Span> spans;
    std::vector<int> rowFirst;  // the first span of each row, and one past the last
  };
  static Spans SpansOf(const QImage& image);
  bool CopiesDirectly(const QImage& target, int index) const;
  void CopyRows(QImage& target, const QRect& clip, int index, int firstRow, int rows, int x, int y) const;

  std::array<QImage, PictureCount> images_;
  std::array<Spans, PictureCount> spans_;
  std::array<int, PictureCount> generations_{};
  bool directCopies_ = true;
};

}  // namespace fortwar
