#pragma once
// The game: its whole state in the game's own names, and the event entry points
// that the app calls. Operations are spread over files by topic.
#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "game/core/displaymode.h"
#include "game/core/input.h"
#include "game/core/imainwindow.h"
#include "game/core/overlap.h"
#include "game/core/services.h"
#include "game/core/session.h"
#include "game/core/isoundbank.h"
#include "game/core/surface.h"
#include "game/core/timers.h"
#include "game/core/world.h"

namespace fortwar {

struct SenderRule;  // messages.h

// The app's side of start-up: the modal dialogs that run inside FormCreate.
class IStartupShell {
public:
  // Shows the settings dialog modally; it saves and applies the settings to the
  // game itself on every close. True when it closed with OK and multiplayer.
  virtual bool RunSettingsDialog() = 0;
  // Opens the network session (wizard); false when it failed or was cancelled.
  virtual bool OpenSession() = 0;

protected:
  ~IStartupShell() = default;
};

// Everything of the platform the core uses, passed in once.
struct GamePlatform {
  ISurface& DXDraw;
  ISoundBank& DXWaveList1;
  IInputSource& InputSource;
  ISession& DXPlay1;
  IFrameTimer& DXTimer;
  ITimer& Timer1;
  ITimer& Timer2;
  ISettingsStore& Settings;
  IFileSystem& Files;
  IBoxes& Boxes;
  IRandom& Rand;
  IStartupShell& Shell;
  IMainWindow& Window;
};

// One line of the high-score list: entry text (name, "$£@", levels) and score.
struct THighScoreLine {
  std::string Entry;
  std::int32_t Score = 0;
};

class Game {
public:
  explicit Game(const GamePlatform& platform);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- Event entry points (the app calls these and nothing else drives the core).
  // An error raised inside one ends that event and shows the error box.
  void OnCreate(const std::string& programPath);
  void OnClose();
  void OnFrame();
  void OnTimer1();
  void OnTimer2();
  void OnSurfaceInitialized() { Guard([this] { DXDrawInitialize(); }); }
  void OnSurfaceFinalized() { Guard([this] { DXDrawFinalize(); }); }
  // Keys as Windows virtual-key codes; a key press as its typed character.
  void OnKeyDown(std::uint16_t key, bool alt);
  void OnKeyUp(std::uint16_t key);
  void OnKeyPress(char key);
  // Session events, one at a time, each to its end before the next.
  void OnMessage(const std::string& from, std::span<const std::uint8_t> packet);
  void OnPlayerJoined(const std::string& name, bool remote);
  void OnPlayerLeft(const std::string& name);
  // The chat window's Send button.
  void OnChatSend(const std::string& text);

  // While a box that holds the frames is open, frames do nothing.
  void HoldFrames(bool held) { FramesHeld = held; }
  bool FramesAreHeld() const { return FramesHeld; }

  // ---- Start-up, shutdown and the frame loop (startup.cpp, frame.cpp)
  void FormCreate(const std::string& programPath);
  void FormClose();
  void DXDrawInitialize();
  void DXDrawFinalize();
  void DXTimerTimer();
  void Timer2Timer();

  // ---- Screens, each drawn by one frame (their own files)
  void ResultsScreen();
  void GameOverScreen();
  void LevelIntroScreen();
  void StartPlay();
  void PlayFrame();
  void TitleScreenFrame();
  void DrawTitleScreen();

  // ---- The play frame's drawing and the end of the local game (playscreen.cpp)
  void DrawGroundLayer();
  void DrawMovingObjects();
  void DrawTopLayer();
  void DrawPowerUps();
  void DrawHud();
  void EndLocalGame();
  void StartBonesOverlay();
  void DrawBonesOverlay();

  // ---- Movement and mines (movement.cpp)
  bool MoveTank(std::int32_t index, TDirection direction);
  void MoveTankReplica(std::int32_t index);
  // False when all three mine slots are in use: nothing is laid.
  bool LayMine(std::int32_t index);
  // Tank `index` ran onto mine `mine` (1 to 3).
  void MineGoesOff(std::int32_t index, std::size_t mine);

