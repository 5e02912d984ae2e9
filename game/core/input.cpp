#include "game/core/input.h"

namespace fortwar {

namespace {

// Windows virtual-key codes of the keys in the table.
enum : std::uint8_t {
  VkReturn = 13, VkSpace = 32, VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40,
  VkH = 72, VkJ = 74, VkK = 75, VkL = 76, VkX = 88, VkZ = 90,
  VkNumPad2 = 98, VkNumPad4 = 100, VkNumPad6 = 102, VkNumPad8 = 104, VkF2 = 113,
};

constexpr std::array<std::array<std::uint8_t, 3>, InputStateCount> MakeKeyAssigns() {
  std::array<std::array<std::uint8_t, 3>, InputStateCount> table{};
  auto row = [&table](TInputState s) -> std::array<std::uint8_t, 3>& {
    return table[static_cast<int>(s)];
  };
  row(TInputState::inUp) = {VkK, VkUp, VkNumPad8};
  row(TInputState::inDown) = {VkJ, VkDown, VkNumPad2};
  row(TInputState::inLeft) = {VkH, VkLeft, VkNumPad4};
  row(TInputState::inRight) = {VkL, VkRight, VkNumPad6};
  row(TInputState::inButton1) = {VkZ, VkSpace, 0};
  row(TInputState::inButton2) = {VkX, VkReturn, 0};
  row(TInputState::inButton9) = {VkF2, 0, 0};
  return table;
}

constexpr int JoystickThreshold = 500;  // half of each half-axis
constexpr int JoystickButtonCount = 32;

}  // namespace

const std::array<std::array<std::uint8_t, 3>, InputStateCount> KeyAssigns = MakeKeyAssigns();

void TKeyboardState::SetKey(std::uint8_t vk, bool down) { down_[vk] = down; }

void TKeyboardState::Clear() { down_.fill(false); }

bool TKeyboardState::IsDown(std::uint8_t vk) const { return down_[vk]; }

TInputMask TKeyboardState::PressedStates() const {
  TInputMask pressed = 0;
  for (int state = 0; state < InputStateCount; ++state) {
    for (std::uint8_t vk : KeyAssigns[state]) {
      // Code 0 marks an empty slot, never a key.
      if (vk != 0 && down_[vk]) pressed |= TInputMask{1} << state;
    }
  }
  return pressed;
}

TInputMask JoystickStates(int axisX, int axisY, std::uint32_t buttons) {
  TInputMask pressed = 0;
  if (axisX < -JoystickThreshold) pressed |= MaskOf(TInputState::inLeft);
  if (axisX > JoystickThreshold) pressed |= MaskOf(TInputState::inRight);
  if (axisY < -JoystickThreshold) pressed |= MaskOf(TInputState::inUp);
  if (axisY > JoystickThreshold) pressed |= MaskOf(TInputState::inDown);
  const int firstButton = static_cast<int>(TInputState::inButton1);
  for (int i = 0; i < JoystickButtonCount; ++i) {
    if (buttons & (std::uint32_t{1} << i)) pressed |= TInputMask{1} << (firstButton + i);
  }
  return pressed;
}

void TInputSet::Update() {
  const TInputMask pressed = source_.Poll();
  // A release ends the removal, so the next press counts again.
  removed_ &= pressed;
  states_ = pressed & ~removed_;
}

void TInputSet::Remove(TInputState s) {
  // Only a state seen pressed is latched out; removing one that was released at
  // the last update must not swallow its next press.
  removed_ |= states_ & MaskOf(s);
  states_ &= ~MaskOf(s);
}

}  // namespace fortwar
