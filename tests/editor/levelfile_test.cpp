// The editor's reading and writing of level files, without a window.
#include "editor/levelfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "platform/intconv.h"
#include "tests/support/casenames.h"

namespace editor {

void PrintTo(const LevelWall& wall, std::ostream* out) {
  *out << "{" << wall.wallType << ", " << wall.left << ", " << wall.top << "}";
}

namespace {

class RecordedLevel final : public LevelReadTarget {
public:
  void SetLevelName(const std::string& value) override { name = value; }
  void SetDifficulty(const std::string& value) override { difficulty = value; }
  void SetTankCount(TankCount count, std::int32_t value) override { counts[count] = value; }
  void AddWall(const LevelWall& wall) override { walls.push_back(wall); }

  std::optional<std::string> name;
  std::optional<std::string> difficulty;
  std::map<TankCount, std::int32_t> counts;
  std::vector<LevelWall> walls;
};

RecordedLevel Read(std::string_view text) {
  RecordedLevel level;
  ReadLevel(platform::IniFile::Parse(text), level);
  return level;
}

std::string ConversionErrorOf(std::string_view text, RecordedLevel& level) {
  try {
    ReadLevel(platform::IniFile::Parse(text), level);
  } catch (const platform::ConvertError& error) {
    return error.what();
  }
  return "no error";
}

TEST(LevelFileWrite, WritesLevelInfoThenOneSectionPerTileWithCrLf) {
  LevelContent level;
  level.name = "Castle";
  level.difficulty = "Hard";
  level.tankCounts = {3, 2, 1, 4, 5};  // small, large, Bauta, smart, fast
  level.walls = {{1, 120, 80}, {3, 0, 0}, {4, 13, 700}};

  EXPECT_EQ(WriteLevel(level).Serialize(),
            "[LevelInfo]\r\nName=Castle\r\nDifficulty=Hard\r\nSmallTanks=3\r\nLargeTanks=2\r\n"
            "BautaTanks=1\r\nSmartTanks=4\r\nFastTanks=5\r\n"
            "[Wall0]\r\nWallType=1\r\nLeft=120\r\nTop=80\r\n"
            "[Wall1]\r\nWallType=3\r\nLeft=0\r\nTop=0\r\n"
            "[Wall2]\r\nWallType=4\r\nLeft=13\r\nTop=700\r\n");
}

TEST(LevelFileWrite, LevelWithoutTilesIsLevelInfoAloneAndCountsAreNotClamped) {
  LevelContent level;
  level.tankCounts = {75, -3, 0, 0, 0};
  EXPECT_EQ(WriteLevel(level).Serialize(),
            "[LevelInfo]\r\nName=\r\nDifficulty=\r\nSmallTanks=75\r\nLargeTanks=-3\r\n"
            "BautaTanks=0\r\nSmartTanks=0\r\nFastTanks=0\r\n");
}

TEST(LevelFileWrite, LineBreaksAndNulsInTextsAreLeftOut) {
  LevelContent level;
  level.name = std::string("Two\r\nlines\0!", 13);
  level.difficulty = "Hard\n[Wall0]";
  const std::string bytes = WriteLevel(level).Serialize();
  EXPECT_NE(bytes.find("Name=Twolines!\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Difficulty=Hard[Wall0]\r\n"), std::string::npos) << bytes;
  EXPECT_TRUE(Read(bytes).walls.empty());
}

TEST(LevelFileRead, MissingKeysReadAsEmptyTextsAndZeroCounts) {
  const RecordedLevel level = Read("");
  EXPECT_EQ(level.name, "");
  EXPECT_EQ(level.difficulty, "");
  EXPECT_EQ(level.counts.size(), 5u);
  for (const auto& [count, value] : level.counts) EXPECT_EQ(value, 0);
  EXPECT_TRUE(level.walls.empty());
}

TEST(LevelFileRead, CountsAreClampedToZeroToFifty) {
  const RecordedLevel level = Read(
      "[LevelInfo]\nSmallTanks=75\nLargeTanks=-3\nBautaTanks=50\nSmartTanks=$A\nFastTanks=0\n");
  const std::map<TankCount, std::int32_t> expected{{TankCount::Small, 50},
                                                   {TankCount::Large, 0},
                                                   {TankCount::Bauta, 50},
                                                   {TankCount::Smart, 10},
                                                   {TankCount::Fast, 0}};
  EXPECT_EQ(level.counts, expected);
}

struct TileListCase {
  const char* what;
  const char* file;
  std::vector<LevelWall> walls;
};

void PrintTo(const TileListCase& c, std::ostream* out) { *out << c.what; }

class LevelFileTileList : public ::testing::TestWithParam<TileListCase> {};

TEST_P(LevelFileTileList, ReadsTilesUpToTheEndMark) {
  EXPECT_EQ(Read(GetParam().file).walls, GetParam().walls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileTileList,
    ::testing::Values(
        TileListCase{"gap ends the list",
                     "[Wall0]\nWallType=1\n[Wall1]\nWallType=2\n[Wall2]\nWallType=3\n"
                     "[Wall3]\nWallType=4\n[Wall4]\nWallType=5\n[Wall6]\nWallType=6\n",
                     {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}},
        TileListCase{"section without WallType ends the list",
                     "[Wall0]\nWallType=1\nLeft=40\nTop=60\n[Wall1]\nLeft=80\nTop=20\n"
                     "[Wall2]\nWallType=2\n",
                     {{1, 40, 60}}},
        TileListCase{"ERROR ends the list",
                     "[Wall0]\nWallType=6\n[Wall1]\nWallType=ERROR\n[Wall2]\nWallType=2\n",
                     {{6, 0, 0}}},
        TileListCase{"codes outside 1..6 are skipped without their positions",
                     "[Wall0]\nWallType=0\nLeft=x\n[Wall1]\nWallType=7\nTop=y\n"
                     "[Wall2]\nWallType=-1\nLeft=z\n[Wall3]\nWallType=2\nLeft=20\nTop=40\n",
                     {{2, 20, 40}}},
        TileListCase{"positions are taken as given, Left -1 included",
                     "[wall0]\nwalltype=2\nleft=-1\ntop=300\n[Wall1]\n WallType = 4 \nLeft=13\nTop=700\n",
                     {{2, -1, 300}, {4, 13, 700}}}),
    casenames::Field<&TileListCase::what>());

TEST(LevelFileRead, ConversionErrorStopsAtTheValueAndKeepsWhatWasRead) {
  struct Case {
    const char* file;
    const char* message;
    std::size_t countsRead;
    std::size_t wallsRead;
  };
  const Case cases[] = {
      {"[LevelInfo]\nName=N\nSmallTanks=3\nLargeTanks=x\n", "'x' is not a valid integer value", 1, 0},
      {"[LevelInfo]\nSmallTanks=\n", "'' is not a valid integer value", 0, 0},
      {"[Wall0]\nWallType=1\n[Wall1]\nWallType=error\n", "'error' is not a valid integer value", 5, 1},
      // "Top" is read before "Left".
      {"[Wall0]\nWallType=3\nLeft=x\nTop=1.5\n", "'1.5' is not a valid integer value", 5, 0},
  };
  for (const Case& c : cases) {
    RecordedLevel level;
    EXPECT_EQ(ConversionErrorOf(c.file, level), c.message) << c.file;
    EXPECT_EQ(level.counts.size(), c.countsRead) << c.file;
    EXPECT_EQ(level.walls.size(), c.wallsRead) << c.file;
  }
}

TEST(LevelFileSave, ReplacesTheWholeOldFile) {
  QTemporaryDir folder;
  const QString name = folder.filePath("level.tfm");
  ASSERT_TRUE(WriteFileReplacing(name, std::string(500, 'x')));
  ASSERT_TRUE(WriteFileReplacing(name, "[LevelInfo]\r\n"));
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("[LevelInfo]\r\n"));
}

}  // namespace
}  // namespace editor
