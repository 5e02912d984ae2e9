// Minutes of seeded single-player play on a shipped level with random input,
// checking after every frame what must always hold on the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "game/core/overlap.h"
#include "tests/support/fakeplatform.h"

namespace fortwar::testing {
namespace {

constexpr int Frames = 10000;
constexpr int FramesPerSecond = 32;
constexpr int FramesPerTimer1 = 160;
constexpr int FramesOutBeforeRestart = 40;
constexpr std::int32_t FirstLevel = 10;  // every wall type and every tank kind
constexpr std::int32_t HomeShieldSeconds = 120;

struct Simulation : GameOnFakes {
  Game& g = game;

  Simulation() {
    const char* source = std::getenv("TANKFORT_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    g.LevelsPath = std::string(source ? source : ".") + "/levels/";
    for (std::int32_t n = 1; n <= 100; ++n) {
      if (std::filesystem::exists(g.LevelFileName(n))) files.files.insert(g.LevelFileName(n));
    }
    g.SinglePlayer = true;
    g.LocalPlayer = 0;
    g.SimultanTanks = 6;
    g.SpawnPoints = {TPoint{0, 0}, TPoint{320, 0}, TPoint{600, 0}};
    dxTimer.enabled = true;
  }

  // A new game, played from the intro of FirstLevel on.
  void NewGame() {
    g.StartNewGame();
    g.CurrentLevel = FirstLevel;
    g.ResetLevelState();
    g.LoadLevel(g.LevelFileName(FirstLevel));
    // Random steering shoots the home base within seconds; the shield lets a
    // game run long enough to lose lives and complete levels.
    g.HomeShield = HomeShieldSeconds;
  }

  bool OverlapsStoneOrBrick(const TTank& t) const {
    const TRect tank = RectOf(t.X, t.Y, t.Width, t.Height);
    for (std::int32_t i = 0; i < g.WallCount; ++i) {
      const TWall& w = g.Walls[static_cast<std::size_t>(i)];
      if (!w.Active || (w.WallType != TWallType::wtStone && w.WallType != TWallType::wtBrick)) continue;
      if (Overlaps(RectOf(w.X, w.Y, w.Width, w.Height), tank)) return true;
    }
    return false;
  }

  bool OverlapsOtherTank(int slot) const {
    const TTank& t = g.Tanks[static_cast<std::size_t>(slot)];
    for (int i = 0; i < TankCount; ++i) {
      const TTank& o = g.Tanks[static_cast<std::size_t>(i)];
      if (i != slot && o.Alive && Overlaps(RectOf(o.X, o.Y, o.Width, o.Height), RectOf(t.X, t.Y, t.Width, t.Height))) {
        return true;
      }
    }
    return false;
  }
};

// Where each tank stood before a frame.
struct Before {
  bool alive = false, clear = false;
  std::int32_t x = 0, y = 0;
};

std::string Describe(const Game& g, int slot) {
  const TTank& t = g.Tanks[static_cast<std::size_t>(slot)];
  std::ostringstream s;
  s << "tank " << slot << " kind " << int(t.Kind) << " at (" << t.X << ", " << t.Y << ") dir "
    << int(t.Direction) << " speed " << t.Speed << " hover " << int(t.Hover);
  return s.str();
}

TEST(Simulation, SeededPlayKeepsTheFieldsRules) {
  Simulation sim;
  Game& g = sim.g;
  sim.NewGame();
  ASSERT_GT(g.WallCount, 0);

  std::mt19937 rng(20240611);
  TInputMask steering = 0;
  const TInputMask steer[] = {
      0,
      MaskOf(TInputState::inLeft),
      MaskOf(TInputState::inRight),
      MaskOf(TInputState::inUp),
      MaskOf(TInputState::inDown),
      MaskOf(TInputState::inLeft) | MaskOf(TInputState::inUp),
      MaskOf(TInputState::inRight) | MaskOf(TInputState::inDown),
  };
  int framesOut = 0;
  int enemiesSeen = 0;

  for (int frame = 1; frame <= Frames; ++frame) {
    if (rng() % 10 == 0) steering = steer[rng() % std::size(steer)];
    TInputMask pressed = steering;
    if (rng() % 3 == 0) pressed |= MaskOf(TInputState::inButton1);
    if (rng() % 400 == 0) pressed |= MaskOf(TInputState::inButton3);
    sim.input.pressed = pressed;

    std::array<Before, TankCount> before{};
    for (int i = 0; i < TankCount; ++i) {
      const TTank& t = g.Tanks[static_cast<std::size_t>(i)];
      before[static_cast<std::size_t>(i)] = {t.Alive, t.Alive && !sim.OverlapsStoneOrBrick(t) && !sim.OverlapsOtherTank(i),
                                             t.X, t.Y};
    }

    g.OnFrame();
    if (frame % FramesPerSecond == 0 && sim.timer2.enabled) g.OnTimer2();
    if (frame % FramesPerTimer1 == 0 && sim.timer1.enabled) g.OnTimer1();
    ASSERT_TRUE(sim.boxes.messages.empty()) << "frame " << frame << ": " << sim.boxes.messages.front().text;

    // A tank clear of stone and brick stays clear; a slot whose tank jumped was
    // filled anew (a respawn or a replacement).
    for (int i = 0; i < TankCount; ++i) {
      const TTank& t = g.Tanks[static_cast<std::size_t>(i)];
      const Before& b = before[static_cast<std::size_t>(i)];
      const bool sameTank = b.alive && t.Alive && std::abs(t.X - b.x) + std::abs(t.Y - b.y) <= 4;
      if (sameTank && b.clear) {
        ASSERT_FALSE(sim.OverlapsStoneOrBrick(t))
            << "frame " << frame << ": " << Describe(g, i) << ", was at (" << b.x << ", " << b.y << ")";
      }
    }
    for (int i = 0; i < BulletCount; ++i) {
      const TBullet& b = g.Bullets[static_cast<std::size_t>(i)];
      if (b.Active) {
        ASSERT_EQ(b.Owner, i) << "frame " << frame;
      }
    }
    for (std::int32_t left : {g.LeftSmall, g.LeftLarge, g.LeftBauta, g.LeftFast, g.LeftSmart}) {
      ASSERT_GE(left, 0) << "frame " << frame;
    }
    for (std::int32_t destroyed : {g.StonesDestroyed, g.BricksDestroyed, g.BridgesDestroyed}) {
      ASSERT_GE(destroyed, 0) << "frame " << frame;
    }
    int alive = 0;
    for (int i = FirstEnemy; i < TankCount; ++i) {
      const TTank& t = g.Tanks[static_cast<std::size_t>(i)];
      if (!t.Alive) continue;
      ++alive;
      ASSERT_LE(static_cast<int>(t.Kind), 4) << "frame " << frame << ": " << Describe(g, i);
    }
    ASSERT_LE(alive, g.SimultanTanks) << "frame " << frame;
    enemiesSeen = std::max(enemiesSeen, alive);

    if (g.ResultsShown) {
      g.StartRequested = true;  // continue, as Enter does
    } else if (g.LocalPlayerOut && ++framesOut >= FramesOutBeforeRestart) {
      framesOut = 0;
      sim.NewGame();
    }
  }

  // The run played: enemies came onto the field and the player fought them.
  EXPECT_GT(enemiesSeen, 3);
}

}  // namespace
}  // namespace fortwar::testing
