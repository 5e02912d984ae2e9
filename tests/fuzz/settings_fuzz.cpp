// The stored settings and high scores read at start-up, from arbitrary values:
// the input is split at NUL bytes into the values of the settings and the ten
// high scores, in turn.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/highscores.h"
#include "game/core/playtype.h"
#include "tests/support/fakeplatform.h"

namespace {

constexpr std::array<const char*, 8> SettingNames = {
    "ShowBackground", "RandomLevels", "FixedBitCount", "FixedRatio",
    "FixedSize",      "PlayMode",     "BitCount",      "SimultanTanks"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fortwar;
  testing::GameOnFakes fakes;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  int n = 0;
  while (!rest.empty() && n < 18) {
    const std::size_t end = rest.find('\0');
    const std::string value(rest.substr(0, end));
    const std::string name = n < 8 ? std::string(SettingNames[static_cast<std::size_t>(n)])
                                   : "HighScore" + std::to_string(n - 7);
    fakes.settings.values[name] = value;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++n;
  }
  Game& game = fakes.game;
  game.LoadHighScores();
  const TPlayTypeState state = TPlayTypeState::Load(game);
  state.Apply(game);
  state.Save(game);
  game.SaveHighScores();
  // The settings it applied are always ones the game can play with.
  if (game.SimultanTanks < 2 || game.SimultanTanks > 9) __builtin_trap();
  fakes.surface.calls.clear();
  game.DrawTitleScreen();
  return 0;
}
