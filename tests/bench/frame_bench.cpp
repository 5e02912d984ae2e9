// One frame's drawing on the real surface: the fill, a full field of walls and
// tanks from the picture list, and the title screen's texts and banner. A frame
// must fit well inside the 31 ms interval.
#include <benchmark/benchmark.h>

#include "game/app/window/qtsurface.h"

namespace fortwar {
namespace {

void BM_FullFieldFrame(benchmark::State& state) {
  PictureList pictures;
  QtSurface surface(pictures, nullptr);
  surface.Initialize();
  for (auto _ : state) {
    surface.Fill(0);
    // 401 walls is the table's limit; a dense level comes close to it.
    for (int i = 0; i < 401; ++i) surface.Draw(i % 2 ? pic::Sten : pic::Skog, (i * 40) % 640, (i / 16) * 20 % 480);
    for (int t = 0; t < 12; ++t) surface.Draw(pic::LitenVanster + t % 4, t * 50, 200);
    surface.Flip();
  }
}
BENCHMARK(BM_FullFieldFrame)->Unit(benchmark::kMillisecond);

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
