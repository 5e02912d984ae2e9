#pragma once
// The settings dialog without its widgets: the state of its controls, read from
// and written to the store, and applied to the game when the dialog closes.
#include <array>
#include <string>

#include "game/core/game.h"

namespace fortwar {

// The items of the dialog's lists, in item-index order.
inline constexpr std::array<const char*, 2> PlayModeItems = {"Single player mode",
                                                             "Multiplayer mode"};
inline constexpr std::array<const char*, 3> BitCountItems = {"8", "16", "24"};
inline constexpr std::array<const char*, 8> SimultanTanksItems = {"2", "3", "4", "5",
                                                                  "6", "7", "8", "9"};
inline constexpr int NoItem = -1;
inline constexpr int MultiplayerItem = 1;

struct TPlayTypeState {
  // As designed, before the stored values are read.
  bool CheckBox1 = false;  // "Show background bitmap"
  bool CheckBox2 = false;  // "Choose levels randomly"
  bool CheckBox3 = true;   // "Fixed Bitcount"
  bool CheckBox4 = true;   // "Fixed Ratio"
  bool CheckBox5 = false;  // "Fixed Size"
  int RadioGroup1 = 0;     // play mode
  int RadioGroup2 = 1;     // bit count
  int ComboBox1 = NoItem;  // simultaneous enemy tanks

  // Reads the eight stored values; anything out of range is taken as the
  // controls would take it, never as an error.
  static TPlayTypeState Load(Game& game);
  // Writes them back in the same order and forms ("-1" for no selection).
  void Save(Game& game) const;
  // Sets the game's settings; the background picture is loaded by the app.
  void Apply(Game& game) const;

  bool MultiplayerChosen() const { return RadioGroup1 == MultiplayerItem; }

  friend bool operator==(const TPlayTypeState&, const TPlayTypeState&) = default;
};

// The optional background picture beside the program.
std::string BackgroundFileName(const Game& game);

}  // namespace fortwar
