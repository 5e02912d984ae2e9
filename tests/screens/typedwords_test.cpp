// The buffer of typed letters and the five words that Enter tests it against.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "tests/screens/screengame.h"

namespace fortwar::testing {
namespace {

// The local tank's values a word can change, and the home shield.
struct WordEffect {
  std::uint8_t hover = 0;
  std::int32_t armour = 1, speed = 2, bulletSpeed = 5;
  TAmmoKind ammo = TAmmoKind::akNormal;
  std::int32_t homeShield = 0;
};

WordEffect EffectOn(const Game& g, int slot) {
  const TTank& tank = g.Tanks[static_cast<std::size_t>(slot)];
  return {tank.Hover, tank.Armour, tank.Speed, tank.BulletSpeed, tank.Ammo, g.HomeShield};
}

void SetPlainTank(Game& g, int slot) {
  TTank& tank = g.Tanks[static_cast<std::size_t>(slot)];
  const WordEffect plain;
  tank.Hover = plain.hover;
  tank.Armour = plain.armour;
  tank.Speed = plain.speed;
  tank.BulletSpeed = plain.bulletSpeed;
  tank.Ammo = plain.ammo;
}

struct WordCase {
  const char* label;
  const char* typed;
  bool cheatedBefore;
  bool matches;
  bool cheatedAfter;
  WordEffect effect;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.label; }

WordEffect With(void (*change)(WordEffect&)) {
  WordEffect e;
  change(e);
  return e;
}

class TypedWords : public ::testing::TestWithParam<WordCase> {};

// On a network host: a word sends nothing, anything else is a continue.
TEST_P(TypedWords, EnterAppliesAWordOnlyWhenTheBufferIsExactlyIt) {
  const WordCase& c = GetParam();
  ScreenGame t(Machine::Host);
  Game& g = t.game;
  SetPlainTank(g, 0);
  g.Cheated = c.cheatedBefore;
  t.Type(c.typed);

  g.OnKeyDown(vk::Return, false);

  const WordEffect got = EffectOn(g, 0);
  EXPECT_EQ(got.hover, c.effect.hover);
  EXPECT_EQ(got.armour, c.effect.armour);
  EXPECT_EQ(got.speed, c.effect.speed);
  EXPECT_EQ(got.bulletSpeed, c.effect.bulletSpeed);
  EXPECT_EQ(got.ammo, c.effect.ammo);
  EXPECT_EQ(got.homeShield, c.effect.homeShield);
  EXPECT_EQ(g.Cheated, c.cheatedAfter);
  EXPECT_EQ(g.StartRequested, !c.matches);
  EXPECT_EQ(t.Sent(), c.matches ? std::vector<std::string>{} : std::vector<std::string>{"15:0;"});
  EXPECT_TRUE(g.TypedText.empty());
  EXPECT_FALSE(g.Tanks[0].Alive) << "a word works on a tank that is not alive";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedWords,
    ::testing::Values(
        WordCase{"quiver_clears_cheated", "quiver", true, true, false, {}},
        WordCase{"kwop_mixed_case", "KwOp", false, true, true,
                 With([](WordEffect& e) { e.hover = 2, e.armour = 4; })},
        WordCase{"vintrepo", "vintrepo", false, true, true,
                 With([](WordEffect& e) { e.homeShield = 30; })},
        WordCase{"zerk", "Zerk", false, true, true,
                 With([](WordEffect& e) { e.bulletSpeed = 10, e.ammo = TAmmoKind::akHard; })},
        WordCase{"glump", "GLUMP", false, true, true, With([](WordEffect& e) { e.speed = 4; })},
        // Digits, blanks and punctuation never enter the buffer.
        WordCase{"glump_between_non_letters", "G L-U.M9P", false, true, true,
                 With([](WordEffect& e) { e.speed = 4; })},
        WordCase{"control_letter_mixed_in", "GLUMKP", false, false, false, {}},
        WordCase{"extra_letters_after", "GLUMPS", false, false, false, {}},
        WordCase{"word_twice", "zerkzerk", false, false, false, {}},
        WordCase{"bracket_enters_the_buffer", "[GLUMP", false, false, false, {}},
        WordCase{"nothing_typed_keeps_cheated", "", true, false, true, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TypedWords, OnTheJoiningMachineTheWordChangesItsOwnTank) {
  ScreenGame t(Machine::Joiner);
  SetPlainTank(t.game, 0);
  SetPlainTank(t.game, 1);
  t.Type("glump");
  t.game.OnKeyDown(vk::Return, false);
  EXPECT_EQ(t.game.Tanks[1].Speed, 4);
  EXPECT_EQ(t.game.Tanks[0].Speed, 2);
  EXPECT_TRUE(t.Sent().empty());
}

TEST(TypedWords, AWordOnTheResultsScreenIsNoContinue) {
  ScreenGame t;
  t.game.ResultsShown = t.game.Playing = true;
  t.Type("vintrepo");
  t.game.OnKeyDown(vk::Return, false);
  EXPECT_EQ(t.game.HomeShield, 30);
  EXPECT_FALSE(t.game.StartRequested);
  EXPECT_TRUE(t.game.ResultsShown);
}

struct PressCase {
  char ch;
  bool enters;
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << "code " << static_cast<int>(static_cast<unsigned char>(c.ch)) << (c.enters ? " enters" : " stays out");
}

// Letters by themselves, everything else by its code: "A", "Code91".
std::string PressName(const ::testing::TestParamInfo<PressCase>& info) {
  const auto code = static_cast<unsigned char>(info.param.ch);
  if (code < 0x80 && std::isalpha(code)) return std::string(1, info.param.ch);
  return "Code" + std::to_string(code);
}

class KeyPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyPress, OnlyCodes65To122EnterTheBuffer) {
  ScreenGame t;
  t.game.TypedText = "Q";
  t.game.OnKeyPress(GetParam().ch);
  EXPECT_EQ(t.game.TypedText, GetParam().enters ? "Q" + std::string(1, GetParam().ch) : "Q");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KeyPress,
    ::testing::Values(PressCase{'A', true}, PressCase{'z', true}, PressCase{'[', true},
                      PressCase{'`', true}, PressCase{'@', false}, PressCase{'{', false},
                      PressCase{'9', false}, PressCase{' ', false}, PressCase{'\r', false},
                      PressCase{'\xE4', false}),
    PressName);

TEST(KeyPress, TheBufferGrowsUntilEnter) {
  ScreenGame t;
  t.Type(std::string(1000, 'k'));
  EXPECT_EQ(t.game.TypedText.size(), 1000u);
  t.game.OnKeyDown(vk::Space, false);  // other keys leave it
  EXPECT_EQ(t.game.TypedText.size(), 1000u);
  t.game.OnKeyDown(vk::Return, false);
  EXPECT_TRUE(t.game.TypedText.empty());
}

}  // namespace
}  // namespace fortwar::testing
