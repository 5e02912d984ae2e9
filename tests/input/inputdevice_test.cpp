#include <gtest/gtest.h>

#include <QKeyEvent>
#include <string>
#include <vector>

#include "game/app/input/inputdevice.h"

namespace fortwar {
namespace {

struct KeyCase {
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  int vk;
};

void ExpectVirtualKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    EXPECT_EQ(InputDevice::VirtualKeyFromQt(c.qtKey, c.modifiers), c.vk)
        << "Qt key 0x" << std::hex << c.qtKey << " modifiers 0x" << c.modifiers.toInt();
  }
}

TEST(VirtualKeyTest, QtKeysMapToSamePhysicalKeys) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  const std::vector<KeyCase> cases = {
      {Qt::Key_A, none, 65},        {Qt::Key_K, none, 75},          {Qt::Key_M, none, 77},
      {Qt::Key_Z, none, 90},        {Qt::Key_Z, Qt::ShiftModifier, 90},
      {Qt::Key_0, none, 48},        {Qt::Key_8, none, 56},          {Qt::Key_9, none, 57},
      {Qt::Key_0, pad, 96},         {Qt::Key_8, pad, 104},          {Qt::Key_2, pad, 98},
      {Qt::Key_Up, pad, 104},       {Qt::Key_Down, pad, 98},        {Qt::Key_Left, pad, 100},
      {Qt::Key_Right, pad, 102},    {Qt::Key_Left, none, 37},       {Qt::Key_Up, none, 38},
      {Qt::Key_Right, none, 39},    {Qt::Key_Down, none, 40},       {Qt::Key_Space, none, 32},
      {Qt::Key_Return, none, 13},   {Qt::Key_Enter, pad, 13},       {Qt::Key_Escape, none, 27},
      {Qt::Key_Tab, none, 9},       {Qt::Key_Backspace, none, 8},   {Qt::Key_Pause, none, 19},
      {Qt::Key_F1, none, 112},      {Qt::Key_F2, none, 113},        {Qt::Key_F12, none, 123},
      {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_Control, none, 17}, {Qt::Key_Alt, none, 18},
      {Qt::Key_Delete, none, 46},   {Qt::Key_Insert, none, 45},     {Qt::Key_Home, none, 36},
      {Qt::Key_End, none, 35},      {Qt::Key_PageUp, none, 33},     {Qt::Key_PageDown, none, 34},
      {Qt::Key_Exclam, Qt::ShiftModifier, 0}, {Qt::Key_F13, none, 0}, {Qt::Key_unknown, none, 0},
  };
  ExpectVirtualKeys(cases);
}

TEST(VirtualKeyTest, EveryKeyOfTheGamesCommandsHasItsCode) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  std::vector<KeyCase> cases = {
      {Qt::Key_Escape, none, 27}, {Qt::Key_Return, none, 13}, {Qt::Key_Enter, none, 13},
      {Qt::Key_Enter, pad, 13},   {Qt::Key_Return, Qt::AltModifier, 13},
      {Qt::Key_Space, none, 32},  {Qt::Key_Pause, none, 19},  {Qt::Key_M, none, 77},
      {Qt::Key_M, Qt::ShiftModifier, 77},
      // The number pad without NumLock still steers as the number pad.
      {Qt::Key_Home, pad, 103},   {Qt::Key_PageUp, pad, 105}, {Qt::Key_Clear, pad, 101},
      {Qt::Key_End, pad, 97},     {Qt::Key_PageDown, pad, 99}, {Qt::Key_Insert, pad, 96},
  };
  for (int n = 1; n <= 9; ++n) cases.push_back({Qt::Key_F1 + n - 1, none, 111 + n});
  for (int d = 0; d <= 9; ++d) {
    cases.push_back({Qt::Key_0 + d, pad, 96 + d});
    cases.push_back({Qt::Key_0 + d, none, 48 + d});
  }
  ExpectVirtualKeys(cases);
}

QKeyEvent Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0) {
  return QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
}

