#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/levelfile.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Collects what the editor reads from a file.
struct CollectedLevel final : editor::LevelReadTarget {
  editor::LevelContent level;
  void SetLevelName(const std::string& name) override { level.name = name; }
  void SetDifficulty(const std::string& d) override { level.difficulty = d; }
  void SetTankCount(editor::TankCount c, std::int32_t v) override {
    level.tankCounts[static_cast<std::size_t>(c)] = v;
  }
  void AddWall(const editor::LevelWall& wall) override { level.walls.push_back(wall); }
};

TEST(LevelExchangeTest, AFileTheEditorSavesLoadsInTheGame) {
  editor::LevelContent level;
  level.name = "Brückenkopf";
  level.difficulty = "Hard";
  level.tankCounts = {4, 3, 2, 1, 5};  // small, large, Bauta, smart, fast
  level.walls = {{1, 0, 40}, {4, 20, 60}, {5, 600, 200}, {6, 320, 240}};
  const fs::path dir = fs::temp_directory_path() / "tankfort-interop";
  fs::create_directories(dir);
  const fs::path file = dir / "level1.tfm";
  {
    std::ofstream out(file, std::ios::binary);
    out << editor::WriteLevel(level).Serialize();
  }

  testing::GameOnFakes g;
  g.game.LoadLevel(file.string());
  EXPECT_EQ(g.game.LevelName, "Brückenkopf");
  EXPECT_EQ(g.game.LevelDifficulty, "Hard");
  EXPECT_EQ(g.game.LeftSmall, 4);
  EXPECT_EQ(g.game.LeftLarge, 3);
  EXPECT_EQ(g.game.LeftBauta, 2);
  EXPECT_EQ(g.game.LeftSmart, 1);
  EXPECT_EQ(g.game.LeftFast, 5);
  ASSERT_EQ(g.game.WallCount, 4);
  EXPECT_EQ(g.game.Walls[1].WallType, TWallType::wtBrick);
  EXPECT_EQ(g.game.Walls[1].Width, 20);
  EXPECT_EQ(g.game.Walls[2].WallType, TWallType::wtBridge);
  EXPECT_EQ(g.game.Walls[3].X, 320);
  EXPECT_EQ(g.game.Walls[3].Y, 240);
  EXPECT_TRUE(g.game.LevelIntro);
  fs::remove_all(dir);
}

TEST(LevelExchangeTest, EveryShippedLevelSavesBackFromTheEditorUnchanged) {
  const char* source = std::getenv("TANKFORT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(source) / "levels")) {
    if (entry.path().extension() != ".tfm") continue;
    ++levels;
    const std::string original = ReadBytes(entry.path());
    CollectedLevel read;
    editor::ReadLevel(platform::IniFile::Parse(original), read);
    EXPECT_EQ(editor::WriteLevel(read.level).Serialize(), original) << entry.path();
  }
  EXPECT_GE(levels, 12);
}

}  // namespace
}  // namespace fortwar
