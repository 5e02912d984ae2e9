// The level intro: its scroll, the centred lines, the continue request, and the
// start of play with its spawns.
#include <gtest/gtest.h>

#include <array>

#include "tests/screens/screengame.h"

namespace fortwar::testing {
namespace {

struct IntroLevel {
  std::int32_t level;
  std::string name, difficulty;
};

void ShowIntro(Game& game, const IntroLevel& level) {
  game.LevelIntro = true;
  game.IntroY = 500;
  game.CurrentLevel = level.level;
  game.LevelName = level.name;
  game.LevelDifficulty = level.difficulty;
}

// The joining machine spawns nothing of its own, so its intro runs to the end
// on the screen alone.
TEST(LevelIntro, Scrolls117FramesAndStartsPlayOnThe118th) {
  ScreenGame t(Machine::Joiner);
  ShowIntro(t.game, {3, "Alpha", "Hard"});

  std::vector<std::vector<FakeSurface::Text>> frames;
  int startFrame = 0;
  for (int frame = 1; frame <= 130 && startFrame == 0; ++frame) {
    t.game.OnFrame();
    if (!t.game.LevelIntro) startFrame = frame;
    frames.push_back(t.TakeTexts());
  }

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  ASSERT_EQ(startFrame, 118);
  EXPECT_TRUE(frames.back().empty()) << "the frame that starts play draws no text";
  for (int frame = 1; frame <= 117; ++frame) {
    const auto& texts = frames[frame - 1];
    ASSERT_EQ(texts.size(), 3u) << "frame " << frame;
    const int y = 500 - 3 * frame;
    EXPECT_EQ(texts[0].y, y);
    EXPECT_EQ(texts[1].y, y + 40);
    EXPECT_EQ(texts[2].y, y + 80);
  }
  // The frames on which each line first comes into view above y = 480.
  const auto firstInView = [&](std::size_t line) {
    for (std::size_t f = 0; f < 117; ++f)
      if (frames[f][line].y < 480) return static_cast<int>(f) + 1;
    return 0;
  };
  EXPECT_EQ(firstInView(0), 7);
  EXPECT_EQ(firstInView(1), 21);
  EXPECT_EQ(firstInView(2), 34);

  // 10 pixels per character: centred at 320 - 5 per character.
  ExpectTexts(frames[116], {{285, 149, "Level 3", clBlue, 20, fsBold},
                            {295, 189, "Alpha", clLime, 20, fsNone},
                            {240, 229, "Difficulty: Hard", clRed, 20, fsNone}});

  EXPECT_TRUE(t.game.Playing);
  EXPECT_TRUE(t.timer2.enabled);
  EXPECT_FALSE(t.timer1.enabled);
  for (const TTank& tank : t.game.Tanks) EXPECT_FALSE(tank.Alive);
  EXPECT_TRUE(t.Sent().empty());
}

struct CentringCase {
  const char* label;
  int surfaceWidth;
  int charWidth;
  IntroLevel level;
  std::array<int, 3> xs;
};

void PrintTo(const CentringCase& c, std::ostream* os) { *os << c.label; }

class IntroCentring : public ::testing::TestWithParam<CentringCase> {};

TEST_P(IntroCentring, EachLineIsCentredInTheCurrentFontHalvesToEven) {
  const CentringCase& c = GetParam();
  ScreenGame t(Machine::Joiner);
  t.surface.width = c.surfaceWidth;
  t.surface.textCharWidth = c.charWidth;
  ShowIntro(t.game, c.level);
  t.game.OnFrame();
  ExpectTexts(t.surface.texts,
              {{c.xs[0], 497, "Level " + std::to_string(c.level.level), clBlue, 20, fsBold},
               {c.xs[1], 537, c.level.name, clLime, 20, fsNone},
               {c.xs[2], 577, "Difficulty: " + c.level.difficulty, clRed, 20, fsNone}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntroCentring,
    ::testing::Values(
        // 320 - 17.5 gives 302, 320 - 12.5 gives 308.
        CentringCase{"halves", 640, 5, {3, "Alpha", "Hard"}, {302, 308, 280}},
        // 320.5 - 35 gives 286, 320.5 - 25 gives 296, 320.5 - 80 gives 240.
        CentringCase{"odd_width", 641, 10, {3, "Alpha", "Hard"}, {286, 296, 240}},
        // An empty name is drawn empty in its place; the other lines keep theirs.
        CentringCase{"empty_texts", 640, 10, {12, "", ""}, {280, 320, 260}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LevelIntro, EnterStartsPlayOnTheNextFrame) {
  ScreenGame t(Machine::Joiner);
  ShowIntro(t.game, {1, "Alpha", "Easy"});
  t.game.OnFrame();
  ASSERT_EQ(t.TakeTexts().size(), 3u);

  t.game.OnKeyDown(vk::Return, false);
  EXPECT_TRUE(t.game.LevelIntro) << "the key itself starts nothing";
  t.game.OnFrame();

  EXPECT_TRUE(t.TakeTexts().empty());
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_TRUE(t.game.Playing);
  EXPECT_TRUE(t.game.StartRequested) << "the request stays until the next level loads";
  EXPECT_TRUE(t.Sent().empty()) << "a continue on the joining machine is not passed on";
}

class IntroButton4 : public ::testing::TestWithParam<Machine> {};

TEST_P(IntroButton4, StartsPlayInTheSameFrameAndOnlyTheHostPassesItOn) {
  ScreenGame t(GetParam());
  t.WriteLevel(1, "[LevelInfo]\r\nSmallTanks=4\r\nLargeTanks=0\r\nBautaTanks=0\r\n"
                  "FastTanks=0\r\nSmartTanks=0\r\n");
  t.game.CurrentLevel = 1;
  t.game.LoadLevel(t.game.LevelFileName(1));
  t.game.SimultanTanks = 2;
  t.input.pressed = MaskOf(TInputState::inButton4);

  t.game.OnFrame();

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_TRUE(t.TakeTexts().empty());
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_TRUE(t.game.Playing);
  EXPECT_TRUE(t.timer2.enabled);
  EXPECT_EQ(t.game.IntroY, 500);
  EXPECT_FALSE(t.game.DXInput.Contains(TInputState::inButton4));
  const std::vector<std::string> expected =
      GetParam() == Machine::Host ? std::vector<std::string>{"15:0;"} : std::vector<std::string>{};
  std::vector<std::string> continues;
  for (const std::string& m : t.Sent())
    if (m.rfind("15:", 0) == 0) continues.push_back(m);
  EXPECT_EQ(continues, expected);
}

INSTANTIATE_TEST_SUITE_P(Machines, IntroButton4,
                         ::testing::Values(Machine::Single, Machine::Host, Machine::Joiner),
                         MachineLabel);

// ---- The start of play

struct StartCase {
  const char* label;
  Machine machine;
  std::int32_t simultanTanks;
  int enemies;
  bool timer1;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.label; }

class StartOfPlay : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartOfPlay, SpawnsOnTheAuthoritativeMachineOnly) {
  const StartCase& c = GetParam();
  ScreenGame t(c.machine);
  t.WriteLevel(1, "[LevelInfo]\r\nSmallTanks=9\r\nLargeTanks=0\r\nBautaTanks=0\r\n"
                  "FastTanks=0\r\nSmartTanks=0\r\n");
  t.game.CurrentLevel = 1;
  t.game.LoadLevel(t.game.LevelFileName(1));
  t.game.SimultanTanks = c.simultanTanks;
  t.game.LevelTime = 44;
  t.game.SecondWaveDue = true;
  // A carry-over reaches the players only while LevelTime is 0.
  t.game.SavedTanks[0].Speed = 3;
  t.game.SavedTanks[0].Armour = 2;
  t.game.StartRequested = true;

  t.game.OnFrame();

  ASSERT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_EQ(t.game.LevelTime, 0);
  EXPECT_TRUE(t.game.Playing);
  EXPECT_FALSE(t.game.LevelIntro);
  EXPECT_TRUE(t.timer2.enabled);
  EXPECT_EQ(t.timer1.enabled, c.timer1);
  EXPECT_EQ(t.game.SecondWaveDue, !c.timer1);

  const bool authoritative = c.machine != Machine::Joiner;
  EXPECT_EQ(t.game.Tanks[0].Alive, authoritative);
  if (authoritative) {
    EXPECT_EQ(t.game.Tanks[0].X, 200);
    EXPECT_EQ(t.game.Tanks[0].Y, 440);
    EXPECT_EQ(t.game.Tanks[0].Speed, 3);
    EXPECT_EQ(t.game.Tanks[0].Armour, 2);
  }
  EXPECT_EQ(t.game.Tanks[1].Alive, c.machine == Machine::Host);
  if (c.machine == Machine::Host) {
    EXPECT_EQ(t.game.Tanks[1].X, 400);
    EXPECT_EQ(t.game.Tanks[1].Y, 440);
  }
  for (int slot = FirstEnemy; slot < TankCount; ++slot) {
    const TTank& tank = t.game.Tanks[slot];
    const int point = slot - FirstEnemy;
    ASSERT_EQ(tank.Alive, point < c.enemies) << "slot " << slot;
    if (tank.Alive) {
      EXPECT_EQ(tank.X, t.game.SpawnPoints[point].X);
      EXPECT_EQ(tank.Y, t.game.SpawnPoints[point].Y);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartOfPlay,
    ::testing::Values(StartCase{"single_two_at_once", Machine::Single, 2, 2, false},
                      StartCase{"single_three_at_once", Machine::Single, 3, 3, true},
                      StartCase{"host_six_at_once", Machine::Host, 6, 3, true},
                      StartCase{"joiner_spawns_nothing", Machine::Joiner, 6, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace fortwar::testing
