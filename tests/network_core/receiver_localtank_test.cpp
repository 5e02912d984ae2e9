// Messages that reach this machine's own tank and game: its kill reported by
// the host, the fall of the home base, and the moves of the other tank.
#include <gtest/gtest.h>

#include "game/core/assets.h"
#include "game/core/isoundbank.h"
#include "tests/network_core/netgame.h"
#include "tests/play/tankfields.h"

namespace fortwar::testing {
namespace {

struct OwnKill : NetGame {
  OwnKill() {
    TTank& own = game.Tanks[1];
    own.Alive = true;
    own.Kind = TTankKind::tkSmall;
    own.X = 120;
    own.Y = 200;
    own.Width = own.Height = 40;
    own.Armour = 4;
    own.Speed = 3;
    own.Hover = 7;
    own.MinesLaid = 2;
    game.LevelScore = 150;
    game.TotalScore = 1000;
  }
};

TEST(TankDestroyedMessage, OwnTankWithTwoLivesComesBackFresh) {
  OwnKill t;
  Game& g = t.game;
  g.Lives = 2;
  t.Receive(gmTankDestroyed, "1;5;");
  EXPECT_EQ(g.Lives, 1);
  ExpectTank(g.Tanks[1], {.Kind = TTankKind::tkSmall, .X = 400, .Y = 440, .Width = 40, .Height = 40,
                          .Armour = 1, .Speed = 2, .BulletSpeed = 5, .Ammo = TAmmoKind::akNormal,
                          .BulletFlying = false, .Alive = true, .Direction = TDirection::drUp,
                          .CarriesPowerUp = false, .Hover = 0, .MinesLaid = 2});
  EXPECT_EQ(t.Sent(), std::vector<std::string>{"3:1;400;440;1;1;2;0;0;0;5;"});
  EXPECT_FALSE(g.LocalPlayerOut);
  EXPECT_EQ(g.TotalScore, 1000);
  ASSERT_GE(t.sound.calls.size(), 3u);
  // the blast is panned where the tank died
  EXPECT_EQ(t.sound.calls[0], (SoundCall{"SetPan", snd::Litensprangs, SoundPan(120, 40)}));
  EXPECT_EQ(t.sound.calls[1], (SoundCall{"SetVolume", snd::Litensprangs, 0}));
  EXPECT_EQ(t.sound.calls[2], (SoundCall{"Play", snd::Litensprangs, 0}));
}

TEST(TankDestroyedMessage, OwnTankWithOneLifeLeavesThePlayerOut) {
  for (bool hostStillIn : {true, false}) {
    OwnKill t;
    Game& g = t.game;
    g.Lives = 1;
    g.Player0InGame = hostStillIn;
    t.Receive(gmTankDestroyed, "1;0;");
    EXPECT_EQ(g.Lives, 0);
    EXPECT_FALSE(g.Tanks[1].Alive);
    EXPECT_EQ(t.Sent(), std::vector<std::string>{"20:1;"});
    EXPECT_FALSE(g.Player1InGame);
    EXPECT_EQ(g.TotalScore, 1150);
    EXPECT_TRUE(g.LocalPlayerOut);
    EXPECT_EQ(g.BonesY, 500);  // the bones overlay has started
    EXPECT_EQ(g.GameOver, !hostStillIn);
    EXPECT_EQ(g.Playing, hostStillIn);
  }
}

TEST(TankDestroyedMessage, AKillAfterTheLastLifeDoesNotBringTheTankBack) {
  OwnKill t;
  Game& g = t.game;
  g.Lives = 0;
  t.Receive(gmTankDestroyed, "1;0;");
  EXPECT_FALSE(g.Tanks[1].Alive);
  EXPECT_TRUE(g.LocalPlayerOut);
  EXPECT_EQ(t.Sent(), std::vector<std::string>{"20:1;"});
}

TEST(TankDestroyedMessage, APlayerAlreadyOutLosesNothingMore) {
  OwnKill t;
  Game& g = t.game;
  // Out after a death on its own mine, which the host never learnt of.
  g.Lives = 0;
  g.LocalPlayerOut = true;
  g.Player1InGame = false;
  g.TotalScore = 1150;
  g.BonesX = 17;
  t.Receive(gmTankDestroyed, "1;0;");
  EXPECT_FALSE(g.Tanks[1].Alive);
  EXPECT_EQ(g.Lives, 0);
  EXPECT_EQ(g.TotalScore, 1150);  // the level score is not counted twice
  EXPECT_EQ(g.BonesX, 17);
  EXPECT_TRUE(t.Sent().empty());
}

TEST(HomeDestroyedMessage, EndsTheLocalGame) {
  NetGame t;
  Game& g = t.game;
  g.Tanks[1].Alive = true;
  g.LevelScore = 30;
  g.TotalScore = 70;
  g.HomeShield = 0;
  t.Receive(gmHomeDestroyed, "0;");
  EXPECT_TRUE(g.LocalPlayerOut);
  EXPECT_FALSE(g.Tanks[1].Alive);
  EXPECT_EQ(g.TotalScore, 100);
  EXPECT_FALSE(t.timer2.enabled);
}

TEST(TankMoveMessage, MovesTheSendersTankWithTheFullMover) {
  NetGame t;  // joining machine: the host's tank is 0
  Game& g = t.game;
  TTank& tank = g.Tanks[0];
  tank.Alive = true;
  tank.X = 200;
  tank.Y = 200;
  tank.Width = tank.Height = 40;
  tank.Speed = 2;
  tank.Direction = TDirection::drUp;
  t.Receive(gmTankMove, "0;0;");
  EXPECT_EQ(tank.Direction, TDirection::drLeft);
  EXPECT_EQ(tank.X, 198);
  EXPECT_EQ(tank.Y, 200);
  for (const char* text : {"0;4;", "0;-1;", "0;x;"}) {
    t.Receive(gmTankMove, text);
    EXPECT_EQ(tank.X, 198) << text;
    EXPECT_EQ(tank.Direction, TDirection::drLeft) << text;
  }
}

}  // namespace
}  // namespace fortwar::testing
