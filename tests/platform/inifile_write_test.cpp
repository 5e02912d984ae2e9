#include <gtest/gtest.h>

#include <string>

#include "platform/inifile.h"

namespace platform {
namespace {

TEST(IniWriteTest, SmallLevelBytes) {
  IniFile file;
  file.WriteString("LevelInfo", "Name", "Forest");
  file.WriteString("LevelInfo", "Difficulty", "Easy");
  file.WriteString("LevelInfo", "SmallTanks", "5");
  file.WriteString("Wall0", "WallType", "1");
  file.WriteString("Wall0", "Left", "40");
  file.WriteString("Wall0", "Top", "0");
  file.WriteString("Wall1", "WallType", "4");
  file.WriteString("Wall1", "Left", "-20");
  file.WriteString("Wall1", "Top", "460");
  EXPECT_EQ(file.Serialize(),
            "[LevelInfo]\r\nName=Forest\r\nDifficulty=Easy\r\nSmallTanks=5\r\n"
            "[Wall0]\r\nWallType=1\r\nLeft=40\r\nTop=0\r\n"
            "[Wall1]\r\nWallType=4\r\nLeft=-20\r\nTop=460\r\n");
}

TEST(IniWriteTest, EmptyDocumentIsEmptyFile) { EXPECT_EQ(IniFile().Serialize(), ""); }

TEST(IniWriteTest, RewriteReplacesInPlace) {
  IniFile file;
  file.WriteString("S", "A", "1");
  file.WriteString("S", "B", "2");
  file.WriteString("T", "C", "3");
  file.WriteString("s", "a", "9");
  EXPECT_EQ(file.Serialize(), "[S]\r\nA=9\r\nB=2\r\n[T]\r\nC=3\r\n");
}

TEST(IniWriteTest, ValuesWrittenAsGiven) {
  IniFile file;
  file.WriteString("S", "Name", " \"x\" ");
  EXPECT_EQ(file.Serialize(), "[S]\r\nName= \"x\" \r\n");
}

TEST(IniWriteTest, NonAsciiRoundTrip) {
  IniFile file;
  file.WriteString("LevelInfo", "Name", "Skog \xC3\xA5\xC3\xA4\xC3\xB6 \xC2\xA3");
  file.WriteString("LevelInfo", "Difficulty", "\xE2\x82\xAC");
  const std::string bytes = file.Serialize();
  EXPECT_EQ(bytes, "[LevelInfo]\r\nName=Skog \xE5\xE4\xF6 \xA3\r\nDifficulty=\x80\r\n");
  const IniFile back = IniFile::Parse(bytes);
  EXPECT_EQ(back.ReadString("LevelInfo", "Name", ""), "Skog \xC3\xA5\xC3\xA4\xC3\xB6 \xC2\xA3");
  EXPECT_EQ(back.ReadString("LevelInfo", "Difficulty", ""), "\xE2\x82\xAC");
}

TEST(IniWriteTest, UnmappableBecomesQuestionMark) {
  IniFile file;
  file.WriteString("S", "Name", "\xE6\x97\xA5\xE6\x9C\xAC");  // 日本
  EXPECT_EQ(file.Serialize(), "[S]\r\nName=??\r\n");
}

TEST(IniWriteTest, LineBreaksCannotInjectLines) {
  IniFile file;
  file.WriteString("S", "Name", std::string("a\r\n[Wall0]\r\nWallType=1\0b", 25));
  const std::string bytes = file.Serialize();
  EXPECT_EQ(bytes, "[S]\r\nName=a[Wall0]WallType=1b\r\n");
  EXPECT_EQ(IniFile::Parse(bytes).ReadString("Wall0", "WallType", "ERROR"), "ERROR");
}

}  // namespace
}  // namespace platform
