// The life of a level: a new game, the choice of level numbers, emptying the
// world, loading the level file and completing a level.
#include <algorithm>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/wrap.h"
#include "platform/inifile.h"
#include "platform/intconv.h"

namespace fortwar {
namespace {

// The enemy counts of "LevelInfo", in the order they are read, with the game's
// defaults.
struct LevelCountKey {
  TTankKind Kind;
  const char* Default;
  std::int32_t Game::*Left;
  std::int32_t Game::*Total;
};

constexpr std::array<LevelCountKey, 5> LevelCountKeys{{
    {TTankKind::tkSmall, "5", &Game::LeftSmall, &Game::TotalSmall},
    {TTankKind::tkLarge, "3", &Game::LeftLarge, &Game::TotalLarge},
    {TTankKind::tkBauta, "3", &Game::LeftBauta, &Game::TotalBauta},
    {TTankKind::tkFast, "5", &Game::LeftFast, &Game::TotalFast},
    {TTankKind::tkSmart, "5", &Game::LeftSmart, &Game::TotalSmart},
}};

constexpr const char* LevelInfoSection = "LevelInfo";
// The WallType default that ends the tile list; the files never hold it.
constexpr const char* EndOfWalls = "ERROR";
constexpr int HighestRandomLevel = UsedLevelsSize - 1;
constexpr std::int32_t NewGameFireChance = 50;
constexpr std::int32_t LowestFireChance = 20;
constexpr std::int32_t FireChanceStep = 2;

}  // namespace

std::string Game::LevelFileName(std::int32_t level) const {
  return LevelsPath + "level" + std::to_string(level) + ".tfm";
}

std::int32_t* Game::EnemiesLeftOf(TTankKind kind) {
  for (const LevelCountKey& count : LevelCountKeys) {
    if (count.Kind == kind) return &(this->*count.Left);
  }
  return nullptr;
}

void Game::LoadLevel(const std::string& path) {
  LevelScore = 0;
  ShotsFired = 0;
  BricksDestroyed = 0;
  StonesDestroyed = 0;
  BridgesDestroyed = 0;

  // The whole file is read here, so nothing stays open, also when a value fails.
  const platform::IniFile file = platform::IniFile::Load(path);
  ResultsLevel = CurrentLevel;

  LevelName = file.ReadString(LevelInfoSection, "Name", "Default");
  LevelDifficulty = file.ReadString(LevelInfoSection, "Difficulty", "Easy");
  const auto readCount = [&](const LevelCountKey& count) {
    const char* key = FindTankKindRule(count.Kind)->LevelFileKey;
    return platform::StrToInt(file.ReadString(LevelInfoSection, key, count.Default));
  };
  for (const LevelCountKey& count : LevelCountKeys) this->*count.Left = readCount(count);
  for (const LevelCountKey& count : LevelCountKeys) this->*count.Total = readCount(count);

  IntroY = 500;
  StartRequested = false;

  for (std::int32_t n = 0;; ++n) {
    const std::string section = "Wall" + std::to_string(n);
    const std::string wallType = file.ReadString(section, "WallType", EndOfWalls);
    if (wallType == EndOfWalls) break;
    const std::string top = file.ReadString(section, "Top", "0");
    const std::string left = file.ReadString(section, "Left", "0");
    const std::int32_t y = platform::StrToInt(top);
    const std::int32_t x = platform::StrToInt(left);
    const std::int32_t code = platform::StrToInt(wallType);
    AddWall(static_cast<std::uint8_t>(static_cast<std::uint32_t>(code) - 1u), x, y);
  }

  StartRequested = false;
  LevelIntro = true;
  // A level loaded while the frames were stopped (a pause) runs them again.
  P.DXTimer.SetEnabled(true);
}

void Game::AddWall(std::uint8_t wallType, std::int32_t x, std::int32_t y) {
  if (WallCount < 0 || WallCount >= WallLimit) return;
  TWall& wall = Walls[static_cast<std::size_t>(WallCount)];
  wall.WallType = static_cast<TWallType>(wallType);
  wall.X = x;
  wall.Y = y;
  wall.Active = true;
  // A type without a rule keeps the slot's cleared size: an inert 0 x 0 wall.
  if (const WallTypeRule* rule = FindWallTypeRule(wall.WallType)) {
    wall.Width = rule->Width;
    wall.Height = rule->Height;
    wall.HitPoints = rule->HitPoints;
  }
  ++WallCount;
}

void Game::ResetLevelState() {
  // The taunts after SweepDown play on into the next level.
  for (int sound = snd::Liten; sound <= snd::SweepDown; ++sound) P.DXWaveList1.Stop(sound);
  EnemiesStarted = false;
  GameOver = false;
  LevelIntro = false;

  for (TPowerUp& powerUp : PowerUps) powerUp.Active = false;
  for (TMine& mine : Mines) mine.Active = false;
  HomeShield = 0;

  for (TTank& tank : Tanks) {
    // Only a spawn resets a player's count of mines on the field.
    const std::int32_t minesLaid = tank.MinesLaid;
    tank = TTank{};
    tank.Kind = TTankKind::tkSmall;
    tank.MinesLaid = minesLaid;
  }
  Bullets.fill(TBullet{});
  TWall cleared;
  cleared.WallType = TWallType::wtWood;
  Walls.fill(cleared);
  WallCount = 0;
}

void Game::StartLevel(const std::string& path, bool showResults) {
  TotalScore = WrapAdd(TotalScore, LevelScore);
  ResetLevelState();
  StartRequested = false;
  if (showResults) {
    if (IsNetworkHost()) SendGameMessage(gmLevelScores, MessageFields(LevelScore, TotalScore));
    // The results screen loads the next level when the player continues.
    ResultsShown = true;
  } else {
    LoadLevel(path);
  }
}

void Game::StartNewGame() {
  Cheated = false;
  RemoteMoving = false;
  LocalMoving = false;
  TotalScore = 0;
  LevelScore = 0;
  LocalPlayerOut = false;

  // The joining machine keeps the level number the host's gmNewGame gave it.
  if (IsAuthoritative()) {
    if (RandomLevels) {
      ClearUsedLevels();
      CurrentLevel = PickRandomLevel(LevelCount);
    } else {
      CurrentLevel = 1;
    }
    SendGameMessage(gmNewGame, MessageFields(CurrentLevel));
  }

  Lives = StartingLives;
  Player0InGame = true;
  Player1InGame = true;
  ResultsShown = false;
  Playing = false;
  GameOver = false;
  SavedTanks[0].Speed = 0;
  SavedTanks[1].Speed = 0;
  LevelsCompleted = 0;
  EnemyFireChance = NewGameFireChance;
  // A missing first level plays as the default level.
  StartLevel(LevelFileName(CurrentLevel), false);
}

std::int32_t Game::PickRandomLevel(std::int32_t count) {
  const std::int32_t highest = std::min(count, HighestRandomLevel);
  // A finished cycle is always cleared at once; clearing one found finished here
  // keeps the draw loop from running forever.
  if (highest >= 1 && AllLevelsUsed(highest)) ClearUsedLevels();
  std::int32_t level = 0;
  do {
    // With no level files Random(0) gives 0, so level 1.
    level = P.Rand.Random(highest) + 1;
  } while (highest >= 1 && UsedLevels[static_cast<std::size_t>(level)]);
  UsedLevels[static_cast<std::size_t>(level)] = true;
  if (AllLevelsUsed(highest)) ClearUsedLevels();
  return level;
}

bool Game::AllLevelsUsed(std::int32_t count) const {
  const std::int32_t highest = std::min(count, HighestRandomLevel);
  for (std::int32_t level = 1; level <= highest; ++level) {
    if (!UsedLevels[static_cast<std::size_t>(level)]) return false;
  }
  return true;
}

void Game::ClearUsedLevels() { UsedLevels.fill(false); }

void Game::ChooseNextLevel() {
  CurrentLevel = RandomLevels ? PickRandomLevel(LevelCount) : WrapAdd(CurrentLevel, 1);
  if (!P.Files.FileExists(LevelFileName(CurrentLevel))) {
    // Sequential play goes back to level 1 after the last file.
    CurrentLevel = RandomLevels ? PickRandomLevel(LevelCount) : 1;
  }
}

void Game::CompleteLevel() {
  P.Timer2.SetEnabled(false);
  ChooseNextLevel();
  if (IsNetworkHost()) SendGameMessage(gmNextLevel, MessageFields(CurrentLevel, 1));
  StatsCarried = true;
  // Whatever the player slots hold is carried, a dead player's last values too;
  // an unused slot's Speed 0 carries nothing.
  for (std::size_t i = 0; i < SavedTanks.size(); ++i) {
    SavedTanks[i].Armour = Tanks[i].Armour;
    SavedTanks[i].Speed = Tanks[i].Speed;
    SavedTanks[i].BulletSpeed = Tanks[i].BulletSpeed;
    SavedTanks[i].Hover = Tanks[i].Hover;
    SavedTanks[i].Ammo = Tanks[i].Ammo;
  }
  if (EnemyFireChance > LowestFireChance) EnemyFireChance -= FireChanceStep;
  LevelsCompleted = WrapAdd(LevelsCompleted, 1);
  StartLevel(LevelFileName(CurrentLevel), true);
}

}  // namespace fortwar
