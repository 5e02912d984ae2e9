// One frame's drawing on the real surface: the fill, a full field of walls and
// tanks from the picture list, and the title screen's texts and banner. A frame
// must fit well inside the 31 ms interval. The surface draws again only what
// differs from the frame its back image holds, so the tanks move; a scrolling
// field, where every drawing moves, is drawn whole.
#include <benchmark/benchmark.h>

#include "game/app/window/qtsurface.h"

namespace fortwar {
namespace {

void FieldFrame(benchmark::State& state, bool scrolling) {
  PictureList pictures;
  QtSurface surface(pictures, nullptr);
  surface.Initialize();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    const int scroll = scrolling ? frame % 3 : 0;
    surface.Fill(0);
    // 401 walls is the table's limit; a dense level comes close to it.
    for (int i = 0; i < 401; ++i)
      surface.Draw(i % 2 ? pic::Sten : pic::Skog, (i * 40) % 640, (i / 16) * 20 % 480 + scroll);
    for (int t = 0; t < 12; ++t) surface.Draw(pic::LitenVanster + t % 4, t * 50 + frame % 40, 200);
    surface.Flip();
  }
}
void BM_FullFieldFrame(benchmark::State& state) { FieldFrame(state, false); }
BENCHMARK(BM_FullFieldFrame)->Unit(benchmark::kMillisecond);
void BM_ScrollingFieldFrame(benchmark::State& state) { FieldFrame(state, true); }
BENCHMARK(BM_ScrollingFieldFrame)->Unit(benchmark::kMillisecond);

void BM_TitleFrame(benchmark::State& state) {
  PictureList pictures;
  QtSurface surface(pictures, nullptr);
  surface.Initialize();
  int phase = 0;
  for (auto _ : state) {
    surface.Fill(0);
    ICanvas& canvas = surface.AcquireCanvas();
    canvas.SetBrushClear();
    canvas.SetFontName("Comic Sans MS");
    canvas.SetFontSize(18);
    canvas.SetFontColor(clAqua);
    for (int rank = 1; rank <= 10; ++rank) {
      canvas.TextOut(100 - canvas.TextWidth(std::to_string(rank)), 30 * rank + 60,
                     std::to_string(rank) + "   -   (Empty)");
      canvas.TextOut(500 - canvas.TextWidth("0"), 30 * rank + 60, "0 - ");
    }
    surface.ReleaseCanvas();
    surface.WaveDraw(pic::Highscore, 168, 30, 305, 64, 4, 64, phase += 4);
    surface.Flip();
  }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fortwar
