#pragma once
// The text forms of the high-score list: an entry is name, "$£@", levels; a stored
// value is entry, "£$¤", score.
#include <string>
#include <string_view>

#include "game/core/game.h"

namespace fortwar {

inline constexpr std::string_view NameSeparator = "$\u00A3@";    // "$£@"
inline constexpr std::string_view ScoreSeparator = "\u00A3$\u00A4";  // "£$¤"
inline constexpr std::string_view EmptyEntry = "(Empty)$\u00A3@";
inline constexpr int HighScoresShown = 10;  // shown and saved; the list may hold more

// A high-score row of the title screen: the rank ends at RankRight and is followed
// by the separator and the name; the score ends at ScoreRight. The name query
// measures what fits by the same values.
inline constexpr std::string_view HighScoreFontName = "Comic Sans MS";
inline constexpr int HighScoreFontSize = 18;
inline constexpr int HighScoreRankRight = 100;
inline constexpr int HighScoreScoreRight = 500;
inline constexpr std::string_view RankSeparator = "   -   ";

// A stored value as a line; anything not of the stored form is an empty place.
THighScoreLine ParseHighScore(std::string_view stored);
std::string StoredHighScore(const THighScoreLine& line);

// The typed name as it can be stored: without the separators, and short enough
// that its stored value reads back.
std::string StorableName(std::string_view name, std::int32_t levels, std::int32_t score);

// The parts of an entry text: the name before the first "$£@", the levels after it.
struct TEntryParts {
  std::string Name, Levels;
};
TEntryParts SplitEntry(std::string_view entry);

}  // namespace fortwar
