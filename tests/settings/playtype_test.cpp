// The settings dialog's stored values and what closing it applies to the game.
#include <gtest/gtest.h>

#include "game/core/playtype.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

using testing::GameOnFakes;

struct PlayTypeTest : GameOnFakes, ::testing::Test {
  PlayTypeTest() {
    game.AppDir = "/game/";
    game.LevelsPath = "/game/levels/";
  }
};

TEST(StoredText, ReadsBackUpTo255Characters) {
  GameOnFakes f;
  const std::string pound = "\u00A3";  // two bytes, one character
  std::string longest;
  for (int i = 0; i < 255; ++i) longest += pound;
  struct Case {
    std::string written;
    std::string read;
  } cases[] = {
      {"", ""},
      {std::string(255, 'x'), std::string(255, 'x')},
      {longest, longest},
      {std::string(256, 'x'), ""},
      {std::string(300, 'x'), ""},
      {longest + "x", ""},
      {std::string("ab\0cd", 5), "ab"},
  };
  for (const Case& c : cases) {
    f.game.RegWriteString("Value", c.written);
    EXPECT_EQ(f.game.RegReadString("Value"), c.read) << c.written.size() << " bytes";
  }
  EXPECT_EQ(f.game.RegReadString("Missing"), "");
}

TEST_F(PlayTypeTest, FirstRunShowsTheDefaults) {
  const TPlayTypeState state = TPlayTypeState::Load(game);
  EXPECT_FALSE(state.CheckBox1 || state.CheckBox2 || state.CheckBox3 || state.CheckBox4 ||
               state.CheckBox5);
  EXPECT_EQ(state.RadioGroup1, 0);  // single player
  EXPECT_EQ(state.RadioGroup2, 1);  // 16 bits
  EXPECT_EQ(state.ComboBox1, 4);    // "6"

  state.Apply(game);
  EXPECT_EQ(game.SimultanTanks, 6);
  EXPECT_EQ(game.DXDrawDisplay.BitCount, 16);
  EXPECT_FALSE(game.ShowBackground);
  EXPECT_FALSE(game.RandomLevels);
  EXPECT_EQ(game.LevelCount, 0);
}

TEST_F(PlayTypeTest, ChecksOnlyByExactlyOne) {
  for (const char* text : {"1", "0", "", " 1", "01", "true", "2"}) {
    settings.values["FixedSize"] = text;
    EXPECT_EQ(TPlayTypeState::Load(game).CheckBox5, std::string(text) == "1") << text;
  }
}

TEST_F(PlayTypeTest, IndicesOutOfRangeAreTakenAsTheControlsTakeThem) {
  struct Case {
    const char* name;
    const char* stored;
    int TPlayTypeState::*index;
    int expected;
  } cases[] = {
      {"PlayMode", "1", &TPlayTypeState::RadioGroup1, 1},
      {"PlayMode", "5", &TPlayTypeState::RadioGroup1, 1},
      {"PlayMode", "-3", &TPlayTypeState::RadioGroup1, NoItem},
      {"PlayMode", "x", &TPlayTypeState::RadioGroup1, 0},
      {"BitCount", "0", &TPlayTypeState::RadioGroup2, 0},
      {"BitCount", "7", &TPlayTypeState::RadioGroup2, 2},
      {"BitCount", "-1", &TPlayTypeState::RadioGroup2, NoItem},
      {"BitCount", "", &TPlayTypeState::RadioGroup2, 1},
      {"SimultanTanks", "7", &TPlayTypeState::ComboBox1, 7},
      {"SimultanTanks", "8", &TPlayTypeState::ComboBox1, NoItem},
      {"SimultanTanks", "12", &TPlayTypeState::ComboBox1, NoItem},
      {"SimultanTanks", "-1", &TPlayTypeState::ComboBox1, NoItem},
      {"SimultanTanks", "6 tanks", &TPlayTypeState::ComboBox1, 4},
      // Only decimal numbers count; hexadecimal forms read as missing.
      {"BitCount", "$0", &TPlayTypeState::RadioGroup2, 1},
      {"SimultanTanks", "0x7", &TPlayTypeState::ComboBox1, 4},
      {"SimultanTanks", "x7", &TPlayTypeState::ComboBox1, 4},
      {"PlayMode", "$1", &TPlayTypeState::RadioGroup1, 0},
      {"PlayMode", "+1", &TPlayTypeState::RadioGroup1, 1},
  };
  for (const Case& c : cases) {
    settings.values.clear();
    settings.values[c.name] = c.stored;
    EXPECT_EQ(TPlayTypeState::Load(game).*c.index, c.expected) << c.name << " = " << c.stored;
  }
}

