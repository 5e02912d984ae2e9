// The play screen on the recording surface: the layers, the picture of every
// object, the HUD, the end of the local game and the bones overlay.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/play/combatfixture.h"

namespace fortwar::testing {
namespace {

using enum TDirection;
using enum TAmmoKind;
using enum TTankKind;
using enum TWallType;
using enum TPowerUpKind;

using Calls = std::vector<std::string>;

// ---- The whole frame

TEST(PlayFrame, DrawsTheLayersInOrderAroundTheSimulation) {
  CombatGame t;
  t.dxTimer.frameRate = 31;
  t.g.LevelTime = 42;
  t.g.LeftSmall = 2;
  t.AddWall(wtStone, 0, 0);
  t.AddWall(wtWater, 40, 0);
  t.AddWall(wtWood, 80, 0);
  t.AddWall(wtBridge, 120, 0);
  t.AddWall(wtBrick, 160, 0);
  t.AddWall(wtSand, 200, 0);
  t.g.Walls[static_cast<std::size_t>(t.AddWall(wtStone, 240, 0))].HitPoints = 3;
  t.g.Walls[static_cast<std::size_t>(t.AddWall(wtWater, 0, 200))].Active = false;
  TTank& local = t.PlaceTank(0, tkSmall, 200, 440);
  local.Speed = 3;
  local.Armour = 4;
  local.Hover = HoverValue;
  t.PlaceTank(3, tkLarge, 400, 100, drDown).CarriesPowerUp = true;
  t.PlaceBullet(5, 500, 300, drLeft, 5);
  t.g.Mines[1] = TMine{50, 400, 10, 10, true};
  t.PlacePowerUp(2, pkSpeed, 500, 200);
  t.random.script = {0, 0};  // the enemy neither turns nor fires

  t.g.PlayFrame();

  const Calls expected = {
      // Ground layer and home base.
      "Draw 2 40 0", "Draw 52 120 0", "Draw 59 200 0", "Draw 24 280 420",
      // The moving objects as the simulation left them.
      "Draw 20 495 300", "Draw 68 50 400",
      "Draw 6 200 440", "Draw 38 200 440", "Draw 34 200 440", "Draw 61 200 440",
      "Draw 11 400 101", "Draw 49 400 101",
      // Top layer, power-ups, HUD.
      "Draw 0 0 0", "Draw 1 80 0", "Draw 3 160 0", "Draw 65 240 0",
      "Draw 27 500 200",
      "Draw 54 10 460", "Draw 54 600 10",
      "Acquire",
      "TextOut 570 456 FPS: 31", "TextOut 0 0 TIME: 42", "TextOut 30 456 3", "TextOut 620 6 2",
      "TextOut 15 442 4",
      "Release",
  };
  EXPECT_EQ(t.surface.calls, expected);
  EXPECT_EQ(t.g.LastFrameRate, 31);
}

TEST(PlayFrame, AnEmptyWallTableDrawsOnlyTheHomeBaseTheObjectsAndTheHud) {
  CombatGame t;
  t.PlaceTank(0, tkSmall, 200, 440);
  t.g.PlayFrame();
  EXPECT_EQ(t.Draws(), (Calls{"Draw 24 280 420", "Draw 6 200 440", "Draw 54 10 460", "Draw 54 600 10"}));
}

TEST(PlayFrame, OnTheJoiningMachineBulletsOnlyFly) {
  CombatGame t;
  t.PlayAs(false, false, 1);
  t.AddWall(wtBrick, 200, 200);
  TTank& enemy = t.PlaceTank(4, tkBauta, 400, 100, drDown);
  t.PlaceBullet(0, 185, 205, drRight, 10);   // into the brick
  t.PlaceBullet(3, 415, 145, drUp, 10);      // into an enemy
  t.PlaceBullet(5, 315, 405, drDown, 10);    // onto the home base

  t.g.PlayFrame();

  EXPECT_EQ(t.g.Bullets[0].X, 195);
  EXPECT_EQ(t.g.Bullets[3].Y, 135);
  EXPECT_EQ(t.g.Bullets[5].Y, 415);
  for (const int b : {0, 3, 5}) EXPECT_TRUE(t.g.Bullets[static_cast<std::size_t>(b)].Active) << b;
  EXPECT_TRUE(t.g.Walls[0].Active);
  EXPECT_EQ(enemy.Armour, 4);
  EXPECT_FALSE(t.g.LocalPlayerOut);
  EXPECT_TRUE(t.random.ranges.empty()) << "no enemy step";
}

TEST(PlayFrame, ADestroyedBridgeIsDrawnAsWaterFromTheNextFrame) {
  CombatGame t;
  t.AddWall(wtBridge, 200, 200);
  t.g.Walls[0].HitPoints = 1;
  t.PlaceBullet(0, 185, 215, drRight, 10);
  t.g.PlayFrame();
  EXPECT_EQ(t.Draws().front(), "Draw 52 200 200") << "the ground is drawn before the pass";
  t.Forget();
  t.g.PlayFrame();
  EXPECT_EQ(t.Draws().front(), "Draw 2 200 200");
}

// ---- Pictures by kind, direction, hit points and ammunition

TEST(PlayScreen, TankBodiesByKindAndDirection) {
  struct Case {
    TTankKind kind;
    int pictures[4];  // left, right, up, down
  };
  const Case cases[] = {
      {tkLarge, {8, 9, 10, 11}}, {tkSmall, {4, 5, 6, 7}}, {tkFast, {16, 17, 18, 19}},
      {tkBauta, {12, 13, 14, 15}}, {tkSmart, {55, 57, 56, 58}},
  };
  for (const Case& c : cases) {
    for (int d = 0; d < 4; ++d) {
      CombatGame t;
      t.PlaceTank(7, c.kind, 100, 60, static_cast<TDirection>(d));
      t.g.DrawMovingObjects();
      EXPECT_EQ(t.Draws(), Calls{"Draw " + std::to_string(c.pictures[d]) + " 100 60"})
          << static_cast<int>(c.kind) << " facing " << d;
    }
  }
}

TEST(PlayScreen, AnUnknownKindOrDirectionDrawsNoBodyButStillThePowerUpMark) {
  for (const auto& [kind, direction] : {std::pair{static_cast<TTankKind>(5), drUp},
                                        std::pair{tkSmall, static_cast<TDirection>(4)},
                                        std::pair{tkLarge, static_cast<TDirection>(255)}}) {
    CombatGame t;
    TTank& tank = t.PlaceTank(4, tkSmall, 100, 60, direction);
    tank.Kind = kind;
    tank.Speed = 3;
    tank.Armour = 4;
    tank.Hover = HoverValue;
    tank.CarriesPowerUp = true;
    t.g.DrawMovingObjects();
    EXPECT_EQ(t.Draws(), Calls{"Draw 49 100 60"});
  }
}

TEST(PlayScreen, ASmallTanksOverlaysSpeedFirstThenArmourThenHover) {
  struct Case {
    const char* what;
    TTankKind kind;
    int speed, armour, hover;
    TDirection direction;
    Calls draws;
  };
  const Case cases[] = {
      {"all three, left", tkSmall, 3, 4, 7, drLeft,
       {"Draw 4 9 9", "Draw 36 9 9", "Draw 32 9 9", "Draw 60 9 9"}},
      {"all three, right", tkSmall, 3, 4, 7, drRight,
       {"Draw 5 9 9", "Draw 37 9 9", "Draw 33 9 9", "Draw 62 9 9"}},
      {"all three, up", tkSmall, 3, 4, 7, drUp,
       {"Draw 6 9 9", "Draw 38 9 9", "Draw 34 9 9", "Draw 61 9 9"}},
      {"all three, down", tkSmall, 3, 4, 7, drDown,
       {"Draw 7 9 9", "Draw 39 9 9", "Draw 35 9 9", "Draw 63 9 9"}},
      {"plain small tank", tkSmall, 2, 1, 0, drUp, {"Draw 6 9 9"}},
      {"armour 2 only", tkSmall, 2, 2, 0, drUp, {"Draw 6 9 9", "Draw 34 9 9"}},
      {"hover byte other than 7", tkSmall, 2, 1, 1, drUp, {"Draw 6 9 9"}},
      {"a fast tank wears none", tkFast, 3, 4, 7, drUp, {"Draw 18 9 9"}},
      {"a smart tank wears none", tkSmart, 3, 4, 7, drUp, {"Draw 56 9 9"}},
  };
  for (const Case& c : cases) {
    CombatGame t;
    TTank& tank = t.PlaceTank(5, c.kind, 9, 9, c.direction);
    tank.Speed = c.speed;
    tank.Armour = c.armour;
    tank.Hover = static_cast<std::uint8_t>(c.hover);
    t.g.DrawMovingObjects();
    EXPECT_EQ(t.Draws(), c.draws) << c.what;
  }
}

TEST(PlayScreen, TanksAreDrawnInSlotOrderEachWhole) {
  CombatGame t;
  t.PlaceTank(9, tkLarge, 1, 1).CarriesPowerUp = true;
  t.PlaceTank(0, tkSmall, 2, 2).Armour = 2;
  t.g.Tanks[3].Alive = false;
  t.g.DrawMovingObjects();
  EXPECT_EQ(t.Draws(), (Calls{"Draw 6 2 2", "Draw 34 2 2", "Draw 10 1 1", "Draw 49 1 1"}));
}

TEST(PlayScreen, BulletPicturesFollowTheOwnersCurrentAmmunition) {
  struct Case {
    const char* what;
    int owner;
    TAmmoKind ownerAmmo, bulletAmmo;
    int base;  // picture for drLeft; + direction
  };
  const Case cases[] = {
      {"player, normal", 0, akNormal, akHard, 20},
      {"player, fire", 1, akFire, akFast, 20},
      {"player, hard", 0, akHard, akNormal, 40},
      {"player, fast", 1, akFast, akNormal, 44},
      {"enemy with fast ammunition", 4, akFast, akFast, 20},
      {"enemy with hard ammunition", 11, akHard, akHard, 20},
  };
  for (const Case& c : cases) {
    for (int d = 0; d < 4; ++d) {
      CombatGame t;
      t.PlaceBullet(c.owner, 30, 70, static_cast<TDirection>(d), 5, c.bulletAmmo);
      t.g.Tanks[static_cast<std::size_t>(c.owner)].Ammo = c.ownerAmmo;
      t.g.DrawMovingObjects();
      EXPECT_EQ(t.Draws(), Calls{"Draw " + std::to_string(c.base + d) + " 30 70"}) << c.what << " " << d;
    }
  }
}

TEST(PlayScreen, BulletsInSlotOrderAndNoneForAnUnknownDirection) {
  CombatGame t;
  t.PlaceBullet(8, 80, 80, drUp);
  t.PlaceBullet(2, 20, 20, drDown);
  t.PlaceBullet(5, 50, 50, static_cast<TDirection>(4));
  t.PlaceBullet(6, 60, 60, drLeft).Active = false;
  t.g.DrawMovingObjects();
  EXPECT_EQ(t.Draws(), (Calls{"Draw 23 20 20", "Draw 22 80 80"}));
}

TEST(PlayScreen, MinesOneToThreeInOrder) {
  CombatGame t;
  t.g.Mines[3] = TMine{30, 3, 10, 10, true};
  t.g.Mines[1] = TMine{10, 1, 10, 10, true};
  t.g.Mines[2] = TMine{20, 2, 10, 10, false};
  t.g.DrawMovingObjects();
  EXPECT_EQ(t.Draws(), (Calls{"Draw 68 10 1", "Draw 68 30 3"}));
}

TEST(PlayScreen, WallsInTheirLayerByTypeAndHitPoints) {
  struct Case {
    const char* what;
    TWallType type;
    int hitPoints;
    Calls ground, top;
  };
  const Case cases[] = {
      {"stone 4", wtStone, 4, {}, {"Draw 0 40 80"}},
      {"stone 3", wtStone, 3, {}, {"Draw 65 40 80"}},
      {"stone 2", wtStone, 2, {}, {"Draw 66 40 80"}},
      {"stone 1", wtStone, 1, {}, {"Draw 67 40 80"}},
      {"stone 0", wtStone, 0, {}, {}},
      {"stone 5", wtStone, 5, {}, {}},
      {"wood", wtWood, 0, {}, {"Draw 1 40 80"}},
      {"brick", wtBrick, 1, {}, {"Draw 3 40 80"}},
      {"water", wtWater, 0, {"Draw 2 40 80"}, {}},
      {"bridge", wtBridge, 8, {"Draw 52 40 80"}, {}},
      {"sand", wtSand, 0, {"Draw 59 40 80"}, {}},
      {"inert type byte", static_cast<TWallType>(6), 0, {}, {}},
  };
  for (const Case& c : cases) {
    CombatGame t;
    const int w = t.AddWall(c.type, 40, 80);
    t.g.Walls[static_cast<std::size_t>(w)].HitPoints = c.hitPoints;
    t.g.DrawGroundLayer();
    Calls ground = t.Draws();
    ground.pop_back();  // the home base
    EXPECT_EQ(ground, c.ground) << c.what;
    t.Forget();
    t.g.DrawTopLayer();
    EXPECT_EQ(t.Draws(), c.top) << c.what;
  }
}

TEST(PlayScreen, TheHomeBaseShowsItsShieldWhileItLasts) {
  for (const auto& [shield, picture] : {std::pair{0, 24}, std::pair{1, 48}, std::pair{-1, 24}}) {
    CombatGame t;
    t.g.HomeShield = shield;
    t.g.DrawGroundLayer();
    EXPECT_EQ(t.Draws(), Calls{"Draw " + std::to_string(picture) + " 280 420"}) << shield;
  }
}

TEST(PlayScreen, PowerUpPicturesByKindWhileActiveAndVisible) {
  struct Case {
    int kind;
    Calls draws;
  };
  const Case cases[] = {
      {1, {"Draw 27 5 6"}}, {2, {"Draw 26 5 6"}}, {3, {"Draw 29 5 6"}}, {4, {"Draw 30 5 6"}},
      {5, {"Draw 28 5 6"}}, {6, {"Draw 50 5 6"}}, {7, {"Draw 64 5 6"}}, {8, {"Draw 31 5 6"}},
      {0, {}},              {9, {}},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.PlacePowerUp(3, static_cast<TPowerUpKind>(c.kind), 5, 6);
    t.g.DrawPowerUps();
    EXPECT_EQ(t.Draws(), c.draws) << c.kind;
  }
  CombatGame t;
  t.PlacePowerUp(0, pkArmour, 1, 1).Visible = false;
  t.PlacePowerUp(1, pkArmour, 2, 2).Active = false;
  t.PlacePowerUp(5, pkHover, 3, 3);
  t.PlacePowerUp(4, pkSpeed, 4, 4);
  t.g.DrawPowerUps();
  EXPECT_EQ(t.Draws(), (Calls{"Draw 27 4 4", "Draw 64 3 3"}));
}

// ---- The HUD

struct HudText {
  int x, y;
  std::string text;
  TColor color;
  int size;
  friend bool operator==(const HudText&, const HudText&) = default;
};

void PrintTo(const HudText& h, std::ostream* os) {
  *os << "(" << h.x << ", " << h.y << ") \"" << h.text << "\" rgb(" << int{h.color.R} << ","
      << int{h.color.G} << "," << int{h.color.B} << ") size " << h.size;
}

std::vector<HudText> HudTexts(const FakeSurface& s) {
  std::vector<HudText> texts;
  for (const auto& t : s.texts) texts.push_back({t.x, t.y, t.text, t.color, t.size});
  return texts;
}

TEST(Hud, TextsWithTheirPlacesColoursAndSizes) {
  struct Case {
    const char* what;
    int armour, lives, levelTime, fps;
    std::vector<HudText> texts;
  };
  const Case cases[] = {
      {"armour 1 shows no number", 1, 3, 7, 32,
       {{570, 456, "FPS: 32", clWhite, 12}, {0, 0, "TIME: 7", clWhite, 12},
        {30, 456, "3", clWhite, 12}, {620, 6, "10", clWhite, 12}}},
      {"armour 2 shows it in aqua 10", 2, 1, 0, 0,
       {{570, 456, "FPS: 0", clWhite, 12}, {0, 0, "TIME: 0", clWhite, 12},
        {30, 456, "1", clWhite, 12}, {620, 6, "10", clWhite, 12}, {15, 442, "2", clAqua, 10}}},
      {"negative numbers", 0, -1, -5, 25,
       {{570, 456, "FPS: 25", clWhite, 12}, {0, 0, "TIME: -5", clWhite, 12},
        {30, 456, "-1", clWhite, 12}, {620, 6, "10", clWhite, 12}}},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.dxTimer.frameRate = c.fps;
    t.g.LevelTime = c.levelTime;
    t.g.Lives = c.lives;
    t.g.LeftSmall = 1;
    t.g.LeftFast = 2;
    t.g.LeftLarge = 3;
    t.g.LeftBauta = 4;
    t.g.LeftSmart = 50;  // smart tanks to come are not counted
    t.g.Tanks[0].Armour = c.armour;
    t.surface.fontColor = clRed;

    t.g.DrawHud();

    EXPECT_EQ(HudTexts(t.surface), c.texts) << c.what;
    EXPECT_TRUE(t.surface.brushClear) << c.what;
    EXPECT_FALSE(t.surface.canvasAcquired) << "released: " << c.what;
    EXPECT_EQ(t.Draws(), (Calls{"Draw 54 10 460", "Draw 54 600 10"})) << c.what;
  }
}

TEST(Hud, TheEnemyCountWrapsThroughThirtyTwoBits) {
  CombatGame t;
  t.g.LeftSmall = 2147483647;
  t.g.LeftBauta = 2;
  t.g.DrawHud();
  ASSERT_GE(t.surface.texts.size(), 4u);
  EXPECT_EQ(t.surface.texts[3].text, "-2147483647");
}

TEST(Hud, TheArmourNumberIsTheLocalPlayersOnTheJoiningMachine) {
  CombatGame t;
  t.g.LocalPlayer = 1;
  t.g.Tanks[0].Armour = 7;
  t.g.Tanks[1].Armour = 5;
  t.g.DrawHud();
  ASSERT_FALSE(t.surface.texts.empty());
  EXPECT_EQ(HudTexts(t.surface).back(), (HudText{15, 442, "5", clAqua, 10}));
}

TEST(Hud, NameAndStyleAreLeftAsTheLastTextLeftThem) {
  CombatGame t;
  t.surface.fontName = "Arial";
  t.surface.fontStyle = fsBold | fsUnderline;
  t.g.DrawHud();
  EXPECT_EQ(t.surface.fontName, "Arial");
  for (const auto& text : t.surface.texts) EXPECT_EQ(text.style, fsBold | fsUnderline) << text.text;
}

// ---- The end of the local game

TEST(EndLocalGame, EndsTheLocalGameAndStartsTheBones) {
  CombatGame t;
  t.PlaceTank(0, tkSmall, 200, 440);
  t.g.HomeShield = 12;
  t.g.SavedTanks[0].Speed = 3;
  t.g.SavedTanks[1].Speed = 4;
  t.g.LevelScore = 70;
  t.g.TotalScore = 1000;
  t.random.script = {2, 4};

  t.g.EndLocalGame();

  EXPECT_TRUE(t.g.LocalPlayerOut);
  EXPECT_FALSE(t.g.Tanks[0].Alive);
  EXPECT_EQ(t.g.HomeShield, 0);
  EXPECT_EQ(t.g.SavedTanks[0].Speed, 0);
  EXPECT_EQ(t.g.SavedTanks[1].Speed, 0);
  EXPECT_EQ(t.g.TotalScore, 1070);
  EXPECT_FALSE(t.timer2.enabled);
  EXPECT_TRUE(t.g.Playing);
  EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{5, 5}));
  EXPECT_EQ(t.g.BonesDX, 3);
  EXPECT_EQ(t.g.BonesDY, 5);
  // W / 2 - Wb / 2 with the recording surface's 40-pixel pictures.
  EXPECT_EQ(t.g.BonesX, 300);
  EXPECT_EQ(t.g.BonesY, 500);
  EXPECT_NE(std::find(t.sound.calls.begin(), t.sound.calls.end(), SoundCall{"Stop", snd::Liten, 0}),
            t.sound.calls.end());
  EXPECT_EQ(Played(t.sound), (std::vector<PlayedSound>{{snd::Litensprangs, std::nullopt, 0}}));
}

