#include "game/core/highscores.h"

#include <algorithm>

#include "game/core/storedtext.h"
#include "platform/intconv.h"

namespace fortwar {

namespace {

constexpr const char* NameQueryCaption = "You have made it to the Highscore list!";
constexpr const char* NameQueryPrompt = "Please enter Your name:";
constexpr const char* NameQueryHint = "You must enter Your name!";

THighScoreLine EmptyPlace() { return {std::string(EmptyEntry), 0}; }

std::string ValueName(int rank) { return "HighScore" + std::to_string(rank); }

// Blank means nothing but blanks and control characters (codes up to 32).
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

std::string WithoutSeparators(std::string_view text) {
  std::string result(text);
  // Removing one can join the text around it into another, so repeat until none is left.
  for (bool removed = true; removed;) {
    removed = false;
    for (const std::string_view separator : {NameSeparator, ScoreSeparator}) {
      for (auto at = result.find(separator); at != std::string::npos; at = result.find(separator)) {
        result.erase(at, separator.size());
        removed = true;
      }
    }
  }
  return result;
}

}  // namespace

THighScoreLine ParseHighScore(std::string_view stored) {
  const auto at = stored.find(ScoreSeparator);
  if (at == std::string_view::npos) return EmptyPlace();
  const auto score = platform::TryDecimalToInt(stored.substr(at + ScoreSeparator.size()));
  if (!score) return EmptyPlace();
  std::string entry(stored.substr(0, at));
  if (stored.find(NameSeparator) == std::string_view::npos) entry += NameSeparator;
  return {std::move(entry), *score};
}

std::string StoredHighScore(const THighScoreLine& line) {
  return line.Entry + std::string(ScoreSeparator) + platform::IntToStr(line.Score);
}

std::string StorableName(std::string_view name, std::int32_t levels, std::int32_t score) {
  const std::string clean = WithoutSeparators(name);
  const std::size_t rest = TextLength(StoredHighScore(
      {std::string(NameSeparator) + platform::IntToStr(levels), score}));
  return LeftText(clean, StoredTextLimit - rest);
}

TEntryParts SplitEntry(std::string_view entry) {
  const auto at = entry.find(NameSeparator);
  if (at == std::string_view::npos) return {std::string(entry), {}};
  return {std::string(entry.substr(0, at)), std::string(entry.substr(at + NameSeparator.size()))};
}

void Game::LoadHighScores() {
  for (int rank = 1; rank <= HighScoresShown; ++rank) {
    // A missing value reads as empty, which has no score separator either.
    ListBox1.push_back(ParseHighScore(RegReadString(ValueName(rank))));
  }
}

void Game::SaveHighScores() {
  const int count = std::min<int>(HighScoresShown, static_cast<int>(ListBox1.size()));
  for (int rank = 1; rank <= count; ++rank)
    RegWriteString(ValueName(rank), StoredHighScore(ListBox1[rank - 1]));
}

void Game::EnterHighScore() {
  // Frames and network messages go on behind the name query and may start a new
  // game, so the finished game's values are taken first.
  const std::int32_t score = TotalScore;
  const std::int32_t levels = LevelsCompleted;
  const bool cheated = Cheated;

  const auto place = std::find_if(ListBox1.begin(), ListBox1.end(),
                                  [score](const THighScoreLine& line) { return line.Score < score; });
  if (place == ListBox1.end()) return;
  const auto rank = static_cast<std::size_t>(place - ListBox1.begin());

  std::string name;
  for (;;) {
    const bool ok = P.Boxes.InputQuery(NameQueryCaption, NameQueryPrompt, name);
    // A name made only of separators would be stored blank, so it counts as blank.
    if (IsBlank(WithoutSeparators(name)))
      name = NameQueryHint;
    else if (ok)
      break;
  }

  if (cheated) {
    const bool wasHeld = FramesAreHeld();
    HoldFrames(true);
    P.Boxes.ShowMessage(
        "You cheating bastard!\rWe will have no such thing in our highscorelist!",
        "CHEATER - CHEATER", TBoxIcon::Error);
    HoldFrames(wasHeld);
    return;
  }

  const std::string entry =
      StorableName(name, levels, score) + std::string(NameSeparator) + platform::IntToStr(levels);
  ListBox1.insert(ListBox1.begin() + static_cast<std::ptrdiff_t>(std::min(rank, ListBox1.size())),
                  THighScoreLine{entry, score});
}

}  // namespace fortwar
