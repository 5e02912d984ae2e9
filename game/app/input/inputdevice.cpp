#include "game/app/input/inputdevice.h"

#include <QKeyEvent>
#include <SDL.h>

#include <algorithm>

namespace fortwar {

namespace {

// Whether a row applies to keys from the number pad.
enum class Pad { Any, Main, Keypad };

struct KeyRow {
  int firstQtKey;
  int lastQtKey;  // rows cover a run of Qt keys with consecutive codes
  Pad pad;
  int firstVk;
};

// Qt keys to Windows virtual-key codes, the same physical keys. The number pad
// comes with Qt::KeypadModifier: its digits, and its arrows and other keys when
// NumLock is off, are the NumPad codes; top-row digits are not.
constexpr KeyRow KeyMap[] = {
    {Qt::Key_A, Qt::Key_Z, Pad::Any, 65},
    {Qt::Key_0, Qt::Key_9, Pad::Main, 48},
    {Qt::Key_0, Qt::Key_9, Pad::Keypad, 96},
    {Qt::Key_Insert, Qt::Key_Insert, Pad::Keypad, 96},
    {Qt::Key_End, Qt::Key_End, Pad::Keypad, 97},
    {Qt::Key_Down, Qt::Key_Down, Pad::Keypad, 98},
    {Qt::Key_PageDown, Qt::Key_PageDown, Pad::Keypad, 99},
    {Qt::Key_Left, Qt::Key_Left, Pad::Keypad, 100},
    {Qt::Key_Clear, Qt::Key_Clear, Pad::Keypad, 101},
    {Qt::Key_Right, Qt::Key_Right, Pad::Keypad, 102},
    {Qt::Key_Home, Qt::Key_Home, Pad::Keypad, 103},
    {Qt::Key_Up, Qt::Key_Up, Pad::Keypad, 104},
    {Qt::Key_PageUp, Qt::Key_PageUp, Pad::Keypad, 105},
    {Qt::Key_Asterisk, Qt::Key_Asterisk, Pad::Keypad, 106},
    {Qt::Key_Plus, Qt::Key_Plus, Pad::Keypad, 107},
    {Qt::Key_Minus, Qt::Key_Minus, Pad::Keypad, 109},
    {Qt::Key_Delete, Qt::Key_Delete, Pad::Keypad, 110},
    {Qt::Key_Period, Qt::Key_Period, Pad::Keypad, 110},
    {Qt::Key_Comma, Qt::Key_Comma, Pad::Keypad, 110},
    {Qt::Key_Slash, Qt::Key_Slash, Pad::Keypad, 111},
    {Qt::Key_Left, Qt::Key_Down, Pad::Any, 37},  // Left, Up, Right, Down
    {Qt::Key_Space, Qt::Key_Space, Pad::Any, 32},
    {Qt::Key_Return, Qt::Key_Return, Pad::Any, 13},
    {Qt::Key_Enter, Qt::Key_Enter, Pad::Any, 13},
    {Qt::Key_Escape, Qt::Key_Escape, Pad::Any, 27},
    {Qt::Key_Tab, Qt::Key_Tab, Pad::Any, 9},
    {Qt::Key_Backtab, Qt::Key_Backtab, Pad::Any, 9},
    {Qt::Key_Backspace, Qt::Key_Backspace, Pad::Any, 8},
    {Qt::Key_Pause, Qt::Key_Pause, Pad::Any, 19},
    {Qt::Key_F1, Qt::Key_F12, Pad::Any, 112},
    {Qt::Key_Shift, Qt::Key_Shift, Pad::Any, 16},
    {Qt::Key_Control, Qt::Key_Control, Pad::Any, 17},
    {Qt::Key_Alt, Qt::Key_Alt, Pad::Any, 18},
    {Qt::Key_Clear, Qt::Key_Clear, Pad::Any, 12},
    {Qt::Key_PageUp, Qt::Key_PageUp, Pad::Any, 33},
    {Qt::Key_PageDown, Qt::Key_PageDown, Pad::Any, 34},
    {Qt::Key_End, Qt::Key_End, Pad::Any, 35},
    {Qt::Key_Home, Qt::Key_Home, Pad::Any, 36},
    {Qt::Key_Insert, Qt::Key_Insert, Pad::Any, 45},
    {Qt::Key_Delete, Qt::Key_Delete, Pad::Any, 46},
};

constexpr int JoystickRange = 1000;
constexpr int JoystickButtonLimit = 32;
constexpr Uint64 JoystickLookIntervalMs = 1000;

}  // namespace

// Joystick 0 through SDL's joystick subsystem. When SDL fails or no joystick
// is plugged in, it reports nothing.
class InputDevice::Joystick {
public:
  Joystick() {
    // Ctrl+C belongs to Qt, not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // Joystick events would pile up in a queue nobody pumps; it is read by polling.
    if (ready_) SDL_JoystickEventState(SDL_IGNORE);
  }

