#include "game/app/dialogs/highscorerow.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "game/app/window/qtcanvas.h"
#include "game/core/highscores.h"
#include "platform/intconv.h"

namespace fortwar {

namespace {

// The title texts never set the style: the last screen's text leaves it plain
// or bold, and underlining does not change a width.
constexpr std::array<unsigned, 2> RowStyles = {fsNone, fsBold};

}  // namespace

bool NameFitsHighScoreRow(const QString& name) {
  const std::string typed = name.toStdString();
  QtCanvas canvas;
  canvas.SetFontName(std::string(HighScoreFontName));
  canvas.SetFontSize(HighScoreFontSize);
  for (const unsigned style : RowStyles) {
    canvas.SetFontStyle(style);
    const int widestScore =
        std::max(canvas.TextWidth(platform::IntToStr(std::numeric_limits<std::int32_t>::min())),
                 canvas.TextWidth(platform::IntToStr(std::numeric_limits<std::int32_t>::max())));
    const int scoreLeft = HighScoreScoreRight - widestScore;
    for (int rank = 1; rank <= HighScoresShown; ++rank) {
      const std::string rankText = platform::IntToStr(rank);
      const int left = HighScoreRankRight - canvas.TextWidth(rankText);
      if (left + canvas.TextWidth(rankText + std::string(RankSeparator) + typed) >= scoreLeft) return false;
    }
  }
  return true;
}

}  // namespace fortwar