QKeyEvent Release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false,
                  quint32 scanCode = 0) {
  return QKeyEvent(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
}

class InputDeviceTest : public ::testing::Test {
protected:
  InputDeviceTest() { device.SetForeground(true); }
  InputDevice device{false};
};

TEST_F(InputDeviceTest, HeldKeysGiveTheirStates) {
  EXPECT_EQ(device.KeyDown(Press(Qt::Key_K)), 75);
  EXPECT_EQ(device.KeyDown(Press(Qt::Key_Space)), 32);
  EXPECT_EQ(device.Poll(), MaskOf(TInputState::inUp) | MaskOf(TInputState::inButton1));
  EXPECT_EQ(device.KeyUp(Release(Qt::Key_K)), 75);
  EXPECT_EQ(device.Poll(), MaskOf(TInputState::inButton1));
}

TEST_F(InputDeviceTest, TopRowDigitDoesNotSteer) {
  device.KeyDown(Press(Qt::Key_8));
  EXPECT_EQ(device.Poll(), 0u);
  device.KeyDown(Press(Qt::Key_8, Qt::KeypadModifier));
  EXPECT_EQ(device.Poll(), MaskOf(TInputState::inUp));
}

TEST_F(InputDeviceTest, AutoRepeatedReleaseKeepsKeyDown) {
  device.KeyDown(Press(Qt::Key_Z));
  EXPECT_EQ(device.KeyUp(Release(Qt::Key_Z, Qt::NoModifier, true)), 0);
  EXPECT_EQ(device.KeyDown(Press(Qt::Key_Z)), 90);
  EXPECT_TRUE(device.Keyboard().IsDown(90));
  EXPECT_EQ(device.Poll(), MaskOf(TInputState::inButton1));
  device.KeyUp(Release(Qt::Key_Z));
  EXPECT_EQ(device.Poll(), 0u);
}

TEST_F(InputDeviceTest, ReleaseFreesCodeOfPressEvenWhenQtKeyChanged) {
  // '1' pressed, then Shift: X11 reports the release as '!'.
  device.KeyDown(Press(Qt::Key_1, Qt::NoModifier, 10));
  device.KeyUp(Release(Qt::Key_Exclam, Qt::ShiftModifier, false, 10));
  EXPECT_FALSE(device.Keyboard().IsDown(49));
}

TEST_F(InputDeviceTest, NotForegroundGivesNothingAndDropsKeys) {
  device.KeyDown(Press(Qt::Key_Left));
  device.SetForeground(false);
  EXPECT_EQ(device.Poll(), 0u);
  device.SetForeground(true);
  EXPECT_EQ(device.Poll(), 0u);
  device.KeyDown(Press(Qt::Key_Left));
  EXPECT_EQ(device.Poll(), MaskOf(TInputState::inLeft));
  device.ClearKeys();
  EXPECT_EQ(device.Poll(), 0u);
}

TEST(InputDeviceForegroundTest, InFrontIsAskedAtEveryPollAndTheBackgroundDropsKeys) {
  InputDevice device{false};
  bool inFront = true;
  int asked = 0;
  device.SetForegroundQuery([&] {
    ++asked;
    return inFront;
  });
  device.KeyDown(Press(Qt::Key_Left));
  EXPECT_EQ(device.Poll(), MaskOf(TInputState::inLeft));
  inFront = false;
  EXPECT_EQ(device.Poll(), 0u);
  EXPECT_FALSE(device.Keyboard().IsDown(37)) << "its release went to another window";
  inFront = true;
  EXPECT_EQ(device.Poll(), 0u);
  device.KeyDown(Press(Qt::Key_Left));
  EXPECT_EQ(device.Poll(), MaskOf(TInputState::inLeft));
  EXPECT_EQ(asked, 4);
}

TEST(InputDeviceStartTest, BackgroundUntilToldForeground) {
  InputDevice device{false};
  device.KeyDown(Press(Qt::Key_L));
  EXPECT_EQ(device.Poll(), 0u);
}

TEST(InputDeviceStartTest, JoystickLayerStartsWithoutJoystick) {
  // Whether a joystick is plugged in or not, the keyboard still reaches the set.
  InputDevice device;
  device.SetForeground(true);
  device.KeyDown(Press(Qt::Key_H));
  EXPECT_TRUE(device.Poll() & MaskOf(TInputState::inLeft));
  device.SetForeground(false);
  EXPECT_EQ(device.Poll(), 0u);
}

TEST(JoystickAxisTest, ScaledToThousand) {
  const std::vector<std::pair<int, int>> cases = {
      {-32768, -1000}, {32767, 1000}, {0, 0}, {16384, 500}, {16417, 501}, {-16417, -501}};
  for (const auto& [raw, scaled] : cases) {
    EXPECT_EQ(InputDevice::ScaleJoystickAxis(raw), scaled) << "raw " << raw;
  }
}

struct TypedCase {
  QString text;
  Qt::KeyboardModifiers modifiers;
  std::optional<char> expected;
};

TEST(TypedCharacterTest, OneLetterRangeCharacterWithoutAltOrControl) {
  const std::vector<TypedCase> cases = {
      {"a", Qt::NoModifier, 'a'},
      {"z", Qt::NoModifier, 'z'},
      {"A", Qt::ShiftModifier, 'A'},
      {"[", Qt::NoModifier, '['},
      {"1", Qt::NoModifier, std::nullopt},
      {"@", Qt::NoModifier, std::nullopt},
      {"{", Qt::NoModifier, std::nullopt},
      {"a", Qt::AltModifier, std::nullopt},
      {"a", Qt::ControlModifier, std::nullopt},
      {"ab", Qt::NoModifier, std::nullopt},
      {"", Qt::NoModifier, std::nullopt},
      {QString(QChar(0xe5)), Qt::NoModifier, std::nullopt},
  };
  for (const TypedCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, c.modifiers, c.text);
    EXPECT_EQ(InputDevice::TypedCharacter(event), c.expected) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace fortwar
