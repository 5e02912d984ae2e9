#include "tests/assets/assetfiles.h"

#include <cstring>

namespace fortwar::test {

namespace {

std::uint32_t U32(const QByteArray& d, qsizetype at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(d[at + i]);
  return v;
}

std::uint16_t U16(const QByteArray& d, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(d[at]) |
                                    (static_cast<std::uint8_t>(d[at + 1]) << 8));
}

std::uint8_t U8(const QByteArray& d, qsizetype at) { return static_cast<std::uint8_t>(d[at]); }

}  // namespace

std::optional<BmpImage> ReadBmp(const QByteArray& d) {
  if (d.size() < 54 || !d.startsWith("BM") || U32(d, 14) != 40) return std::nullopt;
  BmpImage img;
  const auto width = static_cast<std::int32_t>(U32(d, 18));
  const auto height = static_cast<std::int32_t>(U32(d, 22));
  img.BitsPerPixel = U16(d, 28);
  if (width <= 0 || height <= 0 || U16(d, 26) != 1 || U32(d, 30) != 0) return std::nullopt;
  if (img.BitsPerPixel != 8 && img.BitsPerPixel != 24) return std::nullopt;
  img.Width = width;
  img.Height = height;
  const qsizetype offset = U32(d, 10);
  if (img.BitsPerPixel == 8) {
    img.PaletteSize = U32(d, 46) == 0 ? 256 : static_cast<int>(U32(d, 46));
    if (img.PaletteSize > 256 || 54 + 4LL * img.PaletteSize > offset) return std::nullopt;
  }
  const qsizetype stride = ((static_cast<qsizetype>(width) * img.BitsPerPixel / 8) + 3) & ~3;
  if (offset + stride * height > d.size()) return std::nullopt;
  img.Pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const qsizetype row = offset + stride * (height - 1 - y);  // stored bottom-up
    for (int x = 0; x < width; ++x) {
      if (img.BitsPerPixel == 24) {
        const qsizetype p = row + 3LL * x;
        img.Pixels.push_back({U8(d, p + 2), U8(d, p + 1), U8(d, p)});
      } else {
        const int index = U8(d, row + x);
        if (index >= img.PaletteSize) return std::nullopt;
        const qsizetype p = 54 + 4LL * index;
        img.Pixels.push_back({U8(d, p + 2), U8(d, p + 1), U8(d, p)});
      }
    }
  }
  return img;
}

std::optional<WavSound> ReadWav(const QByteArray& d) {
  if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return std::nullopt;
  WavSound wav;
  bool haveFormat = false, haveData = false;
  for (qsizetype at = 12; at + 8 <= d.size();) {
    const QByteArray id = d.mid(at, 4);
    const qsizetype size = U32(d, at + 4);
    if (at + 8 + size > d.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      wav.Format = U16(d, at + 8);
      wav.Channels = U16(d, at + 10);
      wav.Rate = static_cast<int>(U32(d, at + 12));
      wav.BitsPerSample = U16(d, at + 22);
      haveFormat = true;
    } else if (id == "data") {
      wav.Samples.resize(static_cast<std::size_t>(size));
      std::memcpy(wav.Samples.data(), d.constData() + at + 8, static_cast<std::size_t>(size));
      haveData = true;
    }
    at += 8 + size + (size & 1);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return wav;
}

}  // namespace fortwar::test
