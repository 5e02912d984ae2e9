// The high-score list: its stored form, its rank rule and the name query.
#include <gtest/gtest.h>

#include "game/core/highscores.h"
#include "game/core/storedtext.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

using testing::GameOnFakes;

const std::string Sep(NameSeparator);
const std::string ScoreSep(ScoreSeparator);
const std::string Empty(EmptyEntry);

std::string Name(int rank) { return "HighScore" + std::to_string(rank); }

struct HighScoreTest : GameOnFakes, ::testing::Test {
  // A list of ten places with the given scores, best first.
  void ListWithScores(std::initializer_list<std::int32_t> scores) {
    game.ListBox1.clear();
    int i = 0;
    for (std::int32_t score : scores)
      game.ListBox1.push_back({"P" + std::to_string(++i) + Sep + "1", score});
  }
  void Finish(std::int32_t score, std::int32_t levels = 2) {
    game.TotalScore = score;
    game.LevelsCompleted = levels;
  }
};

TEST_F(HighScoreTest, FirstStartLoadsAndSavesTenEmptyPlaces) {
  game.LoadHighScores();
  ASSERT_EQ(game.ListBox1.size(), 10u);
  for (const THighScoreLine& line : game.ListBox1) {
    EXPECT_EQ(line.Entry, "(Empty)$\u00A3@");
    EXPECT_EQ(line.Score, 0);
  }
  game.SaveHighScores();
  ASSERT_EQ(settings.values.size(), 10u);
  for (int rank = 1; rank <= 10; ++rank)
    EXPECT_EQ(settings.values[Name(rank)], "(Empty)$\u00A3@\u00A3$\u00A40");
}

TEST_F(HighScoreTest, LoadsOddStoredValues) {
  struct Case {
    std::string stored;
    std::string entry;
    std::int32_t score;
  } cases[] = {
      {"Ann" + Sep + "3" + ScoreSep + "4210", "Ann" + Sep + "3", 4210},
      {"Bo" + Sep + "0" + ScoreSep + "-25", "Bo" + Sep + "0", -25},
      {"Cy" + ScoreSep + "1500", "Cy" + Sep, 1500},           // separator appended
      {"Di" + Sep + "1" + ScoreSep + "12abc", Empty, 0},      // score not a number
      {"Ed" + Sep + "1" + ScoreSep + "4294967296", Empty, 0},  // beyond 32 bits
      {"Fi" + Sep + "1" + ScoreSep, Empty, 0},
      {"Hal" + Sep + "1" + ScoreSep + "$FF", Empty, 0},  // only decimal scores
      {"Ida" + Sep + "1" + ScoreSep + "0x10", Empty, 0},
      {"Jo" + Sep + "1" + ScoreSep + "007", "Jo" + Sep + "1", 7},
      {"Gus" + Sep + "1 1500", Empty, 0},  // no score separator
      {std::string(300, 'x') + ScoreSep + "5", Empty, 0},  // too long to read back
  };
  for (const Case& c : cases) {
    GameOnFakes f;
    f.settings.values[Name(2)] = c.stored;
    f.game.LoadHighScores();
    ASSERT_EQ(f.game.ListBox1.size(), 10u);
    EXPECT_EQ(f.game.ListBox1[1].Entry, c.entry) << c.stored;
    EXPECT_EQ(f.game.ListBox1[1].Score, c.score) << c.stored;
    EXPECT_EQ(f.game.ListBox1[0].Entry, Empty);
  }
}

TEST_F(HighScoreTest, RankIsBelowEqualScores) {
  struct Case {
    std::int32_t score;
    int rank;  // -1: does not qualify
  } cases[] = {{0, -1}, {-5, -1}, {10, -1}, {11, 9}, {50, 6}, {51, 5}, {101, 0}};
  for (const Case& c : cases) {
    ListWithScores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    boxes.answers = {{"Zed", true}};
    boxes.queryTextsShown.clear();
    Finish(c.score);
    game.EnterHighScore();
    if (c.rank < 0) {
      EXPECT_TRUE(boxes.queryTextsShown.empty()) << c.score;
      EXPECT_EQ(game.ListBox1.size(), 10u);
      continue;
    }
    ASSERT_EQ(game.ListBox1.size(), 11u) << c.score;
    EXPECT_EQ(game.ListBox1[c.rank].Entry, "Zed" + Sep + "2") << c.score;
    EXPECT_EQ(game.ListBox1[c.rank].Score, c.score);
  }
}

TEST_F(HighScoreTest, EleventhLineTakesAnEntryThatIsNeitherShownNorSaved) {
  ListWithScores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
  boxes.answers = {{"Late", true}};
  Finish(7);
  game.EnterHighScore();
  ASSERT_EQ(game.ListBox1.size(), 12u);
  EXPECT_EQ(game.ListBox1[10].Entry, "Late" + Sep + "2");
  game.SaveHighScores();
  EXPECT_EQ(settings.values.size(), 10u);
  EXPECT_EQ(settings.values[Name(10)], "P10" + Sep + "1" + ScoreSep + "10");
}

