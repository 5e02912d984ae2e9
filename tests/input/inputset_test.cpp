#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/input.h"

namespace fortwar {
namespace {

using S = TInputState;

TInputMask Mask(std::initializer_list<S> states) {
  TInputMask m = 0;
  for (S s : states) m |= MaskOf(s);
  return m;
}

// Keys held on the keyboard, polled as the set's source.
class KeyboardSource : public IInputSource {
public:
  void Hold(const std::vector<std::uint8_t>& keys) {
    keyboard.Clear();
    for (std::uint8_t vk : keys) keyboard.SetKey(vk, true);
  }
  TInputMask Poll() override { return keyboard.PressedStates(); }
  TKeyboardState keyboard;
};

// One update: the keys held at it, the set it must give, then the states the
// game removes after reading it.
struct Step {
  std::vector<std::uint8_t> held;
  TInputMask expected;
  std::vector<S> removeAfter;
};

struct LatchCase {
  std::string name;
  std::vector<Step> steps;
};

void PrintTo(const LatchCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint8_t K = 75, J = 74, Up = 38, NumPad8 = 104, Z = 90, Space = 32;

class LatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(LatchTest, SetFollowsPressReleaseAndRemove) {
  KeyboardSource source;
  TInputSet set(source);
  int index = 0;
  for (const Step& step : GetParam().steps) {
    source.Hold(step.held);
    set.Update();
    EXPECT_EQ(set.States(), step.expected) << "update " << index;
    for (S s : step.removeAfter) {
      set.Remove(s);
      EXPECT_FALSE(set.Contains(s)) << "update " << index;
    }
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LatchTest,
    ::testing::Values(
        LatchCase{"HeldDirectionStays",
                  {{{K}, Mask({S::inUp}), {}},
                   {{K}, Mask({S::inUp}), {}},
                   {{K}, Mask({S::inUp}), {}},
                   {{}, 0, {}}}},
        LatchCase{"RemovedFireStaysOutWhileHeld",
                  {{{Z}, Mask({S::inButton1}), {S::inButton1}},
                   {{Z}, 0, {}},
                   {{Z}, 0, {}},
                   {{}, 0, {}},
                   {{Z}, Mask({S::inButton1}), {}}}},
        LatchCase{"SecondKeyDoesNotEndRemoval",
                  {{{Z}, Mask({S::inButton1}), {S::inButton1}},
                   {{Z, Space}, 0, {}},
                   {{Space}, 0, {}},
                   {{}, 0, {}},
                   {{Space}, Mask({S::inButton1}), {}}}},
        LatchCase{"OtherKeyOfStateKeepsIt",
                  {{{K, Up}, Mask({S::inUp}), {}},
                   {{Up}, Mask({S::inUp}), {}},
                   {{Up, NumPad8}, Mask({S::inUp}), {}},
                   {{NumPad8}, Mask({S::inUp}), {}},
                   {{}, 0, {}}}},
        LatchCase{"OppositeDirectionsBothIn",
                  {{{K, J}, Mask({S::inUp, S::inDown}), {}},
                   {{J}, Mask({S::inDown}), {}}}},
        LatchCase{"RemoveTouchesOnlyThatState",
                  {{{K, Z}, Mask({S::inUp, S::inButton1}), {S::inButton1}},
                   {{K, Z}, Mask({S::inUp}), {}},
                   {{K}, Mask({S::inUp}), {}}}},
        LatchCase{"RemovingReleasedStateKeepsNextPress",
                  {{{}, 0, {S::inButton1}},
                   {{Z}, Mask({S::inButton1}), {}}}}),
    [](const auto& info) { return info.param.name; });

TEST(InputSetTest, EmptyBeforeFirstUpdate) {
  KeyboardSource source;
  source.Hold({K, Z});
  TInputSet set(source);
  EXPECT_EQ(set.States(), 0u);
}

// Every code that is in the key table, with the state it presses.
struct KeyRowCase {
  S state;
  std::vector<std::uint8_t> keys;
};

const std::vector<KeyRowCase> GameKeyRows = {
    {S::inUp, {75, 38, 104}},   {S::inDown, {74, 40, 98}},     {S::inLeft, {72, 37, 100}},
    {S::inRight, {76, 39, 102}}, {S::inButton1, {90, 32}},      {S::inButton2, {88, 13}},
    {S::inButton9, {113}},
};

TEST(KeyTableTest, RowsHoldTheGameKeys) {
  for (int state = 0; state < InputStateCount; ++state) {
    std::array<std::uint8_t, 3> expected{};
    for (const KeyRowCase& row : GameKeyRows) {
      if (static_cast<int>(row.state) == state) std::copy(row.keys.begin(), row.keys.end(), expected.begin());
    }
    EXPECT_EQ(KeyAssigns[state], expected) << "row " << state;
  }
}

TEST(KeyTableTest, EachCodePressesOnlyItsState) {
  for (int vk = 0; vk < 256; ++vk) {
    TInputMask expected = 0;
    for (const KeyRowCase& row : GameKeyRows) {
      for (std::uint8_t key : row.keys) {
        if (key == vk) expected |= MaskOf(row.state);
      }
    }
    TKeyboardState keyboard;
    keyboard.SetKey(static_cast<std::uint8_t>(vk), true);
    EXPECT_EQ(keyboard.PressedStates(), expected) << "key " << vk;
  }
}

TEST(KeyTableTest, MineAndContinueHaveNoKey) {
  TKeyboardState keyboard;
  for (int vk = 0; vk < 256; ++vk) keyboard.SetKey(static_cast<std::uint8_t>(vk), true);
  const TInputMask all = keyboard.PressedStates();
  EXPECT_EQ(all & Mask({S::inButton3, S::inButton4}), 0u);
  keyboard.Clear();
  EXPECT_EQ(keyboard.PressedStates(), 0u);
}

struct JoystickCase {
  int x, y;
  std::uint32_t buttons;
  TInputMask expected;
};

TEST(JoystickStatesTest, AxesBeyondHalfAndButtons) {
  const std::vector<JoystickCase> cases = {
      {0, 0, 0, 0},
      {500, 500, 0, 0},
      {-500, -500, 0, 0},
      {501, 0, 0, Mask({S::inRight})},
      {-501, 0, 0, Mask({S::inLeft})},
      {0, -501, 0, Mask({S::inUp})},
      {0, 501, 0, Mask({S::inDown})},
      {1000, -1000, 0, Mask({S::inRight, S::inUp})},
      {0, 0, 0b1101, Mask({S::inButton1, S::inButton3, S::inButton4})},
      {0, 0, 1u << 31, Mask({S::inButton32})},
      {-1000, 1000, 1u << 1, Mask({S::inLeft, S::inDown, S::inButton2})},
  };
  for (const JoystickCase& c : cases) {
    EXPECT_EQ(JoystickStates(c.x, c.y, c.buttons), c.expected)
        << "x " << c.x << " y " << c.y << " buttons " << c.buttons;
  }
}

}  // namespace
}  // namespace fortwar
