// The key-up commands: F1 for a new game and the taunts F5 to F8.
#include <gtest/gtest.h>

#include "tests/screens/screengame.h"

namespace fortwar::testing {
namespace {

struct F1Case {
  Machine machine;
  bool starts;
};

void PrintTo(const F1Case& c, std::ostream* os) { *os << MachineName(c.machine); }

class F1Key : public ::testing::TestWithParam<F1Case> {};

TEST_P(F1Key, StartsANewGameOnlyOnTheAuthoritativeMachine) {
  const F1Case& c = GetParam();
  ScreenGame t(c.machine);
  t.game.TotalScore = 70;
  t.game.Lives = 1;

  t.game.OnKeyDown(vk::F1, false);
  EXPECT_FALSE(t.game.LevelIntro) << "F1 acts when released";

  t.game.OnKeyUp(vk::F1);
  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_EQ(t.game.LevelIntro, c.starts);
  EXPECT_EQ(t.game.TotalScore, c.starts ? 0 : 70);
  EXPECT_EQ(t.game.Lives, c.starts ? 3 : 1);
  if (!c.starts) {
    EXPECT_TRUE(t.Sent().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, F1Key,
                         ::testing::Values(F1Case{Machine::Single, true}, F1Case{Machine::Host, true},
                                           F1Case{Machine::Joiner, false}),
                         [](const auto& info) { return std::string(MachineName(info.param.machine)); });

struct TauntCase {
  std::uint16_t key;
  int sound;
  Machine machine;
};

void PrintTo(const TauntCase& c, std::ostream* os) {
  *os << vk::Name(c.key) << " on " << MachineName(c.machine) << ": sound " << c.sound;
}

class Taunts : public ::testing::TestWithParam<TauntCase> {};

TEST_P(Taunts, PlayAtFullVolumeAndGoToTheOtherMachineInNetworkPlay) {
  const TauntCase& c = GetParam();
  ScreenGame t(c.machine);
  t.game.OnKeyUp(c.key);
  EXPECT_EQ(t.sound.calls, (std::vector<SoundCall>{{"SetVolume", c.sound, 0}, {"Play", c.sound, 0}}));
  const std::string packet = "21:" + std::to_string(c.sound) + ";0;0;";
  EXPECT_EQ(t.Sent(), c.machine == Machine::Single ? std::vector<std::string>{}
                                                   : std::vector<std::string>{packet});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Taunts,
    ::testing::Values(TauntCase{vk::F5, 9, Machine::Single}, TauntCase{vk::F6, 10, Machine::Single},
                      TauntCase{vk::F7, 11, Machine::Single}, TauntCase{vk::F8, 12, Machine::Single},
                      TauntCase{vk::F5, 9, Machine::Host}, TauntCase{vk::F6, 10, Machine::Joiner},
                      TauntCase{vk::F7, 11, Machine::Host}, TauntCase{vk::F8, 12, Machine::Joiner}),
    [](const auto& info) {
      return "sound" + std::to_string(info.param.sound) + "_" + MachineName(info.param.machine);
    });

class QuietKeyUp : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(QuietKeyUp, OtherKeysDoNothingWhenReleased) {
  ScreenGame t(Machine::Host);
  t.game.OnKeyUp(GetParam());
  EXPECT_TRUE(t.sound.calls.empty());
  EXPECT_TRUE(t.Sent().empty());
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_EQ(t.game.CurrentLevel, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuietKeyUp,
                         ::testing::Values(vk::F2, vk::F3, vk::F4, vk::F9, vk::Return, vk::Space,
                                           vk::Pause, vk::Escape),
                         [](const auto& info) { return vk::Name(info.param); });

}  // namespace
}  // namespace fortwar::testing
