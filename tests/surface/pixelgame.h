#pragma once
// A game on fakes that draws on the real surface and keeps a copy of every
// flipped frame, and the sequence of screens the pixel tests draw with it.
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/app/window/qtsurface.h"
#include "tests/support/fakeplatform.h"

namespace fortwar::testing {

struct Frame {
  std::string name;
  QImage image;
};

// A game on fakes that draws on a real surface and keeps every flipped frame.
struct PixelGame : FakePlatform {
  PictureList pictures;
  std::vector<Frame> frames;
  std::string next;
  // Also given every flipped frame, with where it can differ from the one before.
  std::function<void(const QImage&, const QRegion&)> onFlip;
  QtSurface real{pictures, [this](const QImage& frame, const QRegion& changed) {
                   frames.push_back({next, frame.copy()});
                   if (onFlip) onFlip(frame, changed);
                 }};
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

}  // namespace fortwar::testing
