#include "game/app/window/qtsurface.h"

#include <utility>

#include "game/core/world.h"

namespace fortwar {

QtSurface::QtSurface(PictureList& pictures, FlipHandler onFlip)
    : pictures_(pictures),
      onFlip_(std::move(onFlip)),
      back_(FieldWidth, FieldHeight, QImage::Format_ARGB32_Premultiplied),
      front_(back_.size(), back_.format()) {
  back_.fill(Qt::black);
  front_.fill(Qt::black);
}

void QtSurface::Initialize() {
  canvas_.Reset();
  initialized_ = true;
}

void QtSurface::Finalize() {
  canvas_.End();
  initialized_ = false;
}

void QtSurface::Fill(std::uint32_t pixel) {
  // Pixel value 0 is black; the 8-bit palette's first entry is black too.
  back_.fill(QColor::fromRgb(static_cast<QRgb>(pixel) | 0xFF000000u));
}

void QtSurface::Draw(int index, int x, int y) {
  canvas_.End();
  pictures_.Draw(back_, index, x, y);
}

void QtSurface::WaveDraw(int index, int x, int y, int width, int height, int amplitude, int length,
                         int phase) {
  canvas_.End();
  pictures_.WaveDraw(back_, index, x, y, width, height, amplitude, length, phase);
}

ICanvas& QtSurface::AcquireCanvas() {
  if (!canvas_.Active()) canvas_.Begin(back_);
  return canvas_;
}

void QtSurface::ReleaseCanvas() { canvas_.End(); }

void QtSurface::Flip() {
  canvas_.End();
  if (onFlip_) onFlip_(back_);
  // Every frame starts with a fill, so what the other image holds is never seen.
  std::swap(back_, front_);
}

}  // namespace fortwar
