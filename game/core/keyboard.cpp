// The keyboard commands of the main window's key events, the buffer of typed
// letters with its words, and pause and resume.
#include <array>
#include <string>
#include <string_view>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/wrap.h"

namespace fortwar {
namespace {

// Windows virtual-key codes; the app maps its keys to them.
enum : std::uint16_t {
  VkReturn = 13, VkPause = 19, VkEscape = 27, VkSpace = 32, VkM = 77,
  VkF1 = 112, VkF2 = 113, VkF5 = 116, VkF6 = 117, VkF7 = 118, VkF8 = 119, VkF9 = 120,
};

TTank& LocalTank(Game& g) { return g.Tanks[static_cast<std::size_t>(g.LocalPlayer)]; }

// ---- Typed words: the effects touch this machine only and send nothing.

struct TypedWord {
  std::string_view Word;
  bool Cheats;
  void (*Effect)(Game&);
};

constexpr std::array<TypedWord, 5> TypedWords{{
    {"QUIVER", false, [](Game&) {}},
    // Armour, and with it a Hover value that does not hover.
    {"KWOP", true, [](Game& g) {
       TTank& tank = LocalTank(g);
       tank.Hover = ArmourHover;
       tank.Armour = 4;
     }},
    {"VINTREPO", true, [](Game& g) { g.HomeShield = 30; }},
    {"ZERK", true, [](Game& g) {
       TTank& tank = LocalTank(g);
       tank.BulletSpeed = 10;
       tank.Ammo = TAmmoKind::akHard;
     }},
    {"GLUMP", true, [](Game& g) { LocalTank(g).Speed = TopSpeed; }},
}};

// Only "a" to "z" fold.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// True when the buffer was one of the words.
bool ApplyTypedWord(Game& g) {
  const std::string typed = UpperCase(g.TypedText);
  for (const TypedWord& word : TypedWords) {
    if (typed != word.Word) continue;
    word.Effect(g);
    g.Cheated = word.Cheats;
    return true;
  }
  return false;
}

// ---- The key-down commands

void Quit(Game& g) {
  g.P.DXTimer.SetEnabled(false);
  g.GameOver = false;
  g.LevelIntro = false;
  g.P.Timer1.SetEnabled(false);
  g.P.Timer2.SetEnabled(false);
  for (int sound = snd::Stor; sound <= snd::Litensprangs; ++sound) g.P.DXWaveList1.Stop(sound);
  g.P.Window.Close();
}

void ShowChat(Game& g) { g.P.Window.ShowChat(); }

void TogglePause(Game& g) {
  if (g.P.DXTimer.Enabled()) {
    g.SendGameMessage(gmPause, MessageFields(1));
    g.PauseGame();
  } else {
    g.SendGameMessage(gmPause, MessageFields(0));
    g.ResumeGame();
  }
}

// The single player who is out leaves for the title screen.
void LeaveOutGame(Game& g) {
  g.EnterHighScore();
  // The death sound and the taunts play on.
  for (int sound : {snd::Liten, snd::Stor, snd::Skott, snd::Explosion, snd::Ricochet, snd::Hard,
                    snd::Fanfar, snd::SweepDown})
    g.P.DXWaveList1.Stop(sound);
  g.LocalPlayerOut = false;
  g.GameOver = false;
  g.Playing = false;
  g.StartRequested = true;
}

// The network player who is out comes back into the running level.
void RejoinGame(Game& g) {
  g.EnterHighScore();
  g.TotalScore = 0;
  g.LevelScore = 0;
  g.LocalPlayerOut = false;
  g.Lives = StartingLives;
  g.GameOver = false;
  if (g.P.DXPlay1.IsHost()) {
    g.SavedTanks[0].Speed = 0;
    g.Player0InGame = true;
  } else {
    g.SavedTanks[1].Speed = 0;
    g.Player1InGame = true;
  }
  g.SendGameMessage(gmPlayerRejoin, MessageFields(g.LocalPlayer));
  g.RespawnLocalTankFresh(g.LocalPlayer == 0 ? Player0Start.X : Player1Start.X);
  g.LevelsCompleted = 0;
  g.StartRequested = true;
}

void EnterCommand(Game& g) {
  if (g.Playing && g.LocalPlayerOut) {
    if (g.SinglePlayer)
      LeaveOutGame(g);
    else
      RejoinGame(g);
  } else if (!ApplyTypedWord(g)) {
    g.DXInput.Remove(TInputState::inButton4);
    g.StartRequested = true;
    if (g.IsNetworkHost()) g.SendGameMessage(gmContinue, MessageFields(0));
  }
  g.TypedText.clear();
}

// Not tied to the play screen: it fires and costs a point on any screen.
void Fire(Game& g) {
  if (g.LocalPlayerOut || LocalTank(g).BulletFlying || !g.P.DXTimer.Enabled()) return;
  g.FireBullet(g.LocalPlayer);
  g.LevelScore = WrapAdd(g.LevelScore, -1);
  g.ShotsFired = WrapAdd(g.ShotsFired, 1);
}

void LayLocalMine(Game& g) {
  TTank& tank = LocalTank(g);
  if (g.LocalPlayerOut || tank.MinesLaid >= MineCount || !g.P.DXTimer.Enabled()) return;
  // With every mine slot in use nothing is laid, so nothing is counted or paid.
  if (!g.LayMine(g.LocalPlayer)) return;
  tank.MinesLaid = WrapAdd(tank.MinesLaid, 1);
  g.LevelScore = WrapAdd(g.LevelScore, -1);
}

// The next level as a fresh game, without results or carried power-ups.
void SkipToNextLevel(Game& g) {
  if (!g.IsAuthoritative()) return;
  g.ChooseNextLevel();
  g.TotalScore = 0;
  g.LevelScore = 0;
  g.Lives = StartingLives;
  g.GameOver = false;
  if (g.IsNetworkHost()) g.SendGameMessage(gmNewGame, MessageFields(g.CurrentLevel));
  g.SavedTanks[0].Speed = 0;
  g.SavedTanks[1].Speed = 0;
  g.LevelsCompleted = 0;
  g.StartLevel(g.LevelFileName(g.CurrentLevel), false);
}

// A failed initialise leaves the frames off and the new mode set, so the next
// switch goes back.
void SwitchDisplay(Game& g) {
  g.P.Window.FinalizeSurface();
  g.DXDrawFinalize();
  g.P.Window.SetFullScreen(!g.P.Window.FullScreen());
  g.P.Window.InitializeSurface(g.DXDrawDisplay);
  g.DXDrawInitialize();
}

// The eight tests of a key-down, in order; Enter with Alt matches twice.
struct KeyDownTest {
  std::uint16_t Key;
  bool NeedsAlt;
  void (*Run)(Game&);
};

constexpr std::array<KeyDownTest, 8> KeyDownTests{{
    {VkEscape, false, Quit},
    {VkF9, false, ShowChat},
    {VkPause, false, TogglePause},
    {VkReturn, false, EnterCommand},
    {VkSpace, false, Fire},
    {VkM, false, LayLocalMine},
    {VkF2, false, SkipToNextLevel},
    {VkReturn, true, SwitchDisplay},
}};

// ---- Taunts: a key-up plays its sound here and, in a network game, there too.

struct Taunt {
  std::uint16_t Key;
  int Sound;
};

constexpr std::array<Taunt, 4> Taunts{{
    {VkF5, snd::Iamdead},
    {VkF6, snd::denvilljagha},
    {VkF7, snd::thankyou},
    {VkF8, snd::watchhouse},
}};

constexpr unsigned char FirstTypedCode = 65, LastTypedCode = 122;

}  // namespace

void Game::FormKeyDown(std::uint16_t key, bool alt) {
  for (const KeyDownTest& test : KeyDownTests) {
    if (test.Key == key && (alt || !test.NeedsAlt)) test.Run(*this);
  }
}

void Game::FormKeyUp(std::uint16_t key) {
  if (key == VkF1) {
    if (IsAuthoritative()) StartNewGame();
    return;
  }
  for (const Taunt& taunt : Taunts) {
    if (taunt.Key != key) continue;
    P.DXWaveList1.SetVolume(taunt.Sound, 0);
    P.DXWaveList1.Play(taunt.Sound);
    if (!SinglePlayer) SendGameMessage(gmPlaySound, MessageFields(taunt.Sound, 0, 0));
  }
}

void Game::FormKeyPress(char key) {
  const auto code = static_cast<unsigned char>(key);
  if (code >= FirstTypedCode && code <= LastTypedCode) TypedText += key;
}

void Game::PauseGame() {
  P.Timer2.SetEnabled(false);
  P.DXTimer.SetEnabled(false);
  P.DXWaveList1.Stop(snd::Stor);
  P.DXWaveList1.Stop(snd::Liten);
}

void Game::ResumeGame() {
  P.Timer2.SetEnabled(true);
  P.DXTimer.SetEnabled(true);
  P.DXWaveList1.Play(snd::Liten);
  if (EnemiesStarted) PlayEnemyEngine();
}

}  // namespace fortwar
