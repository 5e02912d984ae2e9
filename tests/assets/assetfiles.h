#pragma once
// Readers for the two file kinds the assets come in, strict enough to tell a wrong header.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/surface.h"

namespace fortwar::test {

struct BmpImage {
  int Width = 0, Height = 0, BitsPerPixel = 0, PaletteSize = 0;
  std::vector<TColor> Pixels;  // row by row from the top
};

// An uncompressed 8-bit palette or 24-bit BMP with a BITMAPINFOHEADER.
std::optional<BmpImage> ReadBmp(const QByteArray& file);

struct WavSound {
  int Format = 0, Channels = 0, Rate = 0, BitsPerSample = 0;
  std::vector<std::uint8_t> Samples;
};

std::optional<WavSound> ReadWav(const QByteArray& file);

}  // namespace fortwar::test
