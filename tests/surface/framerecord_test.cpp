// Frames told apart by their drawings: where two records say the pixels can
// differ, and that the real game's frames differ nowhere else.
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "game/app/window/framerecord.h"
#include "game/core/assets.h"
#include "tests/support/casenames.h"
#include "tests/surface/pixelgame.h"

namespace fortwar {
namespace {

const QRect Field(0, 0, 640, 480);

// A picture drawing named by one letter, lying in a 10-pixel square of its own.
DrawOp Op(char name, int shift = 0) {
  const int n = name - 'a';
  return {DrawOp::Kind::Picture, QRect(20 * n + shift, 10, 10, 10), {n, 0, 20 * n + shift, 10}, {}, {}};
}

FrameRecord Record(const std::string& names) {
  FrameRecord record;
  for (char c : names) record.Add(c == 'B' ? Op('b', 5) : Op(c));  // B: b moved right
  return record;
}

QRegion Under(const std::string& names) {
  QRegion region;
  for (char c : names) region += (c == 'B' ? Op('b', 5) : Op(c)).bounds;
  return region;
}

struct ChangeCase {
  std::string name, before, after;
  std::string changedUnder;  // the drawings whose squares are changed
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.before << "\" to \"" << c.after << "\"";
}

struct ChangedBetweenTest : ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedBetweenTest, FindsThePixelsUnderTheDrawingsThatDiffer) {
  const ChangeCase& c = GetParam();
  EXPECT_EQ(ChangedBetween(Record(c.before), Record(c.after), Field), Under(c.changedUnder));
}

INSTANTIATE_TEST_SUITE_P(
    Records, ChangedBetweenTest,
    ::testing::Values(ChangeCase{"the same drawings", "abcde", "abcde", ""},
                      ChangeCase{"one drawing moved", "abcde", "aBcde", "bB"},
                      ChangeCase{"the first and last moved", "bcd", "Bcd", "bB"},
                      ChangeCase{"one drawing more", "abde", "abcde", "c"},
                      ChangeCase{"one drawing fewer", "abcde", "abde", "c"},
                      ChangeCase{"three more in a row", "ae", "abcde", "bcd"},
                      ChangeCase{"one fewer and one moved", "abcde", "aBde", "bBc"},
                      ChangeCase{"nothing before", "", "abc", "abc"},
                      ChangeCase{"nothing after", "abc", "", "abc"},
                      ChangeCase{"two swapped", "abc", "acb", "b"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return casenames::FromText(info.param.name); });

TEST(ChangedBetween, ManyNewDrawingsAtOnceAreAllCounted) {
  // More new drawings in a row than the matcher looks ahead: it may count more
  // as changed, but never less.
  std::string before = "a", after = "a";
  for (char c = 'b'; c <= 'y'; ++c) after += c;
  before += 'z', after += 'z';
  const QRegion changed = ChangedBetween(Record(before), Record(after), Field);
  EXPECT_TRUE((Under(after.substr(1, 24)) - changed).isEmpty());
}

TEST(ChangedBetween, StaysInsideTheArea) {
  const QRect area(0, 0, 27, 480);
  EXPECT_EQ(ChangedBetween(Record("a"), Record("ac"), area), QRegion());
  EXPECT_EQ(ChangedBetween(Record("b"), Record("B"), area), QRegion(QRect(20, 10, 7, 10)));
}

TEST(ChangedBetween, TellsDrawingsApartByTheirValuesTextAndFont) {
  DrawOp text{DrawOp::Kind::Text, QRect(0, 0, 30, 10), {4, 5, 0xFF00, 1, 16, 0}, "Hi", "Comic Sans MS"};
  DrawOp recoloured = text, retyped = text, otherFont = text, otherKind = text;
  recoloured.values[2] = 0xFF0000;
  retyped.text = "Ho";
  otherFont.font = "Arial";
  otherKind.kind = DrawOp::Kind::Line;
  FrameRecord before;
  before.Add(text);
  for (const DrawOp& other : {recoloured, retyped, otherFont, otherKind}) {
    FrameRecord after;
    after.Add(other);
    EXPECT_EQ(ChangedBetween(before, after, Field), QRegion(text.bounds));
  }
}

TEST(ClippedRect, KeepsThePartInTheAreaAndNeverOverflows) {
  EXPECT_EQ(ClippedRect(-5, 470, 20, 20, Field), QRect(0, 470, 15, 10));
  EXPECT_EQ(ClippedRect(100, 100, 40, 40, Field), QRect(100, 100, 40, 40));
  EXPECT_TRUE(ClippedRect(INT_MAX, 0, 40, 40, Field).isNull());
  EXPECT_TRUE(ClippedRect(INT_MIN, INT_MIN, 40, 40, Field).isNull());
  EXPECT_EQ(ClippedRect(INT_MIN, 0, 2LL * INT_MAX, 10, Field), QRect(0, 0, 640, 10));
  EXPECT_TRUE(ClippedRect(10, 10, -40, 40, Field).isNull());
}

// Every flipped frame of the real game with where the surface says it can
// differ from the frame before it.
struct ChangedFrames : testing::PixelGame {
  std::vector<QRegion> changed;
  ChangedFrames() {
    onFlip = [this](const QImage&, const QRegion& region) { changed.push_back(region); };
  }

  // Pixels of frame i that differ from frame i - 1 outside what was said to change.
  int UnannouncedChanges(std::size_t i) const {
    const QImage& before = frames[i - 1].image;
    const QImage& after = frames[i].image;
    int count = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y) && !changed[i].contains(QPoint(x, y))) ++count;
    return count;
  }
};

