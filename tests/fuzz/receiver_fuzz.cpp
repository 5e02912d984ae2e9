// Arbitrary packets, and sequences of them, given to the receiver of a game in
// each state that matters, on the host and on the joining machine, with a play
// frame after each so what a packet stored is also used.
//
// Input: one byte choosing the state and the machine, then packets, each a
// 2-byte little-endian length and that many bytes.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "tests/support/fakeplatform.h"

namespace {

enum class State { Title, Intro, Play, Results, GameOver, PlayerOut };
constexpr int StateCount = 6;

const std::string& LevelFolder() {
  static const std::string folder = [] {
    std::string path = "/tmp/fortwar-fuzz-recv-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(path);
    std::ofstream(path + "level1.tfm", std::ios::binary)
        << "[LevelInfo]\r\nName=Fuzz\r\nSmallTanks=3\r\nLargeTanks=1\r\nBautaTanks=1\r\n"
           "SmartTanks=1\r\nFastTanks=1\r\n[Wall0]\r\nWallType=1\r\nLeft=80\r\nTop=200\r\n"
           "[Wall1]\r\nWallType=5\r\nLeft=200\r\nTop=280\r\n[Wall2]\r\nWallType=4\r\nLeft=280\r\nTop=400\r\n";
    return path;
  }();
  return folder;
}

void Prepare(fortwar::testing::GameOnFakes& fakes, State state, bool host) {
  using namespace fortwar;
  Game& game = fakes.game;
  fakes.session.open = true;
  fakes.session.host = host;
  game.SinglePlayer = false;
  game.LocalPlayer = host ? 0 : 1;
  game.LevelsPath = LevelFolder();
  fakes.files.files.insert(game.LevelFileName(1));
  game.SpawnPoints = {TPoint{0, 0}, TPoint{320, 0}, TPoint{600, 0}};
  game.SimultanTanks = 6;
  fakes.dxTimer.enabled = true;
  if (state == State::Title) return;
  game.StartNewGame();
  if (state == State::Intro) return;
  game.StartPlay();
  if (!host) game.RespawnLocalTankFresh(400);
  if (state == State::Results) game.StartLevel(game.LevelFileName(1), true);
  if (state == State::GameOver) {
    game.Player0InGame = game.Player1InGame = false;
    game.GameOver = true;
    game.Playing = false;
  }
  if (state == State::PlayerOut) game.LocalPlayerOutOfLives();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fortwar::testing::GameOnFakes fakes;
  const auto state = static_cast<State>(data[0] % StateCount);
  const bool host = (data[0] / StateCount) % 2 == 0;
  Prepare(fakes, state, host);

  std::size_t at = 1;
  while (at + 2 <= size) {
    const std::size_t length = data[at] | std::size_t{data[at + 1]} << 8;
    at += 2;
    const std::size_t taken = std::min(length, size - at);
    fakes.game.OnMessage("Peer", std::span<const std::uint8_t>(data + at, taken));
    at += taken;
    fakes.game.OnFrame();
    fakes.surface.calls.clear();
    fakes.surface.texts.clear();
    fakes.session.sent.clear();
    fakes.sound.calls.clear();
  }
  return 0;
}