  // ---- Local controls and enemies (controls.cpp)
  // The play frame's simulation, run between its ground layer and its moving
  // objects: the authoritative machine decides, the other follows its replicas.
  void SimulateFrame();
  void LocalInputStep();
  void EnemyStep();
  void ReplicaStep();
  void PeerStep();

  // ---- Bullets, hits and kills (bullets.cpp)
  void FireBullet(std::int32_t index);
  void BulletPass();
  // Moves bullet b and tests the field's edges; false when it left the field.
  bool BulletFlightStep(std::int32_t b);
  void KillTank(std::int32_t victim, std::int32_t killer);
  // The steps of one bullet's test; each true when it ended the bullet.
  bool BulletHitsWall(std::int32_t b);
  bool BulletHitsTank(std::int32_t b);
  void BulletHitsBullet(std::int32_t b);
  // A wall whose hit points are gone: it goes or turns to water, and the
  // local player scores it when `owner` is its tank.
  void WallFallen(TWall& wall, std::int32_t owner);
  // Out of play: the host tells the other machine, the owner may fire again.
  void RemoveBullet(std::int32_t b);
  // The local player's tank is gone, to a bullet or a mine: its blast, a life,
  // and the next tank or the end of this player's game.
  void LocalTankLost();
  // The local player of a network game has lost its last life.
  void LocalPlayerOutOfLives();
  // The enemy's death shared by a bullet kill and a mine.
  void EnemyDestroyed(std::int32_t victim, bool scores);

  // ---- Spawning (spawning.cpp)
  void SpawnEnemy(TPoint point);
  void SpawnPlayer(std::int32_t index, std::int32_t x, std::int32_t y, TTankKind kind);
  void Timer1Timer();
  // The enemies' looped engine: started with the level's first enemy, and
  // played again when a pause ends.
  void StartEnemyEngine();
  void PlayEnemyEngine();
  // The player engine's sound as a player tank enters the field.
  void PlaySpawnedPlayerEngine();
  // The local tank as a fresh player tank at (x, 440), MinesLaid kept, and the
  // player form of gmTankSpawned for it.
  void RespawnLocalTankFresh(std::int32_t x);
  void SendPlayerSpawned(std::int32_t index);

  // ---- Power-ups (powerups.cpp)
  void SpawnPowerUp();
  // The local tank's pickup within a step's swept rectangle.
  void PickUpPowerUp(std::int32_t index, const TRect& swept);
  // A kind's effect on the tank that took it: this machine's own tank, or the
  // other machine's copy as its gmPowerUpTaken reports it.
  void ApplyPowerUpEffect(TPowerUpKind kind, TTank& tank, bool ownTank);
  void PowerUpCountdown();

  // ---- Keyboard commands and typed words (keyboard.cpp)
  void FormKeyDown(std::uint16_t key, bool alt);
  void FormKeyUp(std::uint16_t key);
  void FormKeyPress(char key);
  // Pause and resume as the Pause key and the peer's gmPause do them; neither sends.
  void PauseGame();
  void ResumeGame();

  // ---- The network receiver and session events (receiver.cpp)
  void DXPlay1Message(const std::string& from, std::span<const std::uint8_t> packet);
  void DXPlay1AddPlayer(const std::string& name, bool remote);
  void DXPlay1DeletePlayer(const std::string& name);
  // A joining machine that has taken over from a host who left moves its own
  // player into the host's slot 0, so that a new joiner can take slot 1.
  void TakeHostSlot();
  // The chat window's Send.
  void ChatButton1Click(const std::string& text);
  // Whether this machine takes a message with that sender rule and text from the other one.
  bool AcceptedFromPeer(const SenderRule& rule, const std::string& text) const;

  // ---- Level life cycle (levels.cpp)
  std::string LevelFileName(std::int32_t level) const;
  void LoadLevel(const std::string& path);
  void AddWall(std::uint8_t wallType, std::int32_t x, std::int32_t y);
  // The counter of enemies of a kind still to enter; null for a kind without one.
  std::int32_t* EnemiesLeftOf(TTankKind kind);
  void ResetLevelState();
  void StartLevel(const std::string& path, bool showResults);
  void StartNewGame();
  std::int32_t PickRandomLevel(std::int32_t count);
  bool AllLevelsUsed(std::int32_t count) const;
  void ClearUsedLevels();
  void ChooseNextLevel();
  void CompleteLevel();

