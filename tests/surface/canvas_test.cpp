#include <gtest/gtest.h>

#include "game/app/window/qtsurface.h"

namespace fortwar {
namespace {

TEST(CanvasTest, PointSizesAreSetAtNinetySixDotsPerInch) {
  const std::pair<int, int> sizes[] = {{8, 11}, {10, 13}, {12, 16}, {14, 19}, {18, 24}, {20, 27}};
  for (auto [points, pixels] : sizes) EXPECT_EQ(QtCanvas::PixelSize(points), pixels) << points;
}

TEST(CanvasTest, KeepsFontBrushAndPenAcrossTextsAndFrames) {
  PictureList pictures;
  int flips = 0;
  QtSurface surface(pictures, [&](const QImage&, const QRegion&) { ++flips; });
  surface.Initialize();

  ICanvas& first = surface.AcquireCanvas();
  first.SetBrushClear();
  first.SetFontName("Comic Sans MS");
  first.SetFontSize(18);
  first.SetFontStyle(fsBold);
  first.SetFontColor(clLime);
  first.SetPenWidth(2);
  first.TextOut(0, 0, "one");
  surface.ReleaseCanvas();
  surface.Flip();

  // The next frame sets only the colour; the rest stays as the last text left it.
  auto& next = static_cast<QtCanvas&>(surface.AcquireCanvas());
  next.SetFontColor(clRed);
  EXPECT_EQ(next.State().fontSize, 18);
  EXPECT_EQ(next.State().fontStyle, static_cast<unsigned>(fsBold));
  EXPECT_EQ(next.State().fontName, "Comic Sans MS");
  EXPECT_EQ(next.State().penWidth, 2);
  EXPECT_TRUE(next.State().brushClear);
  EXPECT_TRUE(next.Font().bold());
  EXPECT_EQ(next.Font().pixelSize(), 24);
  surface.ReleaseCanvas();
  EXPECT_EQ(flips, 1);

  // A surface made anew starts from the default font.
  surface.Finalize();
  surface.Initialize();
  auto& fresh = static_cast<QtCanvas&>(surface.AcquireCanvas());
  EXPECT_EQ(fresh.State().fontSize, 8);
  EXPECT_FALSE(fresh.State().brushClear);
  surface.ReleaseCanvas();
}

TEST(CanvasTest, TextIsPlacedByTheTopLeftOfItsCell) {
  PictureList pictures;
  QtSurface surface(pictures, nullptr);
  surface.Initialize();
  surface.Fill(0);
  ICanvas& canvas = surface.AcquireCanvas();
  canvas.SetBrushClear();
  canvas.SetFontSize(20);
  canvas.SetFontColor(clWhite);
  canvas.TextOut(100, 200, "H");
  const int width = canvas.TextWidth("H");
  surface.ReleaseCanvas();
  EXPECT_GT(width, 0);
  int top = -1, left = -1;
  const QImage& back = surface.BackSurface();
  for (int y = 0; y < back.height() && top < 0; ++y)
    for (int x = 0; x < back.width(); ++x)
      if (qRed(back.pixel(x, y)) > 128) {
        top = y;
        break;
      }
  for (int x = 0; x < back.width() && left < 0; ++x)
    for (int y = 0; y < back.height(); ++y)
      if (qRed(back.pixel(x, y)) > 128) {
        left = x;
        break;
      }
  // The glyph lies inside its cell, below and right of the given corner.
  EXPECT_GE(top, 200);
  EXPECT_LT(top, 215);
  EXPECT_GE(left, 100);
  EXPECT_LT(left, 100 + width);
}

TEST(CanvasTest, RectangleOutlineEndsOnePixelInsideTheCorner) {
  PictureList pictures;
  QtSurface surface(pictures, nullptr);
  surface.Initialize();
  surface.Fill(0);
  ICanvas& canvas = surface.AcquireCanvas();
  canvas.SetBrushClear();
  canvas.SetPenColor(clLime);
  canvas.SetPenWidth(1);
  canvas.Rectangle(10, 10, 20, 20);
  surface.ReleaseCanvas();
  const QImage& back = surface.BackSurface();
  EXPECT_EQ(qGreen(back.pixel(10, 10)), 255);
  EXPECT_EQ(qGreen(back.pixel(19, 19)), 255);
  EXPECT_EQ(qGreen(back.pixel(20, 20)), 0);
  EXPECT_EQ(qGreen(back.pixel(15, 15)), 0);  // outline only
}

}  // namespace
}  // namespace fortwar