TEST(EndLocalGame, TheTotalScoreWrapsThroughThirtyTwoBits) {
  CombatGame t;
  t.g.TotalScore = 2147483647;
  t.g.LevelScore = 2;
  t.g.EndLocalGame();
  EXPECT_EQ(t.g.TotalScore, -2147483647);
}

TEST(EndLocalGame, ASecondCallChangesNothing) {
  CombatGame t;
  t.g.EndLocalGame();
  t.Forget();
  t.g.LevelScore = 70;
  t.g.TotalScore = 1000;
  t.g.HomeShield = 12;
  t.g.SavedTanks[0].Speed = 3;
  t.timer2.enabled = true;
  t.PlaceTank(0, tkSmall, 200, 440);
  t.g.BonesX = 17;
  t.g.BonesY = 18;

  t.g.EndLocalGame();

  EXPECT_TRUE(t.sound.calls.empty());
  EXPECT_TRUE(t.random.ranges.empty());
  EXPECT_EQ(t.g.TotalScore, 1000);
  EXPECT_EQ(t.g.HomeShield, 12);
  EXPECT_EQ(t.g.SavedTanks[0].Speed, 3);
  EXPECT_TRUE(t.timer2.enabled);
  EXPECT_TRUE(t.g.Tanks[0].Alive);
  EXPECT_EQ(t.g.BonesX, 17);
  EXPECT_EQ(t.g.BonesY, 18);
}

