// One whole play frame on the real surface with every table full: 401 walls, 12
// tanks with 10 enemies driving, 12 bullets in flight, 3 mines and 6 power-ups,
// on the host of a network game and on the joining machine (whose frame moves
// the enemies and bullets as replicas). The tables are put back between
// iterations, outside the timed region, so every frame does the same full work:
// to one of the first frames of play in turn, so that, as in a game, what moves
// stands somewhere else than two frames before and is drawn again. The title
// frame is timed in the same run, so the two can be compared.
#include <benchmark/benchmark.h>

#include "game/app/window/qtsurface.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

class SilentSoundBank final : public ISoundBank {
public:
  void SetFrequency(int, int) override {}
  void SetPan(int, int) override {}
  void SetVolume(int, int) override {}
  void SetLooped(int, bool) override {}
  void Play(int) override {}
  void Stop(int) override {}
};

// An open session whose packets are built and then dropped.
class DiscardSession final : public ISession {
public:
  explicit DiscardSession(bool host) : host_(host) {}
  std::size_t bytes = 0;
  bool IsOpen() const override { return true; }
  bool IsHost() const override { return host_; }
  std::string LocalPlayerName() const override { return host_ ? "Host" : "Guest"; }
  void Send(std::span<const std::uint8_t> packet) override { bytes += packet.size(); }

private:
  bool host_;
};

enum class Machine { Host, Joining };

struct PlayBench {
  PictureList pictures;
  QtSurface surface{pictures, nullptr};
  SilentSoundBank sound;
  testing::FakeInputSource input;
  DiscardSession session;
  testing::FakeTimer dxTimer, timer1, timer2;
  testing::FakeSettingsStore settings;
  testing::FakeFileSystem files;
  testing::FakeBoxes boxes;
  TRandom random{2024};
  testing::FakeShell shell;
  testing::FakeMainWindow window;
  Game game{GamePlatform{surface, sound, input, session, dxTimer, timer1, timer2, settings, files,
                         boxes, random, shell, window}};

  explicit PlayBench(Machine machine = Machine::Host) : session(machine == Machine::Host) {
    surface.Initialize();
    Game& g = game;
    g.SinglePlayer = false;
    g.LocalPlayer = machine == Machine::Host ? 0 : 1;
    g.SpawnPoints = {{{0, 0}, {320, 0}, {600, 0}}};
    g.ResetLevelState();
    g.Playing = true;
    g.Player0InGame = g.Player1InGame = true;
    g.Lives = 3;
    g.LevelTime = 12;
    g.EnemyFireChance = 50;
    g.LeftSmall = g.LeftLarge = g.LeftFast = 3;
    g.RemoteMoving = true;
    dxTimer.enabled = true;
    dxTimer.frameRate = 32;
    input.pressed = MaskOf(TInputState::inLeft);

    // 401 walls between y 120 and 400: bricks on a 20-pixel grid with the other
    // types mixed in, all of them scanned by every tank step and bullet.
    constexpr TWallType mix[] = {TWallType::wtBrick, TWallType::wtStone, TWallType::wtBrick,
                                 TWallType::wtWood,  TWallType::wtBrick, TWallType::wtWater,
                                 TWallType::wtBrick, TWallType::wtBridge, TWallType::wtBrick,
                                 TWallType::wtSand};
    for (int i = 0; i < WallLimit; ++i) {
      const int x = (i % 32) * 20, y = 120 + (i / 32) * 20;
      g.AddWall(static_cast<std::uint8_t>(mix[i % 10]), x, y);
    }

    // Enemies in two rows above the walls, driving sideways in free lanes.
    for (int e = 0; e < 10; ++e) {
      TTank& t = PlaceTank(2 + e, static_cast<TTankKind>(e % 5), 20 + (e % 5) * 125, e < 5 ? 0 : 60);
      t.Direction = e % 2 ? TDirection::drLeft : TDirection::drRight;
      t.CarriesPowerUp = e == 3;
    }
    // The local player drives left with every power-up; the other drives right.
    const int local = g.LocalPlayer;
    TTank& own = PlaceTank(local, TTankKind::tkSmall, local == 0 ? 200 : 420, 440);
    own.Speed = 3;
    own.Armour = 4;
    own.Hover = HoverValue;
    PlaceTank(1 - local, TTankKind::tkSmall, local == 0 ? 420 : 200, 440).Direction =
        local == 0 ? TDirection::drRight : TDirection::drLeft;

    // Every tank's bullet in the free band between the enemies and the walls.
    for (int b = 0; b < BulletCount; ++b) {
      TBullet& bullet = g.Bullets[static_cast<std::size_t>(b)];
      bullet = TBullet{10 + 52 * b, 105, 10, 10, 5, b < 2 ? TAmmoKind::akHard : TAmmoKind::akNormal,
                       b > 1, b, true, b % 2 ? TDirection::drLeft : TDirection::drRight};
      g.Tanks[static_cast<std::size_t>(b)].BulletFlying = true;
    }
    for (std::size_t m = 1; m <= MineCount; ++m) g.Mines[m] = TMine{static_cast<int>(m) * 40, 455, 10, 10, true};
    for (int p = 0; p < PowerUpCount; ++p) {
      g.PowerUps[static_cast<std::size_t>(p)] =
          TPowerUp{static_cast<TPowerUpKind>(p + 1), 30 + 100 * p, 250, true, 25, true};
    }
    SaveStates();
  }

