// Whole frames of the real game drawn on the real surface, pixel for pixel: the
// title screen at several points of its banner's wave with a filled high-score
// list, a play frame with its HUD, the bones overlay, the results and the intro,
// and the title again in the style the bones text left on the shared canvas.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/surface/pixelgame.h"

namespace fortwar {
namespace {

using testing::Frame;
using testing::PixelGame;

// FNV-1a over the pixels, row by row (a row's padding is not part of the image).
std::uint64_t PixelChecksum(const QImage& image) {
  std::uint64_t h = 14695981039346656037ull;
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (std::size_t i = 0; i < rowBytes; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

bool ComicNeueInstalled() {
  return QFontInfo(QFont("Comic Sans MS")).family() == QStringLiteral("Comic Neue");
}

// The frames as this build drew them before the text layouts and the flip were
// cached, on Qt 6 with Comic Neue from fonts-comic-neue. A change of the fonts
// or of Qt's rasteriser changes them too; then the test says which frame moved.
const std::vector<std::pair<std::string, std::uint64_t>> ReferenceChecksums = {
    {"title 0", 0xe7a0b5e46d6ba184ull},
    {"title 1", 0x4380ef33be8ea204ull},
    {"title 5", 0x1aa7c704a6a3fbc4ull},
    {"title 16", 0x6e194beb28efb314ull},
    {"title 33", 0x40c892e7adb7a5e4ull},
    {"title 63", 0x92ce55b049fd0254ull},
    {"title 64", 0xe7a0b5e46d6ba184ull},
    {"title 200", 0xf681ff8dd16a7df4ull},
    {"title 7", 0xc2fefab8a3ef6707ull},
    {"play", 0xee3b0768c667c949ull},
    {"play, next frame", 0xbff974928a84c949ull},
    {"play with bones", 0x8b6cb90971017f68ull},
    {"play with bones, next frame", 0x800e0fe5c0cac64cull},
    {"play with bones at the edges", 0x6a265b01761eed23ull},
    {"results", 0x9c54333f64322b72ull},
    {"intro", 0x5df1d78443b81aa7ull},
    {"intro, next frame", 0xcf1f7838039d1aa7ull},
    {"title 300", 0x525ecc8abbf7c134ull},
    {"title 301", 0xbe4263d2c2e272f4ull},
    {"title 302", 0x937549298eadb807ull},
};

TEST(ScreenPixelsTest, EveryScreenDrawsAsItDidBeforeTheCaches) {
  if (!ComicNeueInstalled()) GTEST_SKIP() << "the reference frames were drawn with Comic Neue";
  PixelGame run;
  run.DrawAllScreens();
  std::vector<std::pair<std::string, std::uint64_t>> drawn;
  for (const Frame& frame : run.frames) drawn.emplace_back(frame.name, PixelChecksum(frame.image));
  EXPECT_EQ(drawn, ReferenceChecksums);
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (i >= ReferenceChecksums.size() || drawn[i] != ReferenceChecksums[i])
      ADD_FAILURE() << "drawn: {\"" << drawn[i].first << "\", 0x" << std::hex << drawn[i].second << "ull},";
}

TEST(ScreenPixelsTest, TheCachedFramesEqualThePlainOnesPixelForPixel) {
  PixelGame cached(true), plain(false);
  cached.DrawAllScreens();
  plain.DrawAllScreens();
  ASSERT_EQ(cached.frames.size(), plain.frames.size());
  for (std::size_t i = 0; i < cached.frames.size(); ++i)
    EXPECT_EQ(cached.frames[i].image, plain.frames[i].image) << cached.frames[i].name;
}

TEST(ScreenPixelsTest, TitleFramesShowTheBannerWaveMoving) {
  PixelGame run;
  for (std::int32_t t : {0, 1, 16, 64}) run.TitleAt(t);
  ASSERT_EQ(run.frames.size(), 4u);
  EXPECT_NE(run.frames[0].image, run.frames[1].image);
  EXPECT_NE(run.frames[1].image, run.frames[2].image);
  // A full wave is 64 title frames.
  EXPECT_EQ(run.frames[0].image, run.frames[3].image);
}

}  // namespace
}  // namespace fortwar
