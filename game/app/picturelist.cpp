#include "game/app/picturelist.h"

#include <QPainter>
#include <QString>
#include <cmath>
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
    if (!loaded.isNull()) images_[info.Index] = Keyed(loaded, info.Transparent, info.KeyColor);
  }
}

void PictureList::SetPicture(int index, const QImage& image, bool transparent) {
  if (!IsValidIndex(index)) return;
  images_[index] = Keyed(image, transparent, Pictures[index].KeyColor);
}

int PictureList::Width(int index) const { return Image(index).width(); }
int PictureList::Height(int index) const { return Image(index).height(); }

const QImage& PictureList::Image(int index) const {
  return IsValidIndex(index) ? images_[index] : EmptyImage();
}

void PictureList::Draw(QImage& target, int index, int x, int y) const {
  const QImage& image = Image(index);
  if (image.isNull()) return;
  // QPainter clips at the target's edges; composition keeps the key pixels out.
  QPainter painter(&target);
  painter.drawImage(x, y, image);
}

int PictureList::WaveShift(int row, int amplitude, int length, int phase) {
  if (length <= 0) return 0;
  const std::uint32_t step = static_cast<std::uint32_t>(row) * 256u / static_cast<std::uint32_t>(length);
  const std::uint32_t k = (static_cast<std::uint32_t>(phase) + step) % 256u;
  return platform::RoundHalfEven(amplitude * std::sin(2.0 * std::numbers::pi * k / 256.0));
}

void PictureList::WaveDraw(QImage& target, int index, int x, int y, int w, int h, int amplitude,
                           int length, int phase) const {
  const QImage& image = Image(index);
  if (image.isNull() || w <= 0 || h <= 0) return;
  const QImage stretched = (image.width() == w && image.height() == h)
                               ? image
                               : image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QPainter painter(&target);
  for (int r = 0; r < h; ++r)
    painter.drawImage(x + WaveShift(r, amplitude, length, phase), y + r, stretched, 0, r, w, 1);
}

}  // namespace fortwar