  TTank& PlaceTank(int index, TTankKind kind, int x, int y) {
    TTank& t = game.Tanks[static_cast<std::size_t>(index)];
    const TankKindRule& rule = *FindTankKindRule(kind);
    t = TTank{kind, x, y, 40, 40, rule.Armour, rule.Speed, rule.BulletSpeed, rule.Ammo,
              false, true, TDirection::drUp, false, rule.Hover, 0};
    return t;
  }

  struct Tables {
    decltype(Game::Tanks) tanks;
    decltype(Game::Bullets) bullets;
    decltype(Game::Mines) mines;
    decltype(Game::Walls) walls;
    decltype(Game::PowerUps) powerUps;
    std::int32_t wallCount = 0;
  };

  // The tables before each of the first frames of play.
  void SaveStates() {
    constexpr int Frames = 4;
    for (int frame = 0; frame < Frames; ++frame) {
      states.push_back({game.Tanks, game.Bullets, game.Mines, game.Walls, game.PowerUps, game.WallCount});
      game.DXTimerTimer();
    }
    Restore();
  }
  // Outside the timed region, so that every iteration starts from full tables.
  void RestoreUntimed(benchmark::State& state, std::size_t frame = 0) {
    state.PauseTiming();
    Restore(frame);
    state.ResumeTiming();
  }
  void Restore(std::size_t frame = 0) {
    const Tables& t = states[frame % states.size()];
    game.Tanks = t.tanks;
    game.Bullets = t.bullets;
    game.Mines = t.mines;
    game.Walls = t.walls;
    game.PowerUps = t.powerUps;
    game.WallCount = t.wallCount;
    game.LevelScore = 0;
  }

  std::vector<Tables> states;
};

// After one frame from each saved state every table is still full and every
// tank has moved: the enemies, the local player on its input and the other
// player as it drives.
bool FramesKeepTablesFull(PlayBench& bench) {
  bool full = true;
  for (std::size_t s = 0; s < bench.states.size(); ++s) {
    bench.Restore(s);
    const auto before = bench.game.Tanks;
    bench.game.DXTimerTimer();
    const Game& g = bench.game;
    for (std::size_t i = 0; i < g.Tanks.size(); ++i) {
      full = full && g.Tanks[i].Alive && g.Bullets[i].Active;
      full = full && (g.Tanks[i].X != before[i].X || g.Tanks[i].Y != before[i].Y);
    }
    for (std::size_t m = 1; m <= MineCount; ++m) full = full && g.Mines[m].Active;
    for (const TPowerUp& p : g.PowerUps) full = full && p.Active;
    for (int w = 0; w < g.WallCount; ++w) full = full && g.Walls[static_cast<std::size_t>(w)].Active;
    full = full && g.WallCount == WallLimit;
  }
  bench.Restore();
  return full;
}

void FullPlayFrame(benchmark::State& state, Machine machine) {
  PlayBench bench(machine);
  if (!FramesKeepTablesFull(bench)) {
    state.SkipWithError("a frame does not keep the tables full");
    return;
  }
  std::size_t frame = 0;
  for (auto _ : state) {
    bench.game.DXTimerTimer();
    bench.RestoreUntimed(state, ++frame);
  }
  benchmark::DoNotOptimize(bench.session.bytes);
  state.counters["bytes_sent_per_frame"] =
      benchmark::Counter(static_cast<double>(bench.session.bytes), benchmark::Counter::kAvgIterations);
}
void BM_FullPlayFrame(benchmark::State& state) { FullPlayFrame(state, Machine::Host); }
BENCHMARK(BM_FullPlayFrame)->Unit(benchmark::kMicrosecond);
void BM_FullPlayFrameJoining(benchmark::State& state) { FullPlayFrame(state, Machine::Joining); }
BENCHMARK(BM_FullPlayFrameJoining)->Unit(benchmark::kMicrosecond);

// The two halves of the frame, to see where its time goes: the simulation as the
// play frame runs it on each machine, and the drawing.
void PlayFrameSimulation(benchmark::State& state, Machine machine) {
  PlayBench bench(machine);
  Game& g = bench.game;
  for (auto _ : state) {
    g.SimulateFrame();
    bench.RestoreUntimed(state);
  }
}
void BM_PlayFrameSimulation(benchmark::State& state) { PlayFrameSimulation(state, Machine::Host); }
BENCHMARK(BM_PlayFrameSimulation)->Unit(benchmark::kMicrosecond);
void BM_PlayFrameSimulationJoining(benchmark::State& state) { PlayFrameSimulation(state, Machine::Joining); }
BENCHMARK(BM_PlayFrameSimulationJoining)->Unit(benchmark::kMicrosecond);

// The title frame as the game draws it between games, in the same run as the
// play frames: the instructions, a full high-score list, the last score and the
// waving banner.
void BM_TitleScreenFrame(benchmark::State& state) {
  PlayBench bench;
  Game& g = bench.game;
  g.Playing = false;
  g.TotalScore = 12345;
  g.ListBox1.clear();
  for (int rank = 1; rank <= 10; ++rank)
    g.ListBox1.push_back({"Player " + std::to_string(rank) + "$£@" + std::to_string(11 - rank), 50000 / rank});
  for (auto _ : state) g.DXTimerTimer();
  benchmark::DoNotOptimize(g.TitleFrame);
}
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameDrawing(benchmark::State& state) {
  PlayBench bench;
  Game& g = bench.game;
  std::size_t frame = 0;
  for (auto _ : state) {
    bench.RestoreUntimed(state, ++frame);
    bench.surface.Fill(0);
    g.DrawGroundLayer();
    g.DrawMovingObjects();
    g.DrawTopLayer();
    g.DrawPowerUps();
    g.DrawHud();
    bench.surface.Flip();
  }
}
BENCHMARK(BM_PlayFrameDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fortwar
