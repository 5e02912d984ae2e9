#include <gtest/gtest.h>

#include "game/app/window/picturelist.h"
#include "tests/support/casenames.h"

namespace fortwar {
namespace {

constexpr QRgb Red = 0xFFFF0000, White = 0xFFFFFFFF, Blue = 0xFF0000FF;

// A 4 × 4 picture, red with a white (key colour) centre column at x = 1.
QImage Sample() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Red);
  for (int y = 0; y < 4; ++y) image.setPixel(1, y, White);
  return image;
}

QImage Target() {
  QImage target(10, 8, QImage::Format_ARGB32_Premultiplied);
  target.fill(Blue);
  return target;
}

TEST(PictureListTest, TransparentPicturesLeaveTheirKeyColourUndrawn) {
  PictureList list;
  list.SetPicture(pic::Skog, Sample(), true);
  QImage target = Target();
  list.Draw(target, pic::Skog, 2, 2);
  EXPECT_EQ(target.pixel(2, 2), Red);
  EXPECT_EQ(target.pixel(3, 2), Blue);  // key pixel: what was under shows through
  EXPECT_EQ(target.pixel(5, 5), Red);
  EXPECT_EQ(target.pixel(6, 5), Blue);
}

TEST(PictureListTest, OpaquePicturesAreDrawnWhole) {
  PictureList list;
  list.SetPicture(pic::Sten, Sample(), false);
  QImage target = Target();
  list.Draw(target, pic::Sten, 2, 2);
  EXPECT_EQ(target.pixel(3, 2), White);
}

TEST(PictureListTest, DrawingIsClippedAtEveryEdge) {
  PictureList list;
  list.SetPicture(pic::Sten, Sample(), false);
  for (const QPoint at : {QPoint(-2, -2), QPoint(8, 6), QPoint(-3, 6), QPoint(8, -3)}) {
    QImage target = Target();
    list.Draw(target, pic::Sten, at.x(), at.y());
    int drawn = 0;
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) drawn += target.pixel(x, y) != Blue;
    const int visibleW = std::min(at.x() + 4, 10) - std::max(at.x(), 0);
    const int visibleH = std::min(at.y() + 4, 8) - std::max(at.y(), 0);
    EXPECT_EQ(drawn, visibleW * visibleH) << at.x() << "," << at.y();
  }
}

TEST(PictureListTest, AnEmptyItemOrABadIndexDrawsNothing) {
  PictureList list;
  QImage target = Target();
  list.Draw(target, pic::Bakgrund, 0, 0);
  list.Draw(target, -1, 0, 0);
  list.Draw(target, PictureCount, 0, 0);
  EXPECT_EQ(target, Target());
  EXPECT_EQ(list.Width(pic::Bakgrund), 0);
}

struct WaveCase {
  int row, amplitude, length, phase, shift;
};

void PrintTo(const WaveCase& c, std::ostream* os) {
  *os << "row " << c.row << " amplitude " << c.amplitude << " length " << c.length << " phase " << c.phase
      << ": shift " << c.shift;
}

std::string WaveName(const ::testing::TestParamInfo<WaveCase>& info) {
  const WaveCase& c = info.param;
  return "Row" + casenames::Number(c.row) + "_Length" + casenames::Number(c.length) + "_Phase" +
         casenames::Number(c.phase);
}

class WaveShiftTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveShiftTest, ShiftsEachRowByTheWave) {
  const WaveCase& c = GetParam();
  EXPECT_EQ(PictureList::WaveShift(c.row, c.amplitude, c.length, c.phase), c.shift);
}

INSTANTIATE_TEST_SUITE_P(
    TitleBanner, WaveShiftTest,
    ::testing::Values(WaveCase{0, 4, 64, 0, 0},    // sin 0
                      WaveCase{16, 4, 64, 0, 4},   // a quarter wave down the banner
                      WaveCase{32, 4, 64, 0, 0},   // sin π rounds to 0
                      WaveCase{48, 4, 64, 0, -4},  // three quarters
                      WaveCase{0, 4, 64, 64, 4},   // the phase counts in 256ths
                      WaveCase{1, 4, 64, 0, 0},    // 4 sin(2π·4/256) = 0.39
                      WaveCase{3, 4, 64, 0, 1},    // 4 sin(2π·12/256) = 1.16
                      WaveCase{0, 4, 64, 256 + 64, 4},
                      WaveCase{0, 4, 64, -192, 4},  // a wrapped phase
                      WaveCase{5, 4, 0, 0, 0}),
    WaveName);

TEST(PictureListTest, WaveDrawShiftsRowsAndKeepsTheKey) {
  PictureList list;
  QImage banner(4, 64, QImage::Format_RGB32);
  banner.fill(Red);
  list.SetPicture(pic::Highscore, banner, true);
  QImage target(20, 64, QImage::Format_ARGB32_Premultiplied);
  target.fill(Blue);
  list.WaveDraw(target, pic::Highscore, 8, 0, 4, 64, 4, 64, 0);
  EXPECT_EQ(target.pixel(8, 0), Red);    // row 0 unshifted
  EXPECT_EQ(target.pixel(12, 16), Red);  // row 16 shifted right by 4
  EXPECT_EQ(target.pixel(8, 16), Blue);
  EXPECT_EQ(target.pixel(4, 48), Red);  // row 48 shifted left by 4
}

}  // namespace
}  // namespace fortwar