TEST_F(PlayTypeTest, SimultanTanksOutOfRangeAppliesSixAndStoresNone) {
  settings.values["SimultanTanks"] = "12";
  const TPlayTypeState state = TPlayTypeState::Load(game);
  state.Save(game);
  state.Apply(game);
  EXPECT_EQ(game.SimultanTanks, 6);
  EXPECT_EQ(settings.values["SimultanTanks"], "-1");
  EXPECT_EQ(TPlayTypeState::Load(game).ComboBox1, NoItem);
}

TEST_F(PlayTypeTest, SavesEveryValueInOrder) {
  TPlayTypeState state;
  state.CheckBox1 = true;
  state.CheckBox3 = false;
  state.CheckBox5 = true;
  state.RadioGroup1 = NoItem;
  state.RadioGroup2 = 2;
  state.ComboBox1 = 0;
  state.Save(game);
  EXPECT_EQ(settings.writes,
            (std::vector<std::string>{"ShowBackground", "RandomLevels", "FixedBitCount",
                                      "FixedRatio", "FixedSize", "PlayMode", "BitCount",
                                      "SimultanTanks"}));
  EXPECT_EQ(settings.values, (std::map<std::string, std::string>{
                                 {"ShowBackground", "1"}, {"RandomLevels", "0"},
                                 {"FixedBitCount", "0"}, {"FixedRatio", "1"}, {"FixedSize", "1"},
                                 {"PlayMode", "-1"}, {"BitCount", "2"}, {"SimultanTanks", "0"}}));
  EXPECT_EQ(TPlayTypeState::Load(game), state);
}

TEST_F(PlayTypeTest, AppliesTheDisplaySettings) {
  struct Case {
    int radioGroup2;
    int bitCount;
  } cases[] = {{0, 8}, {1, 16}, {2, 24}, {NoItem, 16}};
  for (const Case& c : cases) {
    TPlayTypeState state;
    state.RadioGroup2 = c.radioGroup2;
    state.CheckBox3 = false;
    state.CheckBox4 = true;
    state.CheckBox5 = true;
    state.ComboBox1 = 7;
    state.Apply(game);
    EXPECT_EQ(game.DXDrawDisplay.BitCount, c.bitCount);
    EXPECT_FALSE(game.DXDrawDisplay.FixedBitCount);
    EXPECT_TRUE(game.DXDrawDisplay.FixedRatio);
    EXPECT_TRUE(game.DXDrawDisplay.FixedSize);
    EXPECT_EQ(game.SimultanTanks, 9);
  }
}

TEST_F(PlayTypeTest, CountsConsecutiveLevelFilesForRandomLevels) {
  for (int k : {1, 2, 3, 5}) files.files.insert(game.LevelFileName(k));
  TPlayTypeState state;
  state.CheckBox2 = true;
  state.Apply(game);
  EXPECT_TRUE(game.RandomLevels);
  EXPECT_EQ(game.LevelCount, 3);

  files.files.erase(game.LevelFileName(1));
  state.Apply(game);
  EXPECT_EQ(game.LevelCount, 0);
}

TEST_F(PlayTypeTest, LevelsAreNotCountedWithoutRandomLevels) {
  files.files.insert(game.LevelFileName(1));
  TPlayTypeState state;
  state.Apply(game);
  EXPECT_FALSE(game.RandomLevels);
  EXPECT_EQ(game.LevelCount, 0);
}

}  // namespace
}  // namespace fortwar
