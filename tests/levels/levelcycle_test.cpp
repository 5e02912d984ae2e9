// What a new game, a level start, a level reset and a completed level reset,
// set and carry.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "game/core/assets.h"
#include "tests/levels/levelgame.h"

namespace fortwar::testing {
namespace {

struct Field {
  const char* name;
  std::int64_t actual;
  std::int64_t expected;
};

void ExpectFields(std::initializer_list<Field> fields) {
  for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
}

constexpr const char* LevelOne =
    "[LevelInfo]\r\nName=Alpha\r\nDifficulty=Wimp\r\nSmallTanks=2\r\nLargeTanks=0\r\n"
    "BautaTanks=0\r\nSmartTanks=0\r\nFastTanks=0\r\n[Wall0]\r\nWallType=4\r\nLeft=0\r\nTop=40\r\n";

// Every field the level operations touch, away from its reset value.
void Dirty(Game& g) {
  g.Cheated = g.RemoteMoving = g.LocalMoving = g.LocalPlayerOut = true;
  g.TotalScore = 900;
  g.LevelScore = 40;
  g.Lives = 1;
  g.Player0InGame = g.Player1InGame = false;
  g.ResultsShown = g.Playing = g.GameOver = g.StartRequested = g.EnemiesStarted = true;
  g.SavedTanks[0].Speed = g.SavedTanks[1].Speed = 3;
  g.LevelsCompleted = 6;
  g.EnemyFireChance = 38;
  g.HomeShield = 9;
  g.ShotsFired = 5;
  g.BridgesDestroyed = g.StonesDestroyed = g.BricksDestroyed = 1;
  g.StatsCarried = false;
  g.CurrentLevel = 7;
  g.LevelName = "old";
  g.IntroY = 0;
  g.Tanks[0].Alive = true;
  g.Tanks[0].MinesLaid = 2;
  g.PowerUps[0].Active = true;
  g.Mines[1].Active = true;
  g.WallCount = 3;
}

TEST(StartNewGame, ResetsTheGameAndLoadsLevelOne) {
  LevelGame t;
  Game& g = t.game;
  g.SinglePlayer = true;
  t.WriteLevel(1, LevelOne);
  Dirty(g);
  t.timer2.enabled = true;

  g.StartNewGame();

  ExpectFields({
      {"Cheated", g.Cheated, 0}, {"RemoteMoving", g.RemoteMoving, 0},
      {"LocalMoving", g.LocalMoving, 0}, {"LocalPlayerOut", g.LocalPlayerOut, 0},
      {"TotalScore", g.TotalScore, 0}, {"LevelScore", g.LevelScore, 0},
      {"Lives", g.Lives, 3}, {"Player0InGame", g.Player0InGame, 1},
      {"Player1InGame", g.Player1InGame, 1}, {"ResultsShown", g.ResultsShown, 0},
      {"Playing", g.Playing, 0}, {"GameOver", g.GameOver, 0},
      {"SavedTanks[0].Speed", g.SavedTanks[0].Speed, 0},
      {"SavedTanks[1].Speed", g.SavedTanks[1].Speed, 0},
      {"LevelsCompleted", g.LevelsCompleted, 0}, {"EnemyFireChance", g.EnemyFireChance, 50},
      {"CurrentLevel", g.CurrentLevel, 1}, {"ResultsLevel", g.ResultsLevel, 1},
      {"StartRequested", g.StartRequested, 0}, {"EnemiesStarted", g.EnemiesStarted, 0},
      {"HomeShield", g.HomeShield, 0}, {"ShotsFired", g.ShotsFired, 0},
      {"BricksDestroyed", g.BricksDestroyed, 0}, {"LevelIntro", g.LevelIntro, 1},
      {"IntroY", g.IntroY, 500}, {"WallCount", g.WallCount, 1},
      {"LeftSmall", g.LeftSmall, 2}, {"Tanks[0].Alive", g.Tanks[0].Alive, 0},
      {"Tanks[0].MinesLaid", g.Tanks[0].MinesLaid, 2}, {"PowerUps[0]", g.PowerUps[0].Active, 0},
      {"Mines[1]", g.Mines[1].Active, 0}, {"StatsCarried", g.StatsCarried, 0},
      {"Timer2", t.timer2.enabled, 1}, {"DXTimer", t.dxTimer.enabled, 1},
  });
  EXPECT_EQ(g.LevelName, "Alpha");
  EXPECT_TRUE(t.session.sent.empty());
}

// Which machine chooses the first level and tells the other.
struct NewGameCase {
  const char* what;
  bool singlePlayer, open, host, randomLevels;
  std::int32_t levelBefore;
  std::int32_t levelAfter;
  std::vector<std::string> sent;
};

TEST(StartNewGame, TheAuthoritativeMachineChoosesAndTellsTheOther) {
  const NewGameCase cases[] = {
      {"single player", true, false, false, false, 3, 1, {}},
      {"network host", false, true, true, false, 3, 1, {"12:1;"}},
      {"joining machine keeps the host's level", false, true, false, false, 3, 3, {}},
      {"network host, random levels", false, true, true, true, 3, 2, {"12:2;"}},
  };
  for (const auto& c : cases) {
    LevelGame t;
    Game& g = t.game;
    g.SinglePlayer = c.singlePlayer;
    t.session.open = c.open;
    t.session.host = c.host;
    g.RandomLevels = c.randomLevels;
    g.LevelCount = 3;
    g.UsedLevels[2] = true;  // left from the last game: the new game clears it
    t.random.script = {1};
    g.CurrentLevel = c.levelBefore;
    t.WriteLevel(c.levelAfter, "[LevelInfo]\r\nName=Chosen\r\n");

    g.StartNewGame();

    EXPECT_EQ(g.CurrentLevel, c.levelAfter) << c.what;
    EXPECT_EQ(g.LevelName, "Chosen") << c.what;
    EXPECT_EQ(SentMessages(t.session), c.sent) << c.what;
  }
}

TEST(StartLevel, AddsTheLevelScoreAndLoadsWithoutResults) {
  LevelGame t;
  Game& g = t.game;
  Dirty(g);
  g.StartLevel(t.WriteLevel(1, LevelOne), false);
  ExpectFields({
      {"TotalScore", g.TotalScore, 940}, {"LevelScore", g.LevelScore, 0},
      {"ResultsShown", g.ResultsShown, 1}, {"Playing", g.Playing, 1},  // not touched
      {"GameOver", g.GameOver, 0}, {"EnemiesStarted", g.EnemiesStarted, 0},
      {"LevelIntro", g.LevelIntro, 1}, {"StartRequested", g.StartRequested, 0},
      {"WallCount", g.WallCount, 1}, {"Lives", g.Lives, 1}, {"Cheated", g.Cheated, 1},
      {"SavedTanks[0].Speed", g.SavedTanks[0].Speed, 3},
      {"EnemyFireChance", g.EnemyFireChance, 38}, {"LevelsCompleted", g.LevelsCompleted, 6},
  });
}

TEST(StartLevel, WithResultsEmptiesTheWorldAndShowsTheResults) {
  const struct {
    bool singlePlayer, open, host;
    std::vector<std::string> sent;
  } cases[] = {
      {true, false, false, {}},
      {false, true, true, {"19:40;940;"}},  // the total already holds the level score
      {false, true, false, {}},
  };
  for (const auto& c : cases) {
    LevelGame t;
    Game& g = t.game;
    Dirty(g);
    g.SinglePlayer = c.singlePlayer;
    t.session.open = c.open;
    t.session.host = c.host;
    g.ResultsShown = false;
    g.StartLevel(t.WriteLevel(1, LevelOne), true);
    ExpectFields({
        {"TotalScore", g.TotalScore, 940}, {"LevelScore", g.LevelScore, 40},
        {"ResultsShown", g.ResultsShown, 1}, {"LevelIntro", g.LevelIntro, 0},
        {"WallCount", g.WallCount, 0}, {"StartRequested", g.StartRequested, 0},
        {"GameOver", g.GameOver, 0}, {"DXTimer", t.dxTimer.enabled, 0},
    });
    EXPECT_EQ(g.LevelName, "old");  // the results screen loads the next level later
    EXPECT_EQ(SentMessages(t.session), c.sent);
  }
}

TEST(StartLevel, TheTotalScoreWrapsAround) {
  LevelGame t;
  t.game.TotalScore = INT32_MAX;
  t.game.LevelScore = 2;
  t.game.StartLevel("", true);
  EXPECT_EQ(t.game.TotalScore, INT32_MIN + 1);
}

TEST(ResetLevelState, EmptiesTheWorldAndStopsTheLevelSounds) {
  GameOnFakes t;
  Game& g = t.game;
  Dirty(g);
  g.Tanks[5] = TTank{TTankKind::tkBauta, 1, 2, 40, 40, 4, 1, 5, TAmmoKind::akFast,
                     true, true, TDirection::drDown, true, 7, 1};
  g.Bullets[5] = TBullet{1, 2, 10, 10, 5, TAmmoKind::akHard, true, 5, true, TDirection::drUp};
  g.Walls[400] = TWall{TWallType::wtStone, 3, 4, 40, 40, 4, true};

  g.ResetLevelState();

  std::vector<SoundCall> stops;
  for (int s = snd::Liten; s <= snd::SweepDown; ++s) stops.push_back({"Stop", s, 0});
  EXPECT_EQ(t.sound.calls, stops);  // the taunts play on
  const auto withoutMines = [](const TTank& k) {
    return std::tuple(static_cast<int>(k.Kind), k.X, k.Y, k.Width, k.Height, k.Armour, k.Speed,
                      k.BulletSpeed, static_cast<int>(k.Ammo), k.BulletFlying, k.Alive,
                      static_cast<int>(k.Direction), k.CarriesPowerUp, static_cast<int>(k.Hover));
  };
  TTank clearedTank;
  clearedTank.Kind = TTankKind::tkSmall;
  for (std::size_t i = 0; i < g.Tanks.size(); ++i) {
    EXPECT_EQ(withoutMines(g.Tanks[i]), withoutMines(clearedTank)) << i;
  }
  EXPECT_EQ(g.Tanks[0].MinesLaid, 2);
  EXPECT_EQ(g.Tanks[5].MinesLaid, 1);
  for (const TBullet& b : g.Bullets) EXPECT_FALSE(b.Active || b.X || b.Speed || b.Owner);
  for (const TWall& w : g.Walls) {
    EXPECT_TRUE(w.WallType == TWallType::wtWood && !w.Active && !w.X && !w.Width && !w.HitPoints);
  }
  ExpectFields({
      {"WallCount", g.WallCount, 0}, {"HomeShield", g.HomeShield, 0},
      {"PowerUps[0]", g.PowerUps[0].Active, 0}, {"Mines[1]", g.Mines[1].Active, 0},
      {"EnemiesStarted", g.EnemiesStarted, 0}, {"GameOver", g.GameOver, 0},
      {"LevelIntro", g.LevelIntro, 0},
      // not the level reset's business
      {"ResultsShown", g.ResultsShown, 1}, {"Playing", g.Playing, 1},
      {"StartRequested", g.StartRequested, 1}, {"LevelScore", g.LevelScore, 40},
  });
}

// Who tells the other machine of the next level.
struct CompleteCase {
  const char* what;
  bool singlePlayer, open, host;
  std::vector<std::string> sent;
};

TEST(CompleteLevel, CarriesThePlayersAndShowsTheResults) {
  const CompleteCase cases[] = {
      {"single player", true, false, false, {}},
      {"network host", false, true, true, {"14:8;1;", "19:40;940;"}},
      {"not the host", false, true, false, {}},
  };
  for (const auto& c : cases) {
    LevelGame t;
    Game& g = t.game;
    Dirty(g);
    g.SinglePlayer = c.singlePlayer;
    t.session.open = c.open;
    t.session.host = c.host;
    g.ResultsShown = false;
    t.files.files.insert(g.LevelFileName(8));
    t.timer2.enabled = true;
    g.Tanks[0].Armour = 5;
    g.Tanks[0].Speed = 4;
    g.Tanks[0].BulletSpeed = 8;
    g.Tanks[0].Hover = HoverValue;
    g.Tanks[0].Ammo = TAmmoKind::akHard;
    g.Tanks[0].Alive = false;  // a dead player's last values are carried too

    g.CompleteLevel();

    ExpectFields({
        {"Timer2", t.timer2.enabled, 0}, {"CurrentLevel", g.CurrentLevel, 8},
        {"StatsCarried", g.StatsCarried, 1}, {"EnemyFireChance", g.EnemyFireChance, 36},
        {"LevelsCompleted", g.LevelsCompleted, 7}, {"ResultsShown", g.ResultsShown, 1},
        {"TotalScore", g.TotalScore, 940}, {"WallCount", g.WallCount, 0},
        {"SavedTanks[0].Armour", g.SavedTanks[0].Armour, 5},
        {"SavedTanks[0].Speed", g.SavedTanks[0].Speed, 4},
        {"SavedTanks[0].BulletSpeed", g.SavedTanks[0].BulletSpeed, 8},
        {"SavedTanks[0].Hover", g.SavedTanks[0].Hover, HoverValue},
        {"SavedTanks[0].Ammo", static_cast<int>(g.SavedTanks[0].Ammo), 2},
        {"SavedTanks[1].Speed", g.SavedTanks[1].Speed, 0},  // an empty slot saves nothing
        {"Lives", g.Lives, 1}, {"Cheated", g.Cheated, 1},
    });
    EXPECT_EQ(SentMessages(t.session), c.sent) << c.what;
  }
}

TEST(CompleteLevel, EnemyFireChanceFallsByTwoDownTo20) {
  LevelGame t;
  Game& g = t.game;
  t.WriteLevel(1, LevelOne);
  g.StartNewGame();
  std::vector<std::int32_t> chances;
  for (int i = 0; i < 16; ++i) {
    g.CompleteLevel();
    chances.push_back(g.EnemyFireChance);
  }
  EXPECT_EQ(chances, (std::vector<std::int32_t>{48, 46, 44, 42, 40, 38, 36, 34, 32, 30, 28, 26,
                                                24, 22, 20, 20}));
  EXPECT_EQ(g.LevelsCompleted, 16);
  EXPECT_EQ(g.CurrentLevel, 1);  // sequential play after the only file
}

}  // namespace
}  // namespace fortwar::testing
