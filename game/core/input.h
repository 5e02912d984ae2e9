#pragma once
// The input states: keyboard and joystick 0 turned into one edge-latched set.
#include <array>
#include <cstdint>

namespace fortwar {

enum class TInputState : std::uint8_t {
  inUp = 0, inDown = 1, inLeft = 2, inRight = 3,
  inButton1 = 4, inButton2, inButton3, inButton4, inButton5, inButton6, inButton7, inButton8,
  inButton9, inButton10, inButton11, inButton12, inButton13, inButton14, inButton15, inButton16,
  inButton17, inButton18, inButton19, inButton20, inButton21, inButton22, inButton23, inButton24,
  inButton25, inButton26, inButton27, inButton28, inButton29, inButton30, inButton31, inButton32,
};
constexpr int InputStateCount = 36;

using TInputMask = std::uint64_t;  // bit n = the state of ordinal n
constexpr TInputMask MaskOf(TInputState s) { return TInputMask{1} << static_cast<int>(s); }

// The key table: three Windows virtual-key codes per state, 0 for none.
extern const std::array<std::array<std::uint8_t, 3>, InputStateCount> KeyAssigns;

// Which states the held keys press (virtual-key codes held down).
class TKeyboardState {
public:
  void SetKey(std::uint8_t vk, bool down);
  void Clear();
  bool IsDown(std::uint8_t vk) const;
  TInputMask PressedStates() const;

private:
  std::array<bool, 256> down_{};
};

// Joystick 0 as the states it presses: axes in -1000 .. +1000, a direction beyond
// 500 (the dead zone is half of each half-axis), negative Y is up; button n
// (1 to 32) presses inButton<n>.
TInputMask JoystickStates(int axisX, int axisY, std::uint32_t buttons);

// Polled by the set: the states pressed now, or nothing while the main window
// is not in the foreground.
class IInputSource {
public:
  virtual TInputMask Poll() = 0;

protected:
  ~IInputSource() = default;
};

// A state enters at the first update that finds it pressed after a release,
// leaves at the first update that finds it released, and a state the game
// removed stays out until it is released and pressed again.
class TInputSet {
public:
  explicit TInputSet(IInputSource& source) : source_(source) {}
  void Update();
  bool Contains(TInputState s) const { return (states_ & MaskOf(s)) != 0; }
  void Remove(TInputState s);
  TInputMask States() const { return states_; }

private:
  IInputSource& source_;
  TInputMask states_ = 0;
  TInputMask removed_ = 0;  // removed and not yet released
};

}  // namespace fortwar