TEST(StartBonesOverlay, TwoDrawsThenTheCentredStartBelowTheField) {
  CombatGame t;
  t.surface.width = 641;  // 320.5 - 20 = 300.5 goes to the even 300
  t.random.script = {0, 4};
  t.g.StartBonesOverlay();
  EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{5, 5}));
  EXPECT_EQ(t.g.BonesDX, 1);
  EXPECT_EQ(t.g.BonesDY, 5);
  EXPECT_EQ(t.g.BonesX, 300);
  EXPECT_EQ(t.g.BonesY, 500);
}

// ---- The bones overlay

struct BonesCase {
  const char* what;
  int x, y, dx, dy;
  std::deque<std::int32_t> script;
  int xAfter, yAfter, dxAfter, dyAfter;
  int draws;
};

TEST(DrawBonesOverlay, MovesThenTurnsAtTheEdgesWithNewRandomSpeeds) {
  // The recording surface: W - Wb = 600, H - Hb = 440, so the bottom turn is at Y > 390.
  const BonesCase cases[] = {
      {"inside", 100, 100, 2, -3, {}, 102, 97, 2, -3, 0},
      {"past the left edge", 2, 100, -5, 3, {1}, -3, 103, 2, 3, 1},
      {"left edge reached, not past", 5, 100, -5, 3, {}, 0, 103, -5, 3, 0},
      {"past the right edge", 598, 100, 3, 3, {4}, 601, 103, -5, 3, 1},
      {"at the right edge", 597, 100, 3, 3, {}, 600, 103, 3, 3, 0},
      {"past the top", 100, 1, 2, -3, {0}, 102, -2, 2, 1, 1},
      {"the score's room at the bottom", 100, 389, 2, 2, {2}, 102, 391, 2, -3, 1},
      {"just clear of the bottom", 100, 389, 2, 1, {}, 102, 390, 2, 1, 0},
      {"a corner: X drawn before Y", 598, 1, 3, -2, {0, 3}, 601, -1, -1, 4, 2},
  };
  for (const BonesCase& c : cases) {
    CombatGame t;
    t.g.BonesX = c.x;
    t.g.BonesY = c.y;
    t.g.BonesDX = c.dx;
    t.g.BonesDY = c.dy;
    t.random.script = c.script;

    t.g.DrawBonesOverlay();

    EXPECT_EQ(t.g.BonesX, c.xAfter) << c.what;
    EXPECT_EQ(t.g.BonesY, c.yAfter) << c.what;
    EXPECT_EQ(t.g.BonesDX, c.dxAfter) << c.what;
    EXPECT_EQ(t.g.BonesDY, c.dyAfter) << c.what;
    EXPECT_EQ(t.random.ranges, std::vector<std::int32_t>(static_cast<std::size_t>(c.draws), 5)) << c.what;
    EXPECT_EQ(t.Draws(), Calls{"Draw 25 " + std::to_string(c.xAfter) + " " + std::to_string(c.yAfter)})
        << c.what;
  }
}