// Every screen, a picture item given a new picture while the drawings stay the
// same, and a level played on while tanks move and shoot and the HUD changes.
void DrawManyFrames(testing::PixelGame& run) {
  run.DrawAllScreens();
  QImage other(FieldWidth, FieldHeight, QImage::Format_RGB32);
  other.fill(qRgb(10, 200, 30));
  run.pictures.SetPicture(pic::Bakgrund, other, true);
  run.TitleAt(302);
  run.game.ShowBackground = false;
  for (std::int32_t t = 400; t < 420; ++t) run.TitleAt(t);
  run.SetUpPlay();
  for (int frame = 0; frame < 60; ++frame) {
    run.game.LevelTime = 47 + frame / 10;
    if (frame % 7 == 0) run.game.Tanks[0].Direction = static_cast<TDirection>(frame / 7 % DirectionCount);
    run.Run("play " + std::to_string(frame));
  }
}

TEST(SurfaceChanges, EveryFrameDiffersFromTheOneBeforeOnlyWhereTheSurfaceSays) {
  ChangedFrames run;
  DrawManyFrames(run);
  ASSERT_EQ(run.frames.size(), run.changed.size());
  EXPECT_EQ(run.changed.front(), QRegion(Field)) << "the first frame is shown whole";
  for (std::size_t i = 1; i < run.frames.size(); ++i)
    EXPECT_EQ(run.UnannouncedChanges(i), 0) << run.frames[i].name;
}

// With the caches on, a frame is drawn again only where it differs from the
// frame the back image holds; it must come out as if drawn whole.
TEST(SurfaceChanges, FramesDrawnInPartsEqualFramesDrawnWhole) {
  testing::PixelGame cached(true), plain(false);
  DrawManyFrames(cached);
  DrawManyFrames(plain);
  ASSERT_EQ(cached.frames.size(), plain.frames.size());
  for (std::size_t i = 0; i < cached.frames.size(); ++i)
    EXPECT_EQ(cached.frames[i].image, plain.frames[i].image) << cached.frames[i].name;
}

// A picture passing over a text, drawn before or after it, so that the text is
// drawn again only in part: cut at every side, over one colour and over the picture.
TEST(SurfaceChanges, ATextDrawnAgainInPartEqualsTheTextDrawnWhole) {
  for (const bool textFirst : {true, false}) {
    PictureList pictures, plainPictures;
    std::vector<QImage> cached, plain;
    QtSurface parts(pictures, [&](const QImage& frame, const QRegion&) { cached.push_back(frame.copy()); });
    QtSurface whole(plainPictures, [&](const QImage& frame, const QRegion&) { plain.push_back(frame.copy()); });
    whole.SetCaches(false);
    for (QtSurface* surface : {&parts, &whole}) {
      surface->Initialize();
      for (int step = 0; step < 24; ++step) {
        const int x = 90 + 9 * step, y = 96 + (step % 5) * 3;
        surface->Fill(0);
        if (!textFirst) surface->Draw(pic::Tegel, x, y);
        ICanvas& canvas = surface->AcquireCanvas();
        canvas.SetBrushClear();
        canvas.SetFontSize(20);
        canvas.SetFontStyle(fsBold | fsUnderline);
        canvas.SetFontColor(clYellow);
        canvas.TextOut(100, 100, "Wavy gjQ text");
        surface->ReleaseCanvas();
        if (textFirst) surface->Draw(pic::Tegel, x, y);
        surface->Flip();
      }
    }
    ASSERT_EQ(cached.size(), plain.size());
    for (std::size_t i = 0; i < cached.size(); ++i)
      EXPECT_EQ(cached[i], plain[i]) << (textFirst ? "text first, step " : "picture first, step ") << i;
  }
}

