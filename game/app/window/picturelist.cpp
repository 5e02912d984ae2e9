#include "game/app/window/picturelist.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/rounding.h"

namespace fortwar {

namespace {

QImage Keyed(const QImage& source, bool transparent, TColor key) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  if (transparent) {
    const QRgb keyRgb = qRgb(key.R, key.G, key.B);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((row[x] & 0x00FFFFFF) == (keyRgb & 0x00FFFFFF)) row[x] = 0;
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& EmptyImage() {
  static const QImage empty;
  return empty;
}

}  // namespace

PictureList::PictureList() {
  for (const PictureInfo& info : Pictures) {
    if (info.Format == TPictureFormat::None) continue;
    const QImage loaded(QString(":/pictures/%1.bmp").arg(info.Index, 2, 10, QChar('0')));
    if (loaded.isNull()) continue;
    images_[info.Index] = Keyed(loaded, info.Transparent, info.KeyColor);
    spans_[info.Index] = SpansOf(images_[info.Index]);
  }
}

void PictureList::SetPicture(int index, const QImage& image, bool transparent) {
  if (!IsValidIndex(index)) return;
  images_[index] = Keyed(image, transparent, Pictures[index].KeyColor);
  spans_[index] = SpansOf(images_[index]);
  ++generations_[index];
}

// Each pixel either opaque or fully transparent (premultiplied, so all zero).
PictureList::Spans PictureList::SpansOf(const QImage& image) {
  Spans result;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    result.rowFirst.push_back(static_cast<int>(result.spans.size()));
    for (int x = 0; x < image.width();) {
      if (qAlpha(row[x]) != 255) {
        if (row[x] != 0) return Spans();
        ++x;
        continue;
      }
      const int start = x;
      while (x < image.width() && qAlpha(row[x]) == 255) ++x;
      result.spans.push_back({start, x - start});
    }
  }
  result.rowFirst.push_back(static_cast<int>(result.spans.size()));
  result.copyable = true;
  return result;
}

bool PictureList::CopiesDirectly(const QImage& target, int index) const {
  return directCopies_ && target.format() == QImage::Format_ARGB32_Premultiplied &&
         spans_[index].copyable;
}

// Source-over of opaque and clear pixels: an opaque one replaces the target's,
// a clear one leaves it. Rows firstRow … firstRow + rows − 1 of the picture go
// to (x, y), clipped to `clip`, which lies in the target.
void PictureList::CopyRows(QImage& target, const QRect& clip, int index, int firstRow, int rows, int x,
                           int y) const {
  const QImage& image = images_[index];
  const Spans& spans = spans_[index];
  // In 64 bits: positions that came from the other machine can lie anywhere.
  const long long left = std::max<long long>(x, clip.left()), top = std::max<long long>(y, clip.top());
  const long long right = std::min<long long>(static_cast<long long>(x) + image.width(), clip.right() + 1LL);
  const long long bottom = std::min<long long>(static_cast<long long>(y) + rows, clip.bottom() + 1LL);
  if (left >= right || top >= bottom) return;
  uchar* const bits = target.bits();
  const auto stride = static_cast<std::size_t>(target.bytesPerLine());
  for (long long r = top; r < bottom; ++r) {
    const auto row = static_cast<std::size_t>(firstRow + (r - y));
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(row)));
    auto* to = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(r) * stride);
    for (int s = spans.rowFirst[row]; s < spans.rowFirst[row + 1]; ++s) {
      const Span& span = spans.spans[static_cast<std::size_t>(s)];
      const long long from0 = std::max<long long>(static_cast<long long>(x) + span.start, left);
      const long long to0 = std::min<long long>(static_cast<long long>(x) + span.start + span.length, right);
      if (from0 < to0)
        std::memcpy(to + from0, from + (from0 - x), static_cast<std::size_t>(to0 - from0) * sizeof(QRgb));
    }
  }
}

int PictureList::Width(int index) const { return Image(index).width(); }
int PictureList::Height(int index) const { return Image(index).height(); }

const QImage& PictureList::Image(int index) const {
  return IsValidIndex(index) ? images_[index] : EmptyImage();
}

namespace {
// The part of the target drawn on: the clip if one is given, else all of it.
QRect DrawnArea(const QImage& target, const QRect& clip) {
  return clip.isNull() ? target.rect() : clip & target.rect();
}
}  // namespace

void PictureList::Draw(QImage& target, int index, int x, int y, const QRect& clip) const {
  const QImage& image = Image(index);
  const QRect area = DrawnArea(target, clip);
  if (image.isNull() || area.isEmpty()) return;
  if (CopiesDirectly(target, index)) {
    CopyRows(target, area, index, 0, image.height(), x, y);
    return;
  }
  // QPainter clips at the target's edges; composition keeps the key pixels out.
  QPainter painter(&target);
  if (area != target.rect()) painter.setClipRect(area);
  painter.drawImage(x, y, image);
}

int PictureList::WaveShift(int row, int amplitude, int length, int phase) {
  if (length <= 0) return 0;
  const std::uint32_t step = static_cast<std::uint32_t>(row) * 256u / static_cast<std::uint32_t>(length);
  const std::uint32_t k = (static_cast<std::uint32_t>(phase) + step) % 256u;
  // The 256 steps of a wave, worked out once.
  static const std::array<double, 256> sine = [] {
    std::array<double, 256> values{};
    for (std::uint32_t i = 0; i < 256u; ++i) values[i] = std::sin(2.0 * std::numbers::pi * i / 256.0);
    return values;
  }();
  return platform::RoundHalfEven(amplitude * sine[k]);
}

void PictureList::WaveDraw(QImage& target, int index, int x, int y, int w, int h, int amplitude,
                           int length, int phase, const QRect& clip) const {
  const QImage& image = Image(index);
  const QRect area = DrawnArea(target, clip);
  if (image.isNull() || w <= 0 || h <= 0 || area.isEmpty()) return;
  const bool ownSize = image.width() == w && image.height() == h;
  if (ownSize && CopiesDirectly(target, index)) {
    for (int r = 0; r < h; ++r)
      CopyRows(target, area, index, r, 1, x + WaveShift(r, amplitude, length, phase), y + r);
    return;
  }
  const QImage stretched = ownSize ? image : image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QPainter painter(&target);
  if (area != target.rect()) painter.setClipRect(area);
  for (int r = 0; r < h; ++r)
    painter.drawImage(x + WaveShift(r, amplitude, length, phase), y + r, stretched, 0, r, w, 1);
}

}  // namespace fortwar
