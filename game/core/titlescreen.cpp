#include <array>
#include <cstdint>
#include <string>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/highscores.h"
#include "game/core/wrap.h"
#include "platform/intconv.h"
#include "platform/rounding.h"

namespace fortwar {

namespace {

// The row colour of each rank, 1 to 10.
constexpr std::array<TColor, HighScoresShown> RankColors = {
    clAqua, clAqua, clAqua, clBlue, clBlue, clBlue, clRed, clRed, clRed, clYellow};

constexpr int BannerWidth = 305, BannerHeight = 64, BannerY = 30;
constexpr int BannerAmplitude = 4, BannerWaveLength = 64;

}  // namespace

void Game::TitleScreenFrame() {
  DrawTitleScreen();
  // A press left over from an earlier screen must not start a game.
  DXInput.Remove(TInputState::inButton4);
  DXInput.Update();
  if (DXInput.Contains(TInputState::inButton4)) {
    DXInput.Remove(TInputState::inButton4);
    StartNewGame();
  }
}

void Game::DrawTitleScreen() {
  ICanvas& canvas = P.DXDraw.AcquireCanvas();
  canvas.SetFontName(std::string(HighScoreFontName));
  canvas.SetBrushClear();
  canvas.SetFontColor(clWhite);
  canvas.SetFontSize(12);
  canvas.TextOut(0, 0, "Press F1 or Button4 to start new game, ESC to Quit");

  canvas.SetFontColor(clLime);
  canvas.SetFontSize(HighScoreFontSize);
  canvas.SetPenWidth(2);
  canvas.SetPenColor(clLime);
  canvas.Rectangle(50, 80, 590, 410);

  if (TotalScore > 0) {
    canvas.TextOut(300, 420, "Your Score - ");
    const std::string score = platform::IntToStr(TotalScore);
    canvas.TextOut(550 - canvas.TextWidth(score), 420, score);
  }

  for (int rank = 1; rank <= HighScoresShown; ++rank) {
    const int y = 30 * rank + 60;
    canvas.SetFontColor(RankColors[rank - 1]);

    // A line the list does not hold draws its parts as empty text.
    const bool held = rank <= static_cast<int>(ListBox1.size());
    const TEntryParts parts = held ? SplitEntry(ListBox1[rank - 1].Entry) : TEntryParts{};
    const std::string score = held ? platform::IntToStr(ListBox1[rank - 1].Score) : std::string();

    const std::string rankText = platform::IntToStr(rank);
    canvas.TextOut(HighScoreRankRight - canvas.TextWidth(rankText), y,
                   rankText + std::string(RankSeparator) + parts.Name);
    canvas.TextOut(HighScoreScoreRight - canvas.TextWidth(score), y, score + " - " + parts.Levels);
  }
  P.DXDraw.ReleaseCanvas();

  const int bannerX = platform::RoundHalfEven(P.DXDraw.Width() / 2.0 - 152.5);
  const std::int32_t phase = WrapMul(TitleFrame, 4);
  P.DXDraw.WaveDraw(pic::Highscore, bannerX, BannerY, BannerWidth, BannerHeight, BannerAmplitude,
                    BannerWaveLength, phase);
  // The counter grows without bound over a run; it wraps.
  TitleFrame = WrapAdd(TitleFrame, 1);
}

}  // namespace fortwar
