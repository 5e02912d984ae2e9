// Loading a level file into the world, and adding walls.
#include <gtest/gtest.h>

#include <functional>

#include "platform/intconv.h"
#include "tests/levels/levelgame.h"

namespace fortwar::testing {
namespace {

std::array<std::int32_t, 5> LeftCounts(const Game& g) {
  return {g.LeftSmall, g.LeftLarge, g.LeftBauta, g.LeftFast, g.LeftSmart};
}
std::array<std::int32_t, 5> TotalCounts(const Game& g) {
  return {g.TotalSmall, g.TotalLarge, g.TotalBauta, g.TotalFast, g.TotalSmart};
}

std::string WallSection(int n, const std::string& type, const std::string& left,
                        const std::string& top) {
  return "[Wall" + std::to_string(n) + "]\r\nWallType=" + type + "\r\nLeft=" + left +
         "\r\nTop=" + top + "\r\n";
}

TEST(LoadLevel, MissingFileIsTheDefaultLevel) {
  LevelGame t;
  Game& g = t.game;
  g.CurrentLevel = 4;
  g.LevelScore = 12;
  g.ShotsFired = 3;
  g.BricksDestroyed = g.StonesDestroyed = g.BridgesDestroyed = 2;
  g.StartRequested = true;

  g.LoadLevel(g.LevelFileName(4));

  EXPECT_EQ(g.LevelName, "Default");
  EXPECT_EQ(g.LevelDifficulty, "Easy");
  EXPECT_EQ(LeftCounts(g), (std::array<std::int32_t, 5>{5, 3, 3, 5, 5}));
  EXPECT_EQ(TotalCounts(g), LeftCounts(g));
  EXPECT_EQ(g.WallCount, 0);
  EXPECT_EQ(g.ResultsLevel, 4);
  EXPECT_EQ(g.IntroY, 500);
  EXPECT_EQ(g.LevelScore + g.ShotsFired + g.BricksDestroyed + g.StonesDestroyed +
                g.BridgesDestroyed, 0);
  EXPECT_FALSE(g.StartRequested);
  EXPECT_TRUE(g.LevelIntro);
  EXPECT_TRUE(t.dxTimer.enabled);
}

TEST(LoadLevel, ReadsInfoAndTilesInFileOrder) {
  LevelGame t;
  Game& g = t.game;
  const std::string path = t.WriteLevel(
      1, "[LevelInfo]\r\nName=\"Hill 203\"\r\nDifficulty=\r\nSmallTanks=1\r\nLargeTanks=2\r\n"
         "BautaTanks=$10\r\nSmartTanks=-4\r\nFastTanks=0\r\n" +
             WallSection(0, "4", "300", "20") + WallSection(1, "1", "0", "440"));
  g.LoadLevel(path);

  EXPECT_EQ(g.LevelName, "Hill 203");
  EXPECT_EQ(g.LevelDifficulty, "");  // present but empty: not the default
  EXPECT_EQ(LeftCounts(g), (std::array<std::int32_t, 5>{1, 2, 16, 0, -4}));
  EXPECT_EQ(TotalCounts(g), LeftCounts(g));
  ASSERT_EQ(g.WallCount, 2);
  EXPECT_EQ(g.Walls[0].WallType, TWallType::wtBrick);
  EXPECT_EQ(g.Walls[0].X, 300);
  EXPECT_EQ(g.Walls[0].Y, 20);
  EXPECT_EQ(g.Walls[1].WallType, TWallType::wtStone);
  EXPECT_EQ(g.Walls[1].X, 0);
  EXPECT_EQ(g.Walls[1].Y, 440);
}

TEST(LoadLevel, FileSavedWithAByteOrderMarkPlaysWithItsOwnInfo) {
  LevelGame t;
  Game& g = t.game;
  const std::string path = t.WriteLevel(
      1, "\xEF\xBB\xBF[LevelInfo]\r\nName=Notepad\r\nDifficulty=Hard\r\nSmallTanks=7\r\n"
         "LargeTanks=1\r\nBautaTanks=2\r\nSmartTanks=3\r\nFastTanks=4\r\n" +
             WallSection(0, "3", "200", "120"));
  g.LoadLevel(path);
  EXPECT_EQ(g.LevelName, "Notepad");
  EXPECT_EQ(g.LevelDifficulty, "Hard");
  EXPECT_EQ(LeftCounts(g), (std::array<std::int32_t, 5>{7, 1, 2, 4, 3}));
  ASSERT_EQ(g.WallCount, 1);
  EXPECT_EQ(g.Walls[0].WallType, TWallType::wtWater);
}

// How many tiles a file's tile list yields.
struct TileListCase {
  const char* what;
  std::string file;
  std::int32_t walls;
};

std::string Sections(std::initializer_list<int> indices, const char* lineEnd = "\r\n") {
  std::string text = std::string("[LevelInfo]") + lineEnd + "Name=x" + lineEnd;
  for (int i : indices) {
    text += "[Wall" + std::to_string(i) + "]" + lineEnd + "WallType=2" + lineEnd + "Left=40" +
            lineEnd + "Top=80" + lineEnd;
  }
  return text;
}

TEST(LoadLevel, TileListEndsAtTheFirstMissingTile) {
  const TileListCase cases[] = {
      {"gap after 4: section 6 is never read", Sections({0, 1, 2, 3, 4, 6}), 5},
      {"LF line ends", Sections({0, 1, 2}, "\n"), 3},
      {"CR line ends", Sections({0, 1, 2}, "\r"), 3},
      {"sections in any order", Sections({2, 0, 1}), 3},
      {"no tiles", Sections({}), 0},
      {"section 3 without WallType",
       Sections({0, 1, 2}) + "[Wall3]\r\nLeft=40\r\nTop=40\r\n" + WallSection(4, "1", "0", "0"), 3},
      {"WallType ERROR ends the list",
       Sections({0}) + WallSection(1, "ERROR", "0", "0") + WallSection(2, "1", "0", "0"), 1},
      {"small letters and blanks are found",
       Sections({0}) + "[wall1]\r\n  walltype =  3 \r\nleft=1\r\nTOP=2\r\n", 2},
      {"missing Left and Top read as 0", Sections({0}) + "[Wall1]\r\nWallType=1\r\n", 2},
  };
  for (const auto& c : cases) {
    LevelGame t;
    t.game.LoadLevel(t.WriteLevel(1, c.file));
    EXPECT_EQ(t.game.WallCount, c.walls) << c.what;
  }
}

TEST(LoadLevel, KeysInOtherCaseAndMissingPositionsRead) {
  LevelGame t;
  Game& g = t.game;
  g.LoadLevel(t.WriteLevel(1, "[levelinfo]\r\nname=lower\r\nsmalltanks=9\r\n"
                              "[wall0]\r\nwalltype=3\r\nleft=120\r\ntop=160\r\n"
                              "[Wall1]\r\nWallType=6\r\n"));
  EXPECT_EQ(g.LevelName, "lower");
  EXPECT_EQ(g.LeftSmall, 9);
  EXPECT_EQ(g.TotalLarge, 3);  // absent key: the default
  ASSERT_EQ(g.WallCount, 2);
  EXPECT_EQ(g.Walls[0].WallType, TWallType::wtWater);
  EXPECT_EQ(g.Walls[0].X, 120);
  EXPECT_EQ(g.Walls[0].Y, 160);
  EXPECT_EQ(g.Walls[1].WallType, TWallType::wtSand);
  EXPECT_EQ(g.Walls[1].X, 0);
  EXPECT_EQ(g.Walls[1].Y, 0);
}

// The file code, and the wall AddWall makes of it.
struct WallCodeCase {
  const char* code;
  std::uint8_t type;
  std::int32_t width, height, hitPoints;
};

TEST(LoadLevel, WallCodesGiveTheirTypesSizesAndHitPoints) {
  const WallCodeCase cases[] = {
      {"1", 0, 40, 40, 4}, {"2", 1, 40, 40, 0}, {"3", 2, 40, 40, 0},
      {"4", 3, 20, 20, 1}, {"5", 4, 40, 40, 8}, {"6", 5, 40, 40, 0},
      {"0", 255, 0, 0, 0},  // inert, yet counted
      {"7", 6, 0, 0, 0},    {"257", 0, 40, 40, 4},  // low 8 bits of 256: stone
  };
  for (const auto& c : cases) {
    LevelGame t;
    Game& g = t.game;
    g.ResetLevelState();
    g.LoadLevel(t.WriteLevel(1, "[LevelInfo]\r\n" + WallSection(0, c.code, "60", "100")));
    ASSERT_EQ(g.WallCount, 1) << c.code;
    const TWall& w = g.Walls[0];
    EXPECT_EQ(static_cast<int>(w.WallType), c.type) << c.code;
    EXPECT_EQ(w.Width, c.width) << c.code;
    EXPECT_EQ(w.Height, c.height) << c.code;
    EXPECT_EQ(w.HitPoints, c.hitPoints) << c.code;
    EXPECT_TRUE(w.Active) << c.code;
    EXPECT_EQ(w.X, 60) << c.code;
    EXPECT_EQ(w.Y, 100) << c.code;
  }
}

std::string ConversionError(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ConvertError& e) {
    return e.what();
  }
  return "no error";
}

TEST(LoadLevel, BadCountStopsTheLoadWithWhatWasReadBefore) {
  LevelGame t;
  Game& g = t.game;
  g.LeftFast = g.LeftSmart = g.TotalSmall = -99;
  const std::string path = t.WriteLevel(
      1, "[LevelInfo]\r\nName=Broken\r\nSmallTanks=2\r\nLargeTanks=1\r\nBautaTanks=0\r\n"
         "SmartTanks=1\r\nFastTanks=7z\r\n" + WallSection(0, "1", "0", "40"));

  EXPECT_EQ(ConversionError([&] { g.LoadLevel(path); }), "'7z' is not a valid integer value");
  EXPECT_EQ(g.LevelName, "Broken");
  EXPECT_EQ(g.LeftSmall, 2);
  EXPECT_EQ(g.LeftLarge, 1);
  EXPECT_EQ(g.LeftBauta, 0);
  EXPECT_EQ(g.LeftFast, -99);  // the bad value and everything after it stay unread
  EXPECT_EQ(g.LeftSmart, -99);
  EXPECT_EQ(g.TotalSmall, -99);
  EXPECT_EQ(g.WallCount, 0);
  EXPECT_FALSE(g.LevelIntro);
  EXPECT_FALSE(t.dxTimer.enabled);
}

// A bad tile value: the one converted first of Top, Left, WallType names the error.
struct BadTileCase {
  const char* type;
  const char* left;
  const char* top;
  const char* message;
};

TEST(LoadLevel, BadTileValueStopsTheLoadAfterTheTilesBefore) {
  const BadTileCase cases[] = {
      {"1", "40", "", "'' is not a valid integer value"},
      {"1", "4O", "t0p", "'t0p' is not a valid integer value"},
      {"one", "4O", "40", "'4O' is not a valid integer value"},
      {"one", "40", "40", "'one' is not a valid integer value"},
      {"1", "99999999999", "40", "'99999999999' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    LevelGame t;
    Game& g = t.game;
    const std::string path = t.WriteLevel(
        1, "[LevelInfo]\r\nSmallTanks=1\r\nLargeTanks=0\r\nBautaTanks=0\r\nSmartTanks=0\r\n"
           "FastTanks=0\r\n" + WallSection(0, "4", "20", "20") + WallSection(1, "3", "80", "0") +
               WallSection(2, c.type, c.left, c.top) + WallSection(3, "1", "0", "0"));
    EXPECT_EQ(ConversionError([&] { g.LoadLevel(path); }), c.message);
    EXPECT_EQ(g.WallCount, 2) << c.message;
    EXPECT_EQ(g.TotalSmart, 0) << c.message;
    EXPECT_FALSE(g.LevelIntro) << c.message;
    EXPECT_FALSE(t.dxTimer.enabled) << c.message;
  }
}

TEST(AddWall, TheTableTakes401WallsAndNoMore) {
  LevelGame t;
  Game& g = t.game;
  g.ResetLevelState();
  for (int i = 0; i < WallLimit; ++i) g.AddWall(3, i, 0);
  EXPECT_EQ(g.WallCount, 401);
  EXPECT_EQ(g.Walls[400].X, 400);  // the 401st is taken
  g.AddWall(0, 999, 999);          // the 402nd is not
  EXPECT_EQ(g.WallCount, 401);
  EXPECT_EQ(g.Walls[400].X, 400);
  EXPECT_EQ(g.Walls[400].WallType, TWallType::wtBrick);
}

TEST(AddWall, TilesBeyondTheLimitAreStillRead) {
  LevelGame t;
  Game& g = t.game;
  std::string file = "[LevelInfo]\r\n";
  for (int i = 0; i < 402; ++i) file += WallSection(i, "2", std::to_string(i), "0");
  file += WallSection(402, "2", "bad", "0");
  const std::string path = t.WriteLevel(1, file);
  EXPECT_EQ(ConversionError([&] { g.LoadLevel(path); }), "'bad' is not a valid integer value");
  EXPECT_EQ(g.WallCount, 401);
  EXPECT_EQ(g.Walls[400].X, 400);
}

}  // namespace
}  // namespace fortwar::testing