TEST(DrawBonesOverlay, TheScoreIsCentredUnderThePictureInLimeBold20) {
  struct Case {
    int bonesX, charWidth, totalScore;
    int textX;
  };
  const Case cases[] = {
      // "Your score: 1234" is 16 characters: 20 + 100 - 80.
      {100, 10, 1234, 40},
      // "Your score: 7" at 5 pixels a character: 20 + 100 - 32.5 = 87.5 goes to 88,
      // and 88.5 goes to 88 too.
      {100, 5, 7, 88},
      {101, 5, 7, 88},
      {100, 10, -3, 50},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.surface.textCharWidth = c.charWidth;
    t.surface.fontName = "Arial";
    t.g.TotalScore = c.totalScore;
    t.g.BonesX = c.bonesX - 1;
    t.g.BonesDX = 1;
    t.g.BonesY = 199;
    t.g.BonesDY = 1;

    t.g.DrawBonesOverlay();

    ASSERT_EQ(t.surface.texts.size(), 1u);
    const auto& text = t.surface.texts[0];
    EXPECT_EQ(text.text, "Your score: " + std::to_string(c.totalScore));
    EXPECT_EQ(text.x, c.textX) << c.bonesX << " " << c.charWidth;
    EXPECT_EQ(text.y, 240) << "the top at BonesY + Hb";
    EXPECT_EQ(text.color, clLime);
    EXPECT_EQ(text.size, 20);
    EXPECT_EQ(text.style, fsBold);
    EXPECT_EQ(t.surface.fontName, "Comic Sans MS");
    EXPECT_TRUE(t.surface.brushClear);
    EXPECT_EQ(t.surface.calls, (Calls{"Draw 25 " + std::to_string(c.bonesX) + " 200", "Acquire",
                                      "TextOut " + std::to_string(c.textX) + " 240 " + text.text, "Release"}));
  }
}

