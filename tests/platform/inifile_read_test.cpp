#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/inifile.h"
#include "tests/support/casenames.h"

namespace platform {
namespace {

struct ReadCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  std::string expected;  // "<default>" stands for the default
};

const std::string kDefault = "<default>";

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsValue) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(IniFile::Parse(c.file).ReadString(c.section, c.key, kDefault), c.expected);
}

const std::string kLong(3000, 'a');

INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    testing::Values(
        ReadCase{"plain", "[LevelInfo]\r\nName=Forest\r\n", "LevelInfo", "Name", "Forest"},
        ReadCase{"section in other case", "[levelinfo]\r\nName=A\r\n", "LevelInfo", "Name", "A"},
        ReadCase{"key in other case", "[Wall0]\r\nWALLTYPE=3\r\n", "Wall0", "WallType", "3"},
        ReadCase{"Latin-1 letters fold", "[\xC5S]\r\n\xD6=1\r\n", "\xC3\xA5s", "\xC3\xB6", "1"},
        ReadCase{"blanks around key and value", "[S]\r\n  Key \t=  v a  \r\n", "S", "Key", "v a"},
        ReadCase{"blanks in section header", "  [ S ]  \r\nKey=1\r\n", "S", "Key", "1"},
        ReadCase{"control chars are blanks", "[S]\r\nKey=\x01x\x1F\r\n", "S", "Key", "x"},
        ReadCase{"double quotes", "[S]\r\nName=\"  Big One \"\r\n", "S", "Name", "  Big One "},
        ReadCase{"single quotes", "[S]\r\nName='x'\r\n", "S", "Name", "x"},
        ReadCase{"only one pair removed", "[S]\r\nName=\"\"x\"\"\r\n", "S", "Name", "\"x\""},
        ReadCase{"mismatched quotes kept", "[S]\r\nName=\"x'\r\n", "S", "Name", "\"x'"},
        ReadCase{"lone quote kept", "[S]\r\nName=\"\r\n", "S", "Name", "\""},
        ReadCase{"empty quotes give empty", "[S]\r\nName=''\r\n", "S", "Name", ""},
        ReadCase{"value cut at 2047", "[S]\r\nName=" + kLong + "\r\n", "S", "Name",
                 std::string(2047, 'a')},
        ReadCase{"empty value is empty", "[S]\r\nName=\r\n", "S", "Name", ""},
        ReadCase{"missing key", "[S]\r\nOther=1\r\n", "S", "Name", kDefault},
        ReadCase{"missing section", "[S]\r\nName=1\r\n", "T", "Name", kDefault},
        ReadCase{"empty file", "", "S", "Name", kDefault},
        ReadCase{"duplicate key: first", "[S]\r\nName=1\r\nname=2\r\n", "S", "Name", "1"},
        ReadCase{"duplicate section: first", "[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n", "S", "A", "1"},
        ReadCase{"duplicate section: second unseen", "[S]\r\nA=1\r\n[s]\r\nB=3\r\n", "S", "B",
                 kDefault},
        ReadCase{"LF line ends", "[S]\nA=1\nB=2\n", "S", "B", "2"},
        ReadCase{"CR line ends", "[S]\rA=1\rB=2\r", "S", "B", "2"},
        ReadCase{"LF CR line ends", "[S]\n\rA=1\n\rB=2\n\r", "S", "B", "2"},
        ReadCase{"no final line end", "[S]\r\nB=2", "S", "B", "2"},
        ReadCase{"empty lines", "\r\n\r\n[S]\r\n\r\n\nB=2\r\n", "S", "B", "2"},
        ReadCase{"line without = ignored", "[S]\r\nB\r\nB=2\r\n", "S", "B", "2"},
        ReadCase{"first = splits", "[S]\r\nB=x=y\r\n", "S", "B", "x=y"},
        ReadCase{"key before any section", "Name=1\r\n[S]\r\n", "S", "Name", kDefault},
        ReadCase{"order free", "[B]\r\nY=2\r\n[A]\r\nX=1\r\n", "A", "X", "1"},
        ReadCase{"byte-order mark before the first section", "\xEF\xBB\xBF[LevelInfo]\r\nName=A\r\n",
                 "LevelInfo", "Name", "A"},
        ReadCase{"byte-order mark before an empty line", "\xEF\xBB\xBF\r\n[S]\r\nName=A\r\n", "S",
                 "Name", "A"},
        ReadCase{"mark only skipped at the start", "[S]\r\n\xEF\xBB\xBFName=A\r\n", "S", "Name",
                 kDefault},
        ReadCase{"Windows-1252 to UTF-8", "[S]\r\nName=\x80 \xE5\r\n", "S", "Name",
                 "\xE2\x82\xAC \xC3\xA5"}),
    casenames::Field<&ReadCase::what>());

TEST(IniReadTest, MissingOrUnreadableFileIsEmpty) {
  const auto dir = std::filesystem::temp_directory_path();
  EXPECT_EQ(IniFile::Load(dir / "no-such-level.tfm").ReadString("S", "K", "d"), "d");
  EXPECT_EQ(IniFile::Load(dir).ReadString("S", "K", "d"), "d");
  // A device never ends; it reads as no file rather than hanging.
  EXPECT_EQ(IniFile::Load("/dev/zero").ReadString("S", "K", "d"), "d");
}

}  // namespace
}  // namespace platform
