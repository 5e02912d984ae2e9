#include "game/app/window/qtsurface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/core/world.h"

namespace fortwar {

namespace {

QRgb FillColor(std::uint32_t pixel) {
  // Pixel value 0 is black; the 8-bit palette's first entry is black too.
  return qPremultiply(static_cast<QRgb>(pixel) | 0xFF000000u);
}

// A frame whose first drawing covers the whole surface does not depend on what
// the surface held before it.
bool StartsAfresh(const FrameRecord& record, const QRect& area) {
  return !record.Ops().empty() && record.Ops().front().kind == DrawOp::Kind::Fill &&
         record.Ops().front().bounds == area;
}

// Drawn inside many small pieces, a frame costs more than drawn whole.
constexpr int MostPieces = 48;
constexpr double MostOfTheFrame = 0.5;

bool WorthDrawingInPieces(const QRegion& region, const QRect& area) {
  if (region.rectCount() > MostPieces) return false;
  long long pixels = 0;
  for (const QRect& r : region) pixels += static_cast<long long>(r.width()) * r.height();
  return pixels < MostOfTheFrame * area.width() * area.height();
}

}  // namespace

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
  // What was recorded and not drawn yet is drawn first.
  DrawRecordedWhole();
  last_.SetComplete(false);
  beforeLast_.SetComplete(false);
  recordFromStart_ = false;
  drawAtOnce_ = !caches_;
}

const QImage& QtSurface::BackSurface() {
  // Looked at in the middle of a frame: the rest of the frame is drawn at once.
  DrawRecordedWhole();
  drawAtOnce_ = true;
  return back_;
}

void QtSurface::Record(DrawOp op) {
  current_.Add(std::move(op));
  if (drawAtOnce_) DrawRecordedWhole();
}

void QtSurface::Play(const DrawOp& op, const QRect& clip) {
  const auto& v = op.values;
  switch (op.kind) {
    case DrawOp::Kind::Fill: {
      const QRgb color = FillColor(static_cast<std::uint32_t>(v[0]));
      const QRect area = clip & back_.rect();
      if (area == back_.rect()) {
        back_.fill(color);
        return;
      }
      for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(back_.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, color);
      }
      return;
    }
    case DrawOp::Kind::Picture:
      canvas_.EndPlay();
      pictures_.Draw(back_, v[0], v[2], v[3], clip);
      return;
    case DrawOp::Kind::Wave:
      canvas_.EndPlay();
      pictures_.WaveDraw(back_, v[0], v[2], v[3], v[4], v[5], v[6], v[7], v[8], clip);
      return;
    default:
      canvas_.Play(op, back_, clip);
      return;
  }
}

void QtSurface::DrawRecorded(const QRegion& area) {
  const std::vector<DrawOp>& ops = current_.Ops();
  if (drawn_ >= ops.size()) return;
  for (const QRect& clip : area)
    for (std::size_t i = drawn_; i < ops.size(); ++i)
      if (ops[i].bounds.intersects(clip)) Play(ops[i], clip);
  canvas_.EndPlay();
  drawn_ = ops.size();
}

void QtSurface::DrawRecordedWhole() { DrawRecorded(QRegion(back_.rect())); }

void QtSurface::Fill(std::uint32_t pixel) {
  if (!caches_) {
    back_.fill(FillColor(pixel));
    return;
  }
  Record({DrawOp::Kind::Fill, back_.rect(), {static_cast<int>(pixel)}, {}, {}});
}

void QtSurface::Draw(int index, int x, int y) {
  canvas_.End();
  if (!caches_) {
    pictures_.Draw(back_, index, x, y);
    return;
  }
  Record({DrawOp::Kind::Picture,
          ClippedRect(x, y, pictures_.Width(index), pictures_.Height(index), back_.rect()),
          {index, pictures_.Generation(index), x, y},
          {},
          {}});
}

void QtSurface::WaveDraw(int index, int x, int y, int width, int height, int amplitude, int length,
                         int phase) {
  canvas_.End();
  if (!caches_) {
    pictures_.WaveDraw(back_, index, x, y, width, height, amplitude, length, phase);
    return;
  }
  // No row moves further than the amplitude either way.
  const long long reach = std::llabs(static_cast<long long>(amplitude));
  Record({DrawOp::Kind::Wave,
          width > 0 && height > 0 ? ClippedRect(x - reach, y, width + 2 * reach, height, back_.rect()) : QRect(),
          {index, pictures_.Generation(index), x, y, width, height, amplitude, length, phase},
          {},
          {}});
}

ICanvas& QtSurface::AcquireCanvas() {
  if (!canvas_.Active()) canvas_.Begin(back_);
  return canvas_;
}

void QtSurface::ReleaseCanvas() { canvas_.End(); }

void QtSurface::Flip() {
  canvas_.End();
  const QRect area = back_.rect();
  const bool complete = caches_ && recordFromStart_ && StartsAfresh(current_, area);
  // The back image holds the frame before the last one: only where this frame
  // differs from that one is drawn.
  QRegion redraw(area);
  if (complete && beforeLast_.Complete() && drawn_ == 0) {
    redraw = ChangedBetween(beforeLast_, current_, area);
    if (!WorthDrawingInPieces(redraw, area)) redraw = QRegion(area);
  }
  DrawRecorded(redraw);
  const QRegion changed = complete && last_.Complete() ? ChangedBetween(last_, current_, area) : QRegion(area);
  if (onFlip_) onFlip_(back_, changed);
  // Every frame starts with a fill, so what the other image holds is never seen.
  std::swap(back_, front_);
  current_.SetComplete(complete);
  std::swap(beforeLast_, last_);
  std::swap(last_, current_);
  current_.Clear();
  drawn_ = 0;
  recordFromStart_ = true;
  drawAtOnce_ = !caches_;
}

}  // namespace fortwar