TEST(PlayFrame, OnceTheLocalPlayerIsOutTheBonesRiseAndLeaveTheHudBold) {
  CombatGame t;
  t.PlaceTank(0, tkSmall, 200, 440);
  t.g.LevelScore = 5;
  t.random.script = {2, 3, 1};  // the start's two draws, then the first frame's upward speed
  t.g.EndLocalGame();
  t.Forget();

  t.g.PlayFrame();

  EXPECT_EQ(t.g.BonesX, 303);
  EXPECT_EQ(t.g.BonesY, 504) << "fully below the field on the first frame";
  EXPECT_EQ(t.g.BonesDY, -2);
  ASSERT_FALSE(t.surface.calls.empty());
  const auto bones = std::find(t.surface.calls.begin(), t.surface.calls.end(), "Draw 25 303 504");
  const auto hudRelease = std::find(t.surface.calls.begin(), t.surface.calls.end(), "Release");
  EXPECT_LT(hudRelease, bones) << "the overlay comes after the HUD";
  ASSERT_EQ(t.surface.texts.size(), 5u);  // four HUD texts and the score
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(t.surface.texts[i].style, fsNone) << i;
  EXPECT_EQ(t.surface.texts[4].text, "Your score: 5");

  t.Forget();
  t.g.PlayFrame();

  ASSERT_EQ(t.surface.texts.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t.surface.texts[i].style, fsBold) << t.surface.texts[i].text;
    EXPECT_EQ(t.surface.texts[i].color, clWhite);
    EXPECT_EQ(t.surface.texts[i].size, 12);
  }
  EXPECT_EQ(t.surface.fontName, "Comic Sans MS");
  EXPECT_EQ(t.g.BonesY, 502);
}

}  // namespace
}  // namespace fortwar::testing