  ~Joystick() {
    if (stick_ != nullptr) SDL_JoystickClose(stick_);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  TInputMask Poll() {
    if (!ready_) return 0;
    SDL_JoystickUpdate();
    if (stick_ != nullptr && !SDL_JoystickGetAttached(stick_)) {
      SDL_JoystickClose(stick_);
      stick_ = nullptr;
    }
    if (stick_ == nullptr && !LookForJoystick()) return 0;

    const int axes = SDL_JoystickNumAxes(stick_);
    const int x = axes > 0 ? ScaleJoystickAxis(SDL_JoystickGetAxis(stick_, 0)) : 0;
    const int y = axes > 1 ? ScaleJoystickAxis(SDL_JoystickGetAxis(stick_, 1)) : 0;
    const int buttonCount = std::min(SDL_JoystickNumButtons(stick_), JoystickButtonLimit);
    std::uint32_t buttons = 0;
    for (int i = 0; i < buttonCount; ++i) {
      if (SDL_JoystickGetButton(stick_, i) != 0) buttons |= std::uint32_t{1} << i;
    }
    return JoystickStates(x, y, buttons);
  }

private:
  // Opening is tried at most once a second, so a joystick plugged in later is
  // found without asking the system at every frame.
  bool LookForJoystick() {
    const Uint64 now = SDL_GetTicks64();
    if (looked_ && now - lastLook_ < JoystickLookIntervalMs) return false;
    looked_ = true;
    lastLook_ = now;
    if (SDL_NumJoysticks() > 0) stick_ = SDL_JoystickOpen(0);
    return stick_ != nullptr;
  }

  bool ready_ = false;
  SDL_Joystick* stick_ = nullptr;
  bool looked_ = false;
  Uint64 lastLook_ = 0;
};

InputDevice::InputDevice(bool useJoystick) {
  if (useJoystick) joystick_ = std::make_unique<Joystick>();
}

InputDevice::~InputDevice() = default;

int InputDevice::VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  for (const KeyRow& row : KeyMap) {
    if (qtKey < row.firstQtKey || qtKey > row.lastQtKey) continue;
    if (row.pad == Pad::Main && keypad) continue;
    if (row.pad == Pad::Keypad && !keypad) continue;
    return row.firstVk + (qtKey - row.firstQtKey);
  }
  return 0;
}

std::optional<char> InputDevice::TypedCharacter(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return std::nullopt;
  const QString text = event.text();
  if (text.size() != 1) return std::nullopt;
  const char16_t code = text.at(0).unicode();
  if (code < 65 || code > 122) return std::nullopt;
  return static_cast<char>(code);
}

int InputDevice::ScaleJoystickAxis(int raw) {
  const int scaled = raw * JoystickRange / SDL_JOYSTICK_AXIS_MAX;
  return std::clamp(scaled, -JoystickRange, JoystickRange);
}

int InputDevice::KeyDown(const QKeyEvent& event) {
  const int vk = VirtualKeyFromQt(event.key(), event.modifiers());
  if (vk == 0) return 0;
  keyboard_.SetKey(static_cast<std::uint8_t>(vk), true);
  if (event.nativeScanCode() != 0) {
    heldByScanCode_[event.nativeScanCode()] = static_cast<std::uint8_t>(vk);
  }
  return vk;
}

int InputDevice::KeyUp(const QKeyEvent& event) {
  // X11 sends a release before each repeated press; the key is still held.
  if (event.isAutoRepeat()) return 0;
  int vk = VirtualKeyFromQt(event.key(), event.modifiers());
  const auto held = heldByScanCode_.find(event.nativeScanCode());
  if (event.nativeScanCode() != 0 && held != heldByScanCode_.end()) {
    // Shift or NumLock may have changed the Qt key since the press.
    vk = held->second;
    heldByScanCode_.erase(held);
  }
  if (vk == 0) return 0;
  keyboard_.SetKey(static_cast<std::uint8_t>(vk), false);
  return vk;
}

void InputDevice::ClearKeys() {
  keyboard_.Clear();
  heldByScanCode_.clear();
}

void InputDevice::SetForeground(bool foreground) {
  foreground_ = [foreground] { return foreground; };
  if (!foreground) ClearKeys();
}

TInputMask InputDevice::Poll() {
  // The joystick is read even in the background so SDL keeps its state current.
  const TInputMask joystick = joystick_ ? joystick_->Poll() : 0;
  if (!IsForeground()) {
    // Keys released while another window had the focus never reach us.
    ClearKeys();
    return 0;
  }
  return keyboard_.PressedStates() | joystick;
}

}  // namespace fortwar
