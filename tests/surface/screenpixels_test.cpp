// Whole frames of the real game drawn on the real surface, pixel for pixel: the
// title screen at several points of its banner's wave with a filled high-score
// list, a play frame with its HUD, the bones overlay, the results and the intro,
// and the title again in the style the bones text left on the shared canvas.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/qtsurface.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

// FNV-1a over the pixels, row by row (a row's padding is not part of the image).
std::uint64_t PixelChecksum(const QImage& image) {
  std::uint64_t h = 14695981039346656037ull;
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (std::size_t i = 0; i < rowBytes; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

struct Frame {
  std::string name;
  QImage image;
};

// A game on fakes that draws on a real surface and keeps every flipped frame.
struct PixelGame : testing::FakePlatform {
  PictureList pictures;
  std::vector<Frame> frames;
  std::string next;
  QtSurface real{pictures, [this](const QImage& frame) { frames.push_back({next, frame.copy()}); }};
  Game game{GamePlatform{real, sound, input, session, dxTimer, timer1, timer2, settings, files, boxes,
                         random, shell, window}};

  explicit PixelGame(bool caches = true) {
    real.SetCaches(caches);
    real.Initialize();
    dxTimer.enabled = true;
    dxTimer.frameRate = 32;
    game.SinglePlayer = true;
    game.LocalPlayer = 0;
    game.SpawnPoints = {{{0, 0}, {320, 0}, {600, 0}}};
    game.ListBox1 = {{"Ann$£@7", 48210}, {"Bertil Karlsson$£@5", 31995}, {"Cecilia$£@4", 20400},
                     {"Dag$£@3", 9870},   {"Eva$£@3", 7005},               {"(Empty)$£@", 0},
                     {"Fredrik$£@2", -15}, {"Gun$£@1", 600},              {"Hans$£@0", 5},
                     {"Ingrid$£@11", 1}};
    game.TotalScore = 12345;
  }

  void Run(const std::string& name) {
    next = name;
    game.DXTimerTimer();
  }

  void TitleAt(std::int32_t titleFrame) {
    game.TitleFrame = titleFrame;
    Run("title " + std::to_string(titleFrame));
  }

  void SetUpPlay() {
    Game& g = game;
    g.ResetLevelState();
    g.Playing = true;
    g.Player0InGame = true;
    g.Lives = 3;
    g.LevelTime = 47;
    g.LeftSmall = g.LeftLarge = g.LeftFast = 2;
    g.HomeShield = 9;
    constexpr TWallType types[] = {TWallType::wtStone, TWallType::wtWood, TWallType::wtWater,
                                   TWallType::wtBrick, TWallType::wtBridge, TWallType::wtSand};
    for (int i = 0; i < 24; ++i) g.AddWall(static_cast<std::uint8_t>(types[i % 6]), 40 * (i % 16), 160 + 40 * (i / 16));
    TTank& own = g.Tanks[0];
    own = TTank{TTankKind::tkSmall, 200, 400, 40, 40, 4, 3, 5, TAmmoKind::akHard,
                false, true, TDirection::drUp, false, HoverValue, 0};
    TTank& enemy = g.Tanks[2];
    enemy = TTank{TTankKind::tkLarge, 320, 40, 40, 40, 1, 1, 5, TAmmoKind::akNormal,
                  false, true, TDirection::drDown, true, 0, 0};
    g.Mines[1] = TMine{100, 440, 10, 10, true};
    g.PowerUps[0] = TPowerUp{TPowerUpKind::pkSpeed, 500, 300, true, 25, true};
  }

  // The sequence that every test draws: fresh canvas first, so the texts inherit
  // the default font's state until a screen sets it.
  void DrawAllScreens() {
    for (std::int32_t t : {0, 1, 5, 16, 33, 63, 64, 200}) TitleAt(t);
    game.TotalScore = 0;
    TitleAt(7);  // no "Your Score" line
    game.TotalScore = 12345;

    SetUpPlay();
    Run("play");
    Run("play, next frame");
    game.EndLocalGame();
    game.BonesY = 180;  // in view at once, so its bold text shows
    Run("play with bones");
    Run("play with bones, next frame");
    game.BonesX = -4;  // the score text runs off the left and bottom edges
    game.BonesY = 330;
    Run("play with bones at the edges");

    game.Playing = false;
    game.LocalPlayerOut = false;
    game.ResultsShown = true;
    game.ResultsLevel = 4;
    game.LevelName = "The long road";
    game.LevelDifficulty = "Megahard";
    game.TotalSmall = 6;
    game.TotalLarge = 3;
    game.BricksDestroyed = 17;
    game.ShotsFired = 71;
    game.LevelScore = 2190;
    Run("results");

    game.ResultsShown = false;
    game.LevelIntro = true;
    game.IntroY = 320;
    Run("intro");
    Run("intro, next frame");

    game.LevelIntro = false;
    game.Playing = false;
    for (std::int32_t t : {300, 301}) TitleAt(t);  // bold now, from the bones text

    // Texts over a background picture, which is not one colour.
    QImage background(FieldWidth, FieldHeight, QImage::Format_RGB32);
    for (int y = 0; y < FieldHeight; ++y)
      for (int x = 0; x < FieldWidth; ++x) background.setPixel(x, y, qRgb(x % 256, y % 256, (x / 8 + y / 8) % 2 ? 40 : 90));
    pictures.SetPicture(pic::Bakgrund, background, true);
    game.ShowBackground = true;
    TitleAt(302);
  }
};

bool ComicNeueInstalled() {
  return QFontInfo(QFont("Comic Sans MS")).family() == QStringLiteral("Comic Neue");
}

// The frames as this build drew them before the text layouts and the flip were
// cached, on Qt 6 with Comic Neue from fonts-comic-neue. A change of the fonts
// or of Qt's rasteriser changes them too; then the test says which frame moved.
const std::vector<std::pair<std::string, std::uint64_t>> ReferenceChecksums = {
    {"title 0", 0xe7a0b5e46d6ba184ull},
    {"title 1", 0x4380ef33be8ea204ull},
    {"title 5", 0x1aa7c704a6a3fbc4ull},
    {"title 16", 0x6e194beb28efb314ull},
    {"title 33", 0x40c892e7adb7a5e4ull},
    {"title 63", 0x92ce55b049fd0254ull},
    {"title 64", 0xe7a0b5e46d6ba184ull},
    {"title 200", 0xf681ff8dd16a7df4ull},
    {"title 7", 0xc2fefab8a3ef6707ull},
    {"play", 0xee3b0768c667c949ull},
    {"play, next frame", 0xbff974928a84c949ull},
    {"play with bones", 0x8b6cb90971017f68ull},
    {"play with bones, next frame", 0x800e0fe5c0cac64cull},
    {"play with bones at the edges", 0x6a265b01761eed23ull},
    {"results", 0x9c54333f64322b72ull},
    {"intro", 0x5df1d78443b81aa7ull},
    {"intro, next frame", 0xcf1f7838039d1aa7ull},
    {"title 300", 0x525ecc8abbf7c134ull},
    {"title 301", 0xbe4263d2c2e272f4ull},
    {"title 302", 0x937549298eadb807ull},
};

TEST(ScreenPixelsTest, EveryScreenDrawsAsItDidBeforeTheCaches) {
  if (!ComicNeueInstalled()) GTEST_SKIP() << "the reference frames were drawn with Comic Neue";
  PixelGame run;
  run.DrawAllScreens();
  std::vector<std::pair<std::string, std::uint64_t>> drawn;
  for (const Frame& frame : run.frames) drawn.emplace_back(frame.name, PixelChecksum(frame.image));
  EXPECT_EQ(drawn, ReferenceChecksums);
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (i >= ReferenceChecksums.size() || drawn[i] != ReferenceChecksums[i])
      ADD_FAILURE() << "drawn: {\"" << drawn[i].first << "\", 0x" << std::hex << drawn[i].second << "ull},";
}

TEST(ScreenPixelsTest, TheCachedFramesEqualThePlainOnesPixelForPixel) {
  PixelGame cached(true), plain(false);
  cached.DrawAllScreens();
  plain.DrawAllScreens();
  ASSERT_EQ(cached.frames.size(), plain.frames.size());
  for (std::size_t i = 0; i < cached.frames.size(); ++i)
    EXPECT_EQ(cached.frames[i].image, plain.frames[i].image) << cached.frames[i].name;
}

TEST(ScreenPixelsTest, TitleFramesShowTheBannerWaveMoving) {
  PixelGame run;
  for (std::int32_t t : {0, 1, 16, 64}) run.TitleAt(t);
  ASSERT_EQ(run.frames.size(), 4u);
  EXPECT_NE(run.frames[0].image, run.frames[1].image);
  EXPECT_NE(run.frames[1].image, run.frames[2].image);
  // A full wave is 64 title frames.
  EXPECT_EQ(run.frames[0].image, run.frames[3].image);
}

}  // namespace
}  // namespace fortwar