// Frames of every kind of drawing at chosen places, each frame a few drawings
// away from the one before: some moved, some left out, some new, with wide
// pens, white brushes, underlined and multi-line texts and pictures off the
// edges. Drawn in parts they must equal the frames drawn whole.
TEST(SurfaceChanges, MixedDrawingsDrawnInPartsEqualThemDrawnWhole) {
  struct Drawing {
    int kind, x, y, a, b;
  };
  std::mt19937 random(20261216);
  const auto draw = [](QtSurface& surface, const std::vector<Drawing>& drawings) {
    surface.Fill(0);
    for (const Drawing& d : drawings) {
      switch (d.kind) {
        case 0:
          surface.Draw(d.a % 2 ? pic::Tegel : pic::LitenVanster + d.b % 4, d.x, d.y);
          break;
        case 1:
          surface.WaveDraw(pic::Highscore, d.x, d.y, 305, 64, d.a % 9 - 4, 64, d.b);
          break;
        default: {
          ICanvas& canvas = surface.AcquireCanvas();
          if (d.a % 3 != 0) canvas.SetBrushClear();
          canvas.SetFontSize(8 + d.a % 12);
          canvas.SetFontStyle(d.b % 4);
          canvas.SetFontColor(d.b % 2 ? clLime : clRed);
          canvas.SetPenColor(d.a % 2 ? clYellow : clAqua);
          canvas.SetPenWidth(1 + d.b % 5);
          if (d.kind == 2) canvas.TextOut(d.x, d.y, d.b % 5 ? "Moving text " + std::to_string(d.a) : "two\nlines");
          if (d.kind == 3) canvas.Rectangle(d.x, d.y, d.x + 10 + d.a % 90, d.y + 10 + d.b % 70);
          if (d.kind == 4) {
            canvas.MoveTo(d.x, d.y);
            canvas.LineTo(d.x + d.a % 120 - 60, d.y + d.b % 120 - 60);
          }
          surface.ReleaseCanvas();
        }
      }
    }
    surface.Flip();
  };
  const auto anyDrawing = [&] {
    return Drawing{static_cast<int>(random() % 5), static_cast<int>(random() % 700) - 30,
                   static_cast<int>(random() % 540) - 30, static_cast<int>(random() % 1000),
                   static_cast<int>(random() % 1000)};
  };
  std::vector<Drawing> drawings;
  for (int i = 0; i < 16; ++i) drawings.push_back(anyDrawing());

  PictureList pictures, plainPictures;
  std::vector<QImage> cached, plain;
  QtSurface parts(pictures, [&](const QImage& frame, const QRegion&) { cached.push_back(frame.copy()); });
  QtSurface whole(plainPictures, [&](const QImage& frame, const QRegion&) { plain.push_back(frame.copy()); });
  whole.SetCaches(false);
  parts.Initialize();
  whole.Initialize();
  for (int frame = 0; frame < 80; ++frame) {
    for (int change = 0; change < 3; ++change) {
      const std::size_t at = random() % drawings.size();
      switch (random() % 3) {
        case 0:  // moved a little
          drawings[at].x += static_cast<int>(random() % 9) - 4;
          drawings[at].y += static_cast<int>(random() % 9) - 4;
          break;
        case 1:
          if (drawings.size() > 4) drawings.erase(drawings.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        default:
          drawings.insert(drawings.begin() + static_cast<std::ptrdiff_t>(at), anyDrawing());
      }
    }
    draw(parts, drawings);
    draw(whole, drawings);
    ASSERT_EQ(cached.size(), plain.size());
    EXPECT_EQ(cached.back(), plain.back()) << "frame " << frame;
  }
}

TEST(SurfaceChanges, TheTitleChangesOnlyUnderItsBanner) {
  ChangedFrames run;
  for (std::int32_t t : {0, 1, 2, 2}) run.TitleAt(t);
  ASSERT_EQ(run.changed.size(), 4u);
  const QRect bannerRows(0, 30, FieldWidth, 64);
  EXPECT_FALSE(run.changed[2].isEmpty());
  EXPECT_TRUE((run.changed[2] - bannerRows).isEmpty()) << run.changed[2].boundingRect().y();
  EXPECT_TRUE(run.changed[3].isEmpty()) << "the same frame again";
}

TEST(SurfaceChanges, WithTheCachesOffEveryFrameIsShownWhole) {
  ChangedFrames run;
  run.real.SetCaches(false);
  run.TitleAt(0);
  run.TitleAt(0);
  ASSERT_EQ(run.changed.size(), 2u);
  EXPECT_EQ(run.changed[1], QRegion(Field));
}

}  // namespace
}  // namespace fortwar
