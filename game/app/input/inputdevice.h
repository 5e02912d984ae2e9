#pragma once
// The input device: Qt key events as Windows virtual-key codes, plus joystick 0
// through SDL2, polled as one set of pressed states.
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "game/core/input.h"

class QKeyEvent;

namespace fortwar {

class InputDevice final : public IInputSource {
public:
  // Without the joystick the device reads the keyboard only (and never touches SDL).
  explicit InputDevice(bool useJoystick = true);
  ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // The Windows virtual-key code of the physical key behind a Qt key, 0 if none.
  static int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
  // The character a key press types, if it is one letter-range character
  // (codes 65 to 122) and neither Alt nor Control is held.
  static std::optional<char> TypedCharacter(const QKeyEvent& event);
  // An SDL axis position (-32768 .. 32767) in -1000 .. +1000.
  static int ScaleJoystickAxis(int raw);

  // Both return the key's virtual-key code, 0 when unmapped; an auto-repeated
  // release is ignored (returns 0) so a held key stays down.
  int KeyDown(const QKeyEvent& event);
  int KeyUp(const QKeyEvent& event);
  // Drops every held key: focus lost, a box opened.
  void ClearKeys();
  // Asked at every poll whether the main window is in front; while it is not,
  // Poll() gives nothing and the held keys are dropped. Asked rather than told,
  // because no activation event follows when a window's native window is made anew.
  void SetForegroundQuery(std::function<bool()> query) { foreground_ = std::move(query); }
  // A fixed answer to that question; false drops the held keys at once.
  void SetForeground(bool foreground);
  bool IsForeground() const { return foreground_ && foreground_(); }
  const TKeyboardState& Keyboard() const { return keyboard_; }

  TInputMask Poll() override;

private:
  class Joystick;

  TKeyboardState keyboard_;
  // The code each held key was pressed as, by scan code, so its release frees
  // the same code even when the modifiers changed the Qt key meanwhile.
  std::unordered_map<std::uint32_t, std::uint8_t> heldByScanCode_;
  std::unique_ptr<Joystick> joystick_;
  std::function<bool()> foreground_;
};

}  // namespace fortwar
