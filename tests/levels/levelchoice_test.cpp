// Choosing level numbers: random cycles and sequential play.
#include <gtest/gtest.h>

#include "tests/levels/levelgame.h"

namespace fortwar::testing {
namespace {

TEST(PickRandomLevel, ThreeLevelsComeInACycleThatClearsAfterTheThird) {
  GameOnFakes t;
  Game& g = t.game;
  // Draws are 0-based; a draw of a used level is drawn again.
  t.random.script = {2, /**/ 2, 0, /**/ 0, 2, 1, /**/ 1};
  std::vector<std::int32_t> levels;
  for (int i = 0; i < 3; ++i) levels.push_back(g.PickRandomLevel(3));
  EXPECT_EQ(levels, (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_FALSE(g.AllLevelsUsed(3));  // cleared right after the third
  for (bool used : g.UsedLevels) EXPECT_FALSE(used);

  EXPECT_EQ(g.PickRandomLevel(3), 2);  // the fourth may repeat the third
  EXPECT_EQ(t.random.ranges, std::vector<std::int32_t>(7, 3));
  EXPECT_TRUE(t.random.script.empty());
}

TEST(PickRandomLevel, OneLevelIsAlwaysLevelOne) {
  GameOnFakes t;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.game.PickRandomLevel(1), 1);
  EXPECT_EQ(t.random.ranges, std::vector<std::int32_t>(5, 1));
}

// Count as given, the range of the one draw, and the level drawn.
struct CountCase {
  std::int32_t count;
  std::int32_t script;
  std::int32_t range;
  std::int32_t level;
  bool stillMarked;  // the cycle keeps the level drawn
};

TEST(PickRandomLevel, CountIsHeldTo1To100) {
  const CountCase cases[] = {
      {0, 0, 0, 1, false},  // no level files: level 1, still one draw
      {-7, 0, -7, 1, false},
      {250, 99, 100, 100, true},  // only levels 1 to 100 can be marked
      {101, 0, 100, 1, true},
  };
  for (const auto& c : cases) {
    GameOnFakes t;
    t.random.script = {c.script};
    EXPECT_EQ(t.game.PickRandomLevel(c.count), c.level) << c.count;
    EXPECT_EQ(t.random.ranges, std::vector<std::int32_t>{c.range}) << c.count;
    EXPECT_EQ(t.game.UsedLevels[static_cast<std::size_t>(c.level)], c.stillMarked) << c.count;
  }
}

TEST(AllLevelsUsed, TrueWhenOneToCountAreMarked) {
  GameOnFakes t;
  Game& g = t.game;
  EXPECT_TRUE(g.AllLevelsUsed(0));
  EXPECT_FALSE(g.AllLevelsUsed(2));
  g.UsedLevels[1] = g.UsedLevels[2] = true;
  EXPECT_TRUE(g.AllLevelsUsed(2));
  EXPECT_FALSE(g.AllLevelsUsed(3));
  g.ClearUsedLevels();
  EXPECT_FALSE(g.AllLevelsUsed(1));
}

TEST(ChooseNextLevel, SequentialPlayGoesBackToLevelOneAtTheFirstGap) {
  LevelGame t;
  Game& g = t.game;
  for (int n : {1, 2, 4}) t.files.files.insert(g.LevelFileName(n));
  g.CurrentLevel = 1;
  std::vector<std::int32_t> played;
  for (int i = 0; i < 4; ++i) {
    g.ChooseNextLevel();
    played.push_back(g.CurrentLevel);
  }
  EXPECT_EQ(played, (std::vector<std::int32_t>{2, 1, 2, 1}));  // level 4 never comes
  EXPECT_TRUE(t.random.ranges.empty());

  g.CurrentLevel = 4;
  g.ChooseNextLevel();
  EXPECT_EQ(g.CurrentLevel, 1);
  g.CurrentLevel = INT32_MAX;  // a level number from the other machine
  g.ChooseNextLevel();
  EXPECT_EQ(g.CurrentLevel, 1);
}

TEST(ChooseNextLevel, RandomPlayDrawsAgainWithoutCheckWhenTheFileIsMissing) {
  LevelGame t;
  Game& g = t.game;
  g.RandomLevels = true;
  g.LevelCount = 3;
  t.files.files.insert(g.LevelFileName(1));
  t.random.script = {1, /* level 2 is missing */ 2};
  g.ChooseNextLevel();
  EXPECT_EQ(g.CurrentLevel, 3);  // taken although its file does not exist either
  EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{3, 3}));
}

}  // namespace
}  // namespace fortwar::testing
