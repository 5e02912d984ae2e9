#include "game/app/window/qtsurface.h"

#include <cstdlib>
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
  canvas_.SetRecord([this](DrawOp op) { Record(std::move(op)); });
}

void QtSurface::Initialize() {
  canvas_.Reset();
  initialized_ = true;
  ForgetRecords();
}

void QtSurface::Finalize() {
  canvas_.End();
  initialized_ = false;
  ForgetRecords();
}

void QtSurface::ForgetRecords() {
  lastKnown_ = false;
  recordWhole_ = false;
  current_.Clear();
}

void QtSurface::Record(DrawOp op) {
  if (caches_) current_.Add(std::move(op));
}

void QtSurface::Fill(std::uint32_t pixel) {
  Record({DrawOp::Kind::Fill, back_.rect(), {static_cast<int>(pixel)}, {}});
  // Pixel value 0 is black; the 8-bit palette's first entry is black too.
  back_.fill(QColor::fromRgb(static_cast<QRgb>(pixel) | 0xFF000000u));
}

void QtSurface::Draw(int index, int x, int y) {
  canvas_.End();
  Record({DrawOp::Kind::Picture,
          ClippedRect(x, y, pictures_.Width(index), pictures_.Height(index), back_.rect()),
          {index, pictures_.Generation(index), x, y},
          {}});
  pictures_.Draw(back_, index, x, y);
}

void QtSurface::WaveDraw(int index, int x, int y, int width, int height, int amplitude, int length,
                         int phase) {
  canvas_.End();
  // No row moves further than the amplitude either way.
  const long long reach = std::llabs(static_cast<long long>(amplitude));
  Record({DrawOp::Kind::Wave,
          width > 0 && height > 0 ? ClippedRect(x - reach, y, width + 2 * reach, height, back_.rect()) : QRect(),
          {index, pictures_.Generation(index), x, y, width, height, amplitude, length, phase},
          {}});
  pictures_.WaveDraw(back_, index, x, y, width, height, amplitude, length, phase);
}

ICanvas& QtSurface::AcquireCanvas() {
  if (!canvas_.Active()) canvas_.Begin(back_);
  return canvas_;
}

void QtSurface::ReleaseCanvas() { canvas_.End(); }

void QtSurface::Flip() {
  canvas_.End();
  const QRegion changed = lastKnown_ ? ChangedBetween(last_, current_, back_.rect()) : QRegion(back_.rect());
  if (onFlip_) onFlip_(back_, changed);
  // Every frame starts with a fill, so what the other image holds is never seen.
  std::swap(back_, front_);
  std::swap(last_, current_);
  current_.Clear();
  lastKnown_ = caches_ && recordWhole_;
  recordWhole_ = true;
}

}  // namespace fortwar
