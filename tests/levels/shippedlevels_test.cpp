// The levels the game ships with: they load, are playable and keep the fixed
// places of the field free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "game/core/overlap.h"
#include "platform/inifile.h"
#include "tests/support/fakeplatform.h"

namespace fortwar::testing {
namespace {

std::string ShippedLevelsPath() {
  const char* source = std::getenv("TANKFORT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/levels/";
}

struct ShippedLevels : GameOnFakes {
  ShippedLevels() {
    game.LevelsPath = ShippedLevelsPath();
    for (std::int32_t n = 1; std::filesystem::exists(game.LevelFileName(n)); ++n) count = n;
  }
  std::int32_t count = 0;
};

// No tile may lie on the home base, a player's start or an enemy entry.
constexpr TRect KeptFree[] = {
    HomeBaseRect,
    RectOf(Player0Start.X, Player0Start.Y, 40, 40),
    RectOf(Player1Start.X, Player1Start.Y, 40, 40),
    RectOf(0, 0, 40, 40),
    RectOf(320, 0, 40, 40),
    RectOf(600, 0, 40, 40),
};

TEST(ShippedLevels, TwelveOrMoreWithoutGaps) {
  ShippedLevels t;
  EXPECT_GE(t.count, 12);
  for (const auto& entry : std::filesystem::directory_iterator(ShippedLevelsPath())) {
    if (entry.path().extension() != ".tfm") continue;
    const std::string stem = entry.path().stem().string();
    ASSERT_EQ(stem.rfind("level", 0), 0u) << stem;
    EXPECT_LE(std::stoi(stem.substr(5)), t.count) << stem << " lies beyond a gap";
  }
}

TEST(ShippedLevels, EachLoadsAsAPlayableLevel) {
  ShippedLevels t;
  Game& g = t.game;
  std::set<TWallType> typesUsed;
  std::int32_t enemiesBefore = 1;
  for (std::int32_t n = 1; n <= t.count; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    g.ResetLevelState();
    ASSERT_NO_THROW(g.LoadLevel(g.LevelFileName(n)));
    EXPECT_NE(g.LevelName, "Default");
    EXPECT_FALSE(g.LevelDifficulty.empty());
    // The levels grow harder: never fewer enemies than the level before.
    const std::int32_t enemies =
        g.TotalSmall + g.TotalLarge + g.TotalBauta + g.TotalFast + g.TotalSmart;
    EXPECT_GE(enemies, enemiesBefore);
    enemiesBefore = enemies;
    for (std::int32_t count : {g.TotalSmall, g.TotalLarge, g.TotalBauta, g.TotalFast, g.TotalSmart}) {
      EXPECT_TRUE(count >= 0 && count <= 50) << count;
    }
    EXPECT_GE(g.WallCount, 1);
    EXPECT_LE(g.WallCount, 400);
    for (std::int32_t i = 0; i < g.WallCount; ++i) {
      const TWall& w = g.Walls[static_cast<std::size_t>(i)];
      ASSERT_NE(FindWallTypeRule(w.WallType), nullptr) << "wall " << i;
      typesUsed.insert(w.WallType);
      EXPECT_TRUE(w.X % 20 == 0 && w.Y % 20 == 0) << "wall " << i;
      EXPECT_TRUE(w.X >= 0 && w.Y >= 0 && w.X + w.Width <= FieldWidth &&
                  w.Y + w.Height <= FieldHeight)
          << "wall " << i << " at " << w.X << "," << w.Y;
      const TRect tile = RectOf(w.X, w.Y, w.Width, w.Height);
      for (const TRect& free : KeptFree) {
        EXPECT_FALSE(Overlaps(tile, free))
            << "wall " << i << " at " << w.X << "," << w.Y << " covers " << free.Left << ","
            << free.Top;
      }
    }
  }
  EXPECT_EQ(typesUsed.size(), WallTypeRules.size());
}

// Every 20 x 20 cell touching the home base inside the field holds a wall
// that stops tanks, so an enemy must shoot its way in.
TEST(ShippedLevels, HomeBaseIsRinged) {
  ShippedLevels t;
  Game& g = t.game;
  constexpr std::int32_t Step = 20;
  const TRect home = HomeBaseRect;
  for (std::int32_t n = 1; n <= t.count; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    g.ResetLevelState();
    g.LoadLevel(g.LevelFileName(n));
    const std::int32_t bottom = std::min(home.Bottom + Step, FieldHeight);
    for (std::int32_t y = home.Top - Step; y < bottom; y += Step) {
      for (std::int32_t x = home.Left - Step; x < home.Right + Step; x += Step) {
        const TRect cell = RectOf(x, y, Step, Step);
        if (Overlaps(cell, home)) continue;
        bool walled = false;
        for (std::int32_t i = 0; i < g.WallCount; ++i) {
          const TWall& w = g.Walls[static_cast<std::size_t>(i)];
          const WallTypeRule* rule = FindWallTypeRule(w.WallType);
          walled = walled || (rule && rule->StopsTank && w.X <= x && w.Y <= y &&
                              x + Step <= w.X + w.Width && y + Step <= w.Y + w.Height);
        }
        EXPECT_TRUE(walled) << "open at " << x << "," << y;
      }
    }
  }
}

TEST(ShippedLevels, WrittenInTheEditorsLayout) {
  ShippedLevels t;
  Game& g = t.game;
  for (std::int32_t n = 1; n <= t.count; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    g.ResetLevelState();
    g.LoadLevel(g.LevelFileName(n));
    // What the editor would write for the level just read.
    platform::IniFile expected;
    const std::pair<const char*, std::string> info[] = {
        {"Name", g.LevelName},
        {"Difficulty", g.LevelDifficulty},
        {"SmallTanks", std::to_string(g.TotalSmall)},
        {"LargeTanks", std::to_string(g.TotalLarge)},
        {"BautaTanks", std::to_string(g.TotalBauta)},
        {"SmartTanks", std::to_string(g.TotalSmart)},
        {"FastTanks", std::to_string(g.TotalFast)},
    };
    for (const auto& [key, value] : info) expected.WriteString("LevelInfo", key, value);
    for (std::int32_t i = 0; i < g.WallCount; ++i) {
      const TWall& w = g.Walls[static_cast<std::size_t>(i)];
      const std::string section = "Wall" + std::to_string(i);
      expected.WriteString(section, "WallType", std::to_string(static_cast<int>(w.WallType) + 1));
      expected.WriteString(section, "Left", std::to_string(w.X));
      expected.WriteString(section, "Top", std::to_string(w.Y));
    }
    std::ifstream in(g.LevelFileName(n), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, expected.Serialize());
  }
}

}  // namespace
}  // namespace fortwar::testing