  // ---- Game messages (messages.cpp)
  void SendGameMessage(std::int32_t kind, const std::string& text);
  void SendTankPosition(std::int32_t index);

  // ---- Stored settings and high scores (settings.cpp, highscores.cpp)
  std::string RegReadString(const std::string& name);
  void RegWriteString(const std::string& name, const std::string& value);
  void LoadHighScores();
  void SaveHighScores();
  void EnterHighScore();

  // Authoritative: the host of a network game, or a single-player game.
  bool IsAuthoritative() const { return P.DXPlay1.IsHost() || SinglePlayer; }
  // Messages about the authoritative machine's decisions go out from the host only.
  bool IsNetworkHost() const { return P.DXPlay1.IsHost() && !SinglePlayer; }

  // ---- The platform
  GamePlatform P;
  TInputSet DXInput;

  // ---- The world's tables
  std::int32_t TitleFrame = 0;
  std::array<TTank, TankCount> Tanks{};
  std::array<TBullet, BulletCount> Bullets{};
  std::array<TMine, MineCount + 1> Mines{};  // numbered 1 to 3; slot 0 unused
  std::array<TWall, WallLimit> Walls{};
  std::array<TPowerUp, PowerUpCount> PowerUps{};
  std::array<TTank, PlayerCount> SavedTanks{};

  // ---- State fields
  bool StatsCarried = false;
  std::int32_t BonesX = 0, BonesY = 0, BonesDX = 0, BonesDY = 0;
  std::array<bool, UsedLevelsSize> UsedLevels{};
  std::int32_t WallCount = 0;
  std::int32_t Lives = 0;
  bool StartRequested = false;
  bool LocalMoving = false;
  TRegion RgnA, RgnB, RgnC;
  bool RemoteMoving = false;
  bool Player0InGame = false;
  std::int32_t LastFrameRate = 0;
  bool Player1InGame = false;
  std::int32_t PeerLevelScore = 0, PeerTotalScore = 0;
  bool SinglePlayer = false;
  std::string TypedText;
  bool SecondWaveDue = false;
  std::int32_t CurrentLevel = 0;
  std::int32_t IntroY = 0;
  bool EnemiesStarted = false;
  bool Playing = false;
  std::int32_t ResultsLevel = 0;
  std::string LevelName;
  std::int32_t LeftSmall = 0, LeftLarge = 0, LeftBauta = 0, LeftFast = 0, LeftSmart = 0;
  std::int32_t TotalSmall = 0, TotalLarge = 0, TotalBauta = 0, TotalFast = 0, TotalSmart = 0;
  std::string LevelDifficulty;
  bool LevelIntro = false, ResultsShown = false, GameOver = false;
  std::array<TPoint, SpawnPointCount> SpawnPoints{};
  std::int32_t LevelTime = 0;
  std::int32_t TotalScore = 0;
  std::int32_t LevelScore = 0;
  std::int32_t ShotsFired = 0;
  std::int32_t BridgesDestroyed = 0, StonesDestroyed = 0, BricksDestroyed = 0;
  std::int32_t HomeShield = 0;
  std::int32_t EnemyFireChance = 0;
  bool LocalPlayerOut = false;
  bool Cheated = false;
  std::int32_t LevelsCompleted = 0;

  // The hidden list box of the high-score list, in rank order.
  std::vector<THighScoreLine> ListBox1;

  // ---- The unit variables of the original
  std::string AppDir;      // ends with a path separator
  std::string LevelsPath;  // AppDir + "levels/"
  std::int32_t LocalPlayer = 0;
  std::int32_t LevelCount = 0;
  bool ShowBackground = false;
  bool RandomLevels = false;
  std::int32_t SimultanTanks = 0;
  // The drawing surface's display settings, used when it goes full screen.
  TDisplaySettings DXDrawDisplay;

private:
  // Runs one event; an error ends it and shows the error box.
  template <typename F>
  void Guard(F&& body) {
    try {
      body();
    } catch (const std::exception& e) {
      ShowErrorBox(e.what());
    }
  }
  void ShowErrorBox(const std::string& message);

  bool FramesHeld = false;
};

// The caption of the application's boxes.
inline constexpr const char* ApplicationTitle = "DX-Tankfort";

}  // namespace fortwar