TEST_F(HighScoreTest, CheaterIsAskedThenRefusedWhileFramesAreHeld) {
  ListWithScores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  const auto before = game.ListBox1;
  boxes.answers = {{"Sly", true}};
  Finish(500);
  game.Cheated = true;
  game.EnterHighScore();

  EXPECT_EQ(boxes.queryTextsShown.size(), 1u);
  ASSERT_EQ(boxes.messages.size(), 1u);
  EXPECT_EQ(boxes.messages[0].text,
            "You cheating bastard!\rWe will have no such thing in our highscorelist!");
  EXPECT_EQ(boxes.messages[0].caption, "CHEATER - CHEATER");
  EXPECT_EQ(boxes.messages[0].icon, TBoxIcon::Error);
  EXPECT_TRUE(boxes.messages[0].framesHeld);
  EXPECT_FALSE(game.FramesAreHeld());
  EXPECT_EQ(game.ListBox1.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(game.ListBox1[i].Entry, before[i].Entry);
}

// Frames run behind the name query and may start a new game meanwhile.
class NewGameDuringQuery final : public IBoxes {
public:
  Game* game = nullptr;
  void ShowMessage(const std::string&, const std::string&, TBoxIcon) override {}
  bool InputQuery(const std::string&, const std::string&, std::string& value) override {
    game->TotalScore = 0;
    game->LevelsCompleted = 0;
    value = "Quick";
    return true;
  }
};

TEST(HighScoreQuery, TakesTheFinishedGamesValuesBeforeAsking) {
  testing::FakePlatform fakes;
  NewGameDuringQuery query;
  Game game{GamePlatform{fakes.surface, fakes.sound, fakes.input, fakes.session, fakes.dxTimer,
                         fakes.timer1, fakes.timer2, fakes.settings, fakes.files, query,
                         fakes.random, fakes.shell, fakes.window}};
  query.game = &game;
  game.LoadHighScores();
  game.TotalScore = 95;
  game.LevelsCompleted = 4;
  game.EnterHighScore();
  ASSERT_EQ(game.ListBox1.size(), 11u);
  EXPECT_EQ(game.ListBox1[0].Entry, "Quick" + Sep + "4");
  EXPECT_EQ(game.ListBox1[0].Score, 95);
}

TEST_F(HighScoreTest, BlankNameOrCancelAsksAgain) {
  ListWithScores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  boxes.answers = {{"  \t ", true}, {"Ann", false}, {"", false}, {"  Ann ", true}};
  Finish(95);
  game.EnterHighScore();
  EXPECT_EQ(boxes.queryTextsShown,
            (std::vector<std::string>{"", "You must enter Your name!", "Ann",
                                      "You must enter Your name!"}));
  EXPECT_EQ(game.ListBox1[1].Entry, "  Ann " + Sep + "2");
}

TEST_F(HighScoreTest, NameIsStoredWithoutSeparators) {
  struct Case {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"A" + Sep + "nn", "Ann"},
      {"B" + ScoreSep + "o", "Bo"},
      {"$" + Sep + "\u00A3@x", "x"},  // removing one leaves another
      {"Zo\u00A3", "Zo\u00A3"},
  };
  for (const Case& c : cases) {
    ListWithScores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    boxes.answers = {{c.typed, true}};
    Finish(95);
    game.EnterHighScore();
    EXPECT_EQ(game.ListBox1[1].Entry, c.stored + Sep + "2") << c.typed;
  }
}

TEST_F(HighScoreTest, NameOfOnlySeparatorsCountsAsBlank) {
  ListWithScores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  boxes.answers = {{Sep, true}, {"Ann", true}};
  Finish(95);
  game.EnterHighScore();
  EXPECT_EQ(boxes.queryTextsShown.back(), "You must enter Your name!");
  EXPECT_EQ(game.ListBox1[1].Entry, "Ann" + Sep + "2");
}

TEST_F(HighScoreTest, LongNameIsCutSoItsValueReadsBack) {
  game.LoadHighScores();
  std::string typed;
  for (int i = 0; i < 150; ++i) typed += "\u00E5\u00E4";  // 300 characters, 600 bytes
  boxes.answers = {{typed, true}};
  Finish(2147483647, 2147483647);  // the longest levels and score
  game.EnterHighScore();
  game.SaveHighScores();

  EXPECT_EQ(TextLength(settings.values[Name(1)]), StoredTextLimit);
  const std::string entry = game.ListBox1[0].Entry;
  const std::string name = entry.substr(0, entry.find(Sep));
  EXPECT_EQ(typed.rfind(name, 0), 0u);  // the start of what was typed
  EXPECT_EQ(TextLength(name), 255u - 26u);  // "$£@", "£$¤" and two numbers of 10 digits

  GameOnFakes next;
  next.settings.values = settings.values;
  next.game.LoadHighScores();
  EXPECT_EQ(next.game.ListBox1[0].Entry, entry);
  EXPECT_EQ(next.game.ListBox1[0].Score, 2147483647);
}

}  // namespace
}  // namespace fortwar
