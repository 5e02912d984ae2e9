// The screens between levels: the results of a completed level, the network
// game over, and the level intro that scrolls in and then starts the play.
#include <array>
#include <string>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/wrap.h"
#include "platform/intconv.h"
#include "platform/rounding.h"

namespace fortwar {
namespace {

constexpr const char* ScreenFont = "Comic Sans MS";
constexpr const char* ContinueText = "0;";

// One row of the results: a picture at x = 200, and beside it the count and
// what it scored.
struct ResultsRow {
  int Picture;
  int Y;
  std::int32_t Game::*Count;
  std::int32_t Points;
};

// Smart tanks have no row.
constexpr std::array<ResultsRow, 7> ResultsRows{{
    {pic::SnabbVanster, 20, &Game::TotalFast, 200},
    {pic::LitenVanster, 70, &Game::TotalSmall, 200},
    {pic::StorVanster, 120, &Game::TotalLarge, 350},
    {pic::BautaVanster, 170, &Game::TotalBauta, 500},
    {pic::Tegel, 220, &Game::BricksDestroyed, 7},
    {pic::Sten, 270, &Game::StonesDestroyed, 27},
    {pic::Bro, 320, &Game::BridgesDestroyed, 100},
}};
constexpr int ResultsPictureX = 200;

// A caption and its value on the same line.
struct ResultsLine {
  int X, Y;
  const char* Caption;
  int ValueX;
  std::int32_t Game::*Value;
};

constexpr std::array<ResultsLine, 4> ScoreLines{{
    {10, 380, "Shots fired:", 190, &Game::ShotsFired},
    {280, 380, "Level score:", 470, &Game::LevelScore},
    {10, 410, "Level time:", 190, &Game::LevelTime},
    {280, 410, "Total score:", 470, &Game::TotalScore},
}};

constexpr std::array<ResultsLine, 2> PeerLines{{
    {280, 440, "P2 score:", 470, &Game::PeerTotalScore},
    {10, 440, "P2 lvl score:", 190, &Game::PeerLevelScore},
}};

constexpr int IntroStartLimit = 150;  // the scroll ends once the first line is here
constexpr int IntroStep = 3;
constexpr int IntroLineGap = 40;

void WriteLines(const Game& game, ICanvas& canvas, const auto& lines) {
  for (const ResultsLine& line : lines) {
    canvas.TextOut(line.X, line.Y, line.Caption);
    canvas.TextOut(line.ValueX, line.Y, platform::IntToStr(game.*line.Value));
  }
}

// Centred across the surface in the canvas's current font.
void TextCentred(ICanvas& canvas, int surfaceWidth, int y, const std::string& text) {
  const int x = platform::RoundHalfEven(surfaceWidth / 2.0 - canvas.TextWidth(text) / 2.0);
  canvas.TextOut(x, y, text);
}

}  // namespace

void Game::ResultsScreen() {
  for (const ResultsRow& row : ResultsRows) P.DXDraw.Draw(row.Picture, ResultsPictureX, row.Y);

  // The canvas keeps its font between texts and frames: each text sets only what
  // it needs, so the first text's size is whatever the text before left.
  ICanvas& canvas = P.DXDraw.AcquireCanvas();
  canvas.SetBrushClear();
  canvas.SetFontName(ScreenFont);
  canvas.SetFontColor(clYellow);
  canvas.SetFontStyle(fsBold | fsUnderline);
  canvas.TextOut(20, 5, "Results of:");

  canvas.SetFontColor(clBlue);
  canvas.SetFontSize(14);
  canvas.SetFontStyle(fsBold);
  canvas.TextOut(20, 50, "Level " + platform::IntToStr(ResultsLevel));

  canvas.SetFontSize(12);
  canvas.SetFontStyle(fsNone);
  canvas.SetFontColor(clLime);
  canvas.TextOut(20, 80, LevelName);

  canvas.SetFontColor(clRed);
  canvas.TextOut(20, 110, "Difficulty: " + LevelDifficulty);

  canvas.SetFontSize(20);
  canvas.SetFontColor(clBlue);
  canvas.SetFontStyle(fsBold);
  for (const ResultsRow& row : ResultsRows) {
    const std::int32_t count = this->*row.Count;
    canvas.TextOut(300, row.Y, "X");
    canvas.TextOut(370, row.Y, platform::IntToStr(count));
    canvas.TextOut(420, row.Y, "=");
    // Counts come from the level file unbounded; the product wraps.
    canvas.TextOut(470, row.Y, platform::IntToStr(WrapMul(count, row.Points)));
  }

  canvas.SetFontColor(clRed);
  canvas.SetPenColor(clRed);
  canvas.SetPenWidth(3);
  canvas.MoveTo(150, 370);
  canvas.LineTo(520, 370);
  WriteLines(*this, canvas, ScoreLines);

  if (!SinglePlayer) {
    canvas.SetFontColor(clYellow);
    WriteLines(*this, canvas, PeerLines);
  }
  P.DXDraw.ReleaseCanvas();

  DXInput.Update();
  if (DXInput.Contains(TInputState::inButton4)) {
    DXInput.Remove(TInputState::inButton4);
    StartRequested = true;
  }
  if (StartRequested) {
    ResultsShown = false;
    // CurrentLevel already holds the next level's number.
    LoadLevel(LevelFileName(CurrentLevel));
    if (IsNetworkHost()) SendGameMessage(gmContinue, ContinueText);
  }
}

void Game::GameOverScreen() { DrawBonesOverlay(); }

void Game::LevelIntroScreen() {
  DXInput.Update();
  if (DXInput.Contains(TInputState::inButton4)) {
    DXInput.Remove(TInputState::inButton4);
    if (IsNetworkHost()) SendGameMessage(gmContinue, ContinueText);
    StartRequested = true;
  }

  if (IntroY <= IntroStartLimit || StartRequested) {
    StartPlay();
    return;
  }

  IntroY -= IntroStep;
  const int width = P.DXDraw.Width();
  ICanvas& canvas = P.DXDraw.AcquireCanvas();
  canvas.SetBrushClear();
  canvas.SetFontName(ScreenFont);
  canvas.SetFontColor(clBlue);
  canvas.SetFontSize(20);
  canvas.SetFontStyle(fsBold);
  TextCentred(canvas, width, IntroY, "Level " + platform::IntToStr(CurrentLevel));

  canvas.SetFontStyle(fsNone);
  canvas.SetFontColor(clLime);
  TextCentred(canvas, width, IntroY + IntroLineGap, LevelName);

  canvas.SetFontColor(clRed);
  TextCentred(canvas, width, IntroY + 2 * IntroLineGap, "Difficulty: " + LevelDifficulty);
  P.DXDraw.ReleaseCanvas();
}

void Game::StartPlay() {
  // The spawns see LevelTime 0, so the players get their carried power-ups.
  LevelTime = 0;
  Playing = true;
  // The joining machine's tanks arrive with the host's gmTankSpawned.
  if (IsAuthoritative()) {
    SpawnPlayer(0, Player0Start.X, Player0Start.Y, TTankKind::tkSmall);
    if (!SinglePlayer) SpawnPlayer(1, Player1Start.X, Player1Start.Y, TTankKind::tkSmall);
    SpawnEnemy(SpawnPoints[0]);
    SpawnEnemy(SpawnPoints[1]);
    if (SimultanTanks > 2) {
      SpawnEnemy(SpawnPoints[2]);
      // Timer1 brings in the rest of the first wave.
      P.Timer1.SetEnabled(true);
      SecondWaveDue = false;
    }
  }
  // Restarted, not just switched on: a game begun while a level ran (F2, or a
  // new game after the host left) would count its first second short, and
  // the other machine, whose timer starts here, a second behind.
  P.Timer2.SetEnabled(false);
  P.Timer2.SetEnabled(true);
  LevelIntro = false;
}

}  // namespace fortwar
