// The game's level loading on arbitrary bytes, and a few play frames on what it
// loaded: no input may crash it, read outside a table or overflow.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/intconv.h"
#include "tests/support/fakeplatform.h"

namespace {

const std::string& LevelPath() {
  static const std::string path = "/tmp/fortwar-fuzz-level-" + std::to_string(::getpid()) + ".tfm";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fortwar;
  {
    std::ofstream out(LevelPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  testing::GameOnFakes fakes;
  Game& game = fakes.game;
  game.SinglePlayer = true;
  game.SimultanTanks = 9;
  game.SpawnPoints = {TPoint{0, 0}, TPoint{320, 0}, TPoint{600, 0}};
  game.EnemyFireChance = 2;
  try {
    game.LoadLevel(LevelPath());
  } catch (const platform::ConvertError&) {
    return 0;  // a value that is no number is reported, as it should be
  }
  game.LevelIntro = false;
  game.Playing = true;
  game.SpawnPlayer(0, 200, 440, TTankKind::tkSmall);
  for (const TPoint& point : game.SpawnPoints) game.SpawnEnemy(point);
  fakes.input.pressed = MaskOf(TInputState::inUp) | MaskOf(TInputState::inButton1);
  for (int frame = 0; frame < 8; ++frame) {
    game.DXTimerTimer();
    fakes.surface.calls.clear();
    fakes.surface.texts.clear();
  }
  return 0;
}
