#include "game/core/playtype.h"

#include <limits>

#include "platform/intconv.h"

namespace fortwar {

namespace {

struct StoredCheck {
  const char* ValueName;
  bool TPlayTypeState::*Box;
};

enum class TIndexRule { RadioGroup, ComboBox };

struct StoredIndex {
  const char* ValueName;
  int TPlayTypeState::*Index;
  int Default;  // when the text is missing or not a number
  int ItemCount;
  TIndexRule Rule;
};

// The stored values, in the order they are read and written.
constexpr std::array<StoredCheck, 5> StoredChecks = {{
    {"ShowBackground", &TPlayTypeState::CheckBox1},
    {"RandomLevels", &TPlayTypeState::CheckBox2},
    {"FixedBitCount", &TPlayTypeState::CheckBox3},
    {"FixedRatio", &TPlayTypeState::CheckBox4},
    {"FixedSize", &TPlayTypeState::CheckBox5},
}};
constexpr std::array<StoredIndex, 3> StoredIndices = {{
    {"PlayMode", &TPlayTypeState::RadioGroup1, 0, int(PlayModeItems.size()), TIndexRule::RadioGroup},
    {"BitCount", &TPlayTypeState::RadioGroup2, 1, int(BitCountItems.size()), TIndexRule::RadioGroup},
    {"SimultanTanks", &TPlayTypeState::ComboBox1, 4, int(SimultanTanksItems.size()),
     TIndexRule::ComboBox},
}};

constexpr int DefaultSimultanTanks = 6;
constexpr int DefaultBitCount = 16;

// A radio group takes an index past its end as its last item; a combo box takes
// any index outside its items as no selection.
int ControlIndex(const StoredIndex& rule, int index) {
  if (index < 0 || (index >= rule.ItemCount && rule.Rule == TIndexRule::ComboBox)) return NoItem;
  return index >= rule.ItemCount ? rule.ItemCount - 1 : index;
}

template <std::size_t N>
int ItemNumber(const std::array<const char*, N>& items, int index, int none) {
  if (index < 0 || index >= static_cast<int>(N)) return none;
  return platform::StrToInt(items[index]);
}

}  // namespace

TPlayTypeState TPlayTypeState::Load(Game& game) {
  TPlayTypeState state;
  for (const StoredCheck& check : StoredChecks)
    state.*check.Box = game.RegReadString(check.ValueName) == "1";
  for (const StoredIndex& rule : StoredIndices) {
    const auto stored = platform::TryDecimalToInt(game.RegReadString(rule.ValueName));
    state.*rule.Index = ControlIndex(rule, stored.value_or(rule.Default));
  }
  return state;
}

void TPlayTypeState::Save(Game& game) const {
  for (const StoredCheck& check : StoredChecks)
    game.RegWriteString(check.ValueName, this->*check.Box ? "1" : "0");
  for (const StoredIndex& rule : StoredIndices)
    game.RegWriteString(rule.ValueName, platform::IntToStr(this->*rule.Index));
}

void TPlayTypeState::Apply(Game& game) const {
  game.SimultanTanks = ItemNumber(SimultanTanksItems, ComboBox1, DefaultSimultanTanks);
  game.ShowBackground = CheckBox1;
  game.DXDrawDisplay.BitCount = ItemNumber(BitCountItems, RadioGroup2, DefaultBitCount);
  game.DXDrawDisplay.FixedBitCount = CheckBox3;
  game.DXDrawDisplay.FixedRatio = CheckBox4;
  game.DXDrawDisplay.FixedSize = CheckBox5;
  game.RandomLevels = CheckBox2;
  // Counted once, here: files added later in the run are not counted. Without
  // random levels the count keeps its start value.
  if (game.RandomLevels) {
    std::int32_t count = 0;
    while (count < std::numeric_limits<std::int32_t>::max() &&
           game.P.Files.FileExists(game.LevelFileName(count + 1)))
      ++count;
    game.LevelCount = count;
  }
}

std::string BackgroundFileName(const Game& game) { return game.AppDir + "bakgrund.bmp"; }

}  // namespace fortwar
