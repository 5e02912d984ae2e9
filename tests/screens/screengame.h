#pragma once
// A game on fakes for the screens and keys: the machine it plays as, the key
// codes, and what the frame wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/levels/levelgame.h"

namespace fortwar::testing {

enum class Machine { Single, Host, Joiner };

inline const char* MachineName(Machine m) {
  switch (m) {
    case Machine::Single: return "single";
    case Machine::Host: return "host";
    case Machine::Joiner: return "joiner";
  }
  return "?";
}

inline void PrintTo(Machine m, std::ostream* os) { *os << MachineName(m); }

// Names a test of a TestWithParam<Machine> after its machine.
inline std::string MachineLabel(const ::testing::TestParamInfo<Machine>& info) {
  return MachineName(info.param);
}

// Windows virtual-key codes, as the app passes them.
namespace vk {
constexpr std::uint16_t Return = 13, Pause = 19, Escape = 27, Space = 32, M = 77;
constexpr std::uint16_t F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118,
                        F8 = 119, F9 = 120;

// The key's name, "Key<code>" for one without a name here.
inline std::string Name(std::uint16_t key) {
  constexpr std::pair<std::uint16_t, const char*> names[] = {
      {Return, "Return"}, {Pause, "Pause"}, {Escape, "Escape"}, {Space, "Space"}, {M, "M"},
      {F1, "F1"},         {F2, "F2"},       {F3, "F3"},         {F4, "F4"},       {F5, "F5"},
      {F6, "F6"},         {F7, "F7"},       {F8, "F8"},         {F9, "F9"}};
  for (const auto& [code, name] : names)
    if (code == key) return name;
  return "Key" + std::to_string(key);
}
}  // namespace vk

struct ScreenGame : LevelGame {
  explicit ScreenGame(Machine machine = Machine::Single) { PlayAs(machine); }

  void PlayAs(Machine machine) {
    session.open = machine != Machine::Single;
    session.host = machine == Machine::Host;
    game.SinglePlayer = machine == Machine::Single;
    game.LocalPlayer = machine == Machine::Joiner ? 1 : 0;
  }

  // The texts of the frames run since the last call.
  std::vector<FakeSurface::Text> TakeTexts() {
    std::vector<FakeSurface::Text> texts;
    texts.swap(surface.texts);
    surface.calls.clear();
    return texts;
  }

  void Type(const std::string& letters) {
    for (char c : letters) game.OnKeyPress(c);
  }

  std::vector<std::string> Sent() const { return SentMessages(session); }

  // The error boxes shown, so a test can require that none was.
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const BoxCall& box : boxes.messages) texts.push_back(box.text);
    return texts;
  }
};

// Each text at its place, in its colour, size and style, in order.
inline void ExpectTexts(const std::vector<FakeSurface::Text>& got,
                        const std::vector<FakeSurface::Text>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i) + " \"" + want[i].text + "\"");
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].x, want[i].x);
    EXPECT_EQ(got[i].y, want[i].y);
    EXPECT_EQ(got[i].color, want[i].color);
    EXPECT_EQ(got[i].size, want[i].size);
    EXPECT_EQ(got[i].style, want[i].style);
  }
}

inline bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace fortwar::testing
