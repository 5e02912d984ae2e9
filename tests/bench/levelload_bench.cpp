// Loading a level file with the game's own LoadLevel, from a real file: the
// largest shipped level and one of 400 walls. A level starts within one frame
// of the player's key press, so it must stay far inside the frame interval.
#include <benchmark/benchmark.h>

#include "tests/bench/levelfiles.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

void LoadLevelFile(benchmark::State& state, const std::filesystem::path& file, int expectedWalls) {
  testing::GameOnFakes fakes;
  Game& game = fakes.game;
  game.ResetLevelState();
  game.LoadLevel(file.string());
  if (game.WallCount != expectedWalls) {
    state.SkipWithError(("the level loaded " + std::to_string(game.WallCount) + " walls of " +
                         std::to_string(expectedWalls))
                            .c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    game.ResetLevelState();
    state.ResumeTiming();
    game.LoadLevel(file.string());
    benchmark::DoNotOptimize(game.WallCount);
  }
  state.counters["walls"] = game.WallCount;
}

void BM_LoadLargestShippedLevel(benchmark::State& state) {
  const std::filesystem::path file = bench::LargestShippedLevel(TANKFORT_LEVELS_DIR);
  if (file.empty()) {
    state.SkipWithError("no level files in " TANKFORT_LEVELS_DIR);
    return;
  }
  state.SetLabel(file.filename().string());
  LoadLevelFile(state, file, bench::WallSections(file));
}
BENCHMARK(BM_LoadLargestShippedLevel)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelOf400Walls(benchmark::State& state) {
  const bench::TempFolder folder("fortwar-bench-levels");
  LoadLevelFile(state, folder.Write("level1.tfm", bench::LevelOf400Walls()), 400);
}
BENCHMARK(BM_LoadLevelOf400Walls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fortwar
