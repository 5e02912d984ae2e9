#pragma once
// The 70 pictures, loaded once from the resources with their colour key turned
// into alpha, and drawn clipped onto the back surface.
#include <QImage>
#include <array>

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

  // Draws item `index` on `target` with its top-left at (x, y), clipped at the edges.
  void Draw(QImage& target, int index, int x, int y) const;
  // Stretched to w × h, row r shifted right by the nearest integer to
  // amplitude × sin(2π × ((phase + ⌊r × 256 / length⌋) mod 256) / 256).
  void WaveDraw(QImage& target, int index, int x, int y, int w, int h, int amplitude, int length,
                int phase) const;

  // The shift of row r of a wave draw.
  static int WaveShift(int row, int amplitude, int length, int phase);

private:
  std::array<QImage, PictureCount> images_;
};

}  // namespace fortwar
