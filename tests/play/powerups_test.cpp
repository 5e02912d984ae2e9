// Power-ups: the drop, the pickup with each kind's effect, and the countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "tests/play/combatfixture.h"

namespace fortwar::testing {
namespace {

using enum TDirection;
using enum TAmmoKind;
using enum TTankKind;
using enum TPowerUpKind;

// ---- SpawnPowerUp

TEST(SpawnPowerUp, FillsTheFirstFreeSlotFromThreeDrawsAndTellsOnlyFromTheHost) {
  for (const bool host : {false, true}) {
    CombatGame t;
    if (host) t.Host();
    t.PlacePowerUp(0, pkArmour, 1, 1);
    t.PlacePowerUp(1, pkArmour, 1, 1);
    TPowerUp& slot = t.g.PowerUps[2];
    slot.TimeLeft = 3;
    slot.Visible = false;
    t.random.script = {6, 579, 299};

    t.g.SpawnPowerUp();

    EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{7, 580, 300})) << host;
    EXPECT_TRUE(slot.Active);
    EXPECT_EQ(slot.Kind, pkHover) << "the highest kind that drops";
    EXPECT_EQ(slot.X, 579);
    EXPECT_EQ(slot.Y, 299);
    EXPECT_EQ(slot.TimeLeft, 30);
    EXPECT_TRUE(slot.Visible);
    EXPECT_EQ(t.Sent(), host ? std::vector<std::string>{"5:2;7;579;299;"} : std::vector<std::string>{});
  }
}

TEST(SpawnPowerUp, TheLowestDrawGivesSpeedNeverFireAmmunition) {
  CombatGame t;
  t.random.script = {0, 0, 0};
  t.g.SpawnPowerUp();
  EXPECT_EQ(t.g.PowerUps[0].Kind, pkSpeed);
}

TEST(SpawnPowerUp, ASeventhCarrierDropsNothing) {
  CombatGame t;
  t.Host();
  t.g.EnemiesStarted = true;
  for (int k = 0; k < PowerUpCount; ++k) t.PlacePowerUp(k, pkArmour, 10 * k, 0);
  TTank& carrier = t.PlaceTank(2, tkSmall, 100, 100);
  carrier.CarriesPowerUp = true;
  t.PlaceTank(3, tkSmall, 500, 100);
  t.PlaceBullet(0, 115, 145, drUp, 10);

  t.g.BulletPass();

  ASSERT_FALSE(carrier.Alive);
  EXPECT_EQ(t.random.ranges, (std::vector<std::int32_t>{3})) << "no power-up draws";
  for (const std::string& m : t.Sent()) EXPECT_NE(m.rfind("5:", 0), 0u) << m;
  for (int k = 0; k < PowerUpCount; ++k) EXPECT_EQ(t.g.PowerUps[static_cast<std::size_t>(k)].X, 10 * k);
}

// ---- The pickup

// The local tank at (100, 300) facing up with speed 2; a power-up at (100, 250)
// lies under its next step.
struct PickupGame : CombatGame {
  TTank& tank;
  PickupGame() : tank(PlaceTank(0, tkSmall, 100, 300, drUp)) {}

  // One step onto a fresh power-up of the kind in slot `slot`.
  void StepOnto(TPowerUpKind kind, int slot = 0) {
    PlacePowerUp(slot, kind, 100, 250);
    tank.Y = 300;
    g.MoveTank(0, drUp);
  }
};

struct EffectCase {
  const char* what;
  TPowerUpKind kind;
  int speed, armour, bulletSpeed;
  TAmmoKind ammo;
  int hover, homeShield, lives;
};

TEST(PowerUpPickup, EachKindsEffectOnThePickingMachine) {
  // Before: speed 2, armour 1, bullet speed 5, normal ammunition, no hover,
  // shield 4, lives 3.
  const EffectCase cases[] = {
      {"speed", pkSpeed, 3, 1, 5, akNormal, 0, 4, 3},
      {"armour", pkArmour, 2, 4, 5, akNormal, 0, 4, 3},
      {"fast ammunition", pkFastAmmo, 2, 1, 7, akFast, 0, 4, 3},
      {"hard ammunition", pkHardAmmo, 2, 1, 5, akHard, 0, 4, 3},
      {"home shield", pkHomeShield, 2, 1, 5, akNormal, 0, 24, 3},
      {"extra life", pkExtraLife, 2, 1, 5, akNormal, 0, 4, 4},
      {"hover", pkHover, 2, 1, 5, akNormal, 7, 4, 3},
      {"fire ammunition", pkFireAmmo, 2, 1, 5, akFire, 0, 4, 3},
      {"unknown kind", static_cast<TPowerUpKind>(9), 2, 1, 5, akNormal, 0, 4, 3},
      {"kind 0", static_cast<TPowerUpKind>(0), 2, 1, 5, akNormal, 0, 4, 3},
  };
  for (const EffectCase& c : cases) {
    PickupGame t;
    t.g.HomeShield = 4;
    t.StepOnto(c.kind);
    EXPECT_FALSE(t.g.PowerUps[0].Active) << c.what;
    EXPECT_EQ(t.tank.Speed, c.speed) << c.what;
    EXPECT_EQ(t.tank.Armour, c.armour) << c.what;
    EXPECT_EQ(t.tank.BulletSpeed, c.bulletSpeed) << c.what;
    EXPECT_EQ(t.tank.Ammo, c.ammo) << c.what;
    EXPECT_EQ(t.tank.Hover, c.hover) << c.what;
    EXPECT_EQ(t.g.HomeShield, c.homeShield) << c.what;
    EXPECT_EQ(t.g.Lives, c.lives) << c.what;
    // Panned from where the tank stood before the step; the volume is left alone.
    const auto played = Played(t.sound);
    EXPECT_EQ(std::count(played.begin(), played.end(), PlayedSound{snd::Fanfar, -6250, std::nullopt}), 1)
        << c.what;
  }
}

TEST(PowerUpPickup, RepeatedPowerUpsAndTheirLimits) {
  struct Case {
    const char* what;
    std::vector<TPowerUpKind> taken;
    std::vector<int> values;  // after each pickup
    int TTank::*field;
  };
  const Case cases[] = {
      {"speed from 2", {pkSpeed, pkSpeed, pkSpeed}, {3, 4, 4}, &TTank::Speed},
      {"fast ammunition from 5",
       {pkFastAmmo, pkFastAmmo, pkFastAmmo, pkFastAmmo},
       {7, 9, 11, 11},
       &TTank::BulletSpeed},
      {"armour from 1", {pkArmour, pkArmour}, {4, 7}, &TTank::Armour},
  };
  for (const Case& c : cases) {
    PickupGame t;
    for (std::size_t i = 0; i < c.taken.size(); ++i) {
      t.StepOnto(c.taken[i]);
      EXPECT_FALSE(t.g.PowerUps[0].Active) << c.what << " " << i;
      EXPECT_EQ(t.tank.*c.field, c.values[i]) << c.what << " " << i;
    }
    const auto played = Played(t.sound);
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const PlayedSound& p) { return p.sound == snd::Fanfar; }),
              static_cast<std::ptrdiff_t>(c.taken.size()))
        << c.what;
  }
}

TEST(PowerUpPickup, TheLastAmmunitionTakenWins) {
  PickupGame t;
  t.StepOnto(pkHardAmmo);
  EXPECT_EQ(t.tank.Ammo, akHard);
  t.StepOnto(pkFastAmmo);
  EXPECT_EQ(t.tank.Ammo, akFast);
  t.StepOnto(pkFastAmmo);
  t.StepOnto(pkFastAmmo);
  t.StepOnto(pkFastAmmo);
  t.StepOnto(pkHardAmmo);
  EXPECT_EQ(t.tank.Ammo, akHard) << "hard after fast ammunition at its top speed";
  EXPECT_EQ(t.tank.BulletSpeed, 11);
}

TEST(PowerUpPickup, ABlinkedOutPowerUpIsTakenNormally) {
  PickupGame t;
  t.PlacePowerUp(0, pkArmour, 100, 250).Visible = false;
  t.g.MoveTank(0, drUp);
  EXPECT_FALSE(t.g.PowerUps[0].Active);
  EXPECT_EQ(t.tank.Armour, 4);
}

TEST(PowerUpPickup, OfTwoUnderTheTankOnlyTheLowerSlotIsTakenPerStep) {
  PickupGame t;
  t.PlacePowerUp(3, pkSpeed, 100, 250);
  t.PlacePowerUp(1, pkArmour, 120, 260);
  t.g.MoveTank(0, drUp);
  EXPECT_FALSE(t.g.PowerUps[1].Active);
  EXPECT_TRUE(t.g.PowerUps[3].Active);
  EXPECT_EQ(t.tank.Armour, 4);
  EXPECT_EQ(t.tank.Speed, 2);
  t.g.MoveTank(0, drUp);
  EXPECT_FALSE(t.g.PowerUps[3].Active) << "the other one on the next step";
  EXPECT_EQ(t.tank.Speed, 3);
}

TEST(PowerUpPickup, TouchingTheSquareTakesNothing) {
  PickupGame t;
  t.PlacePowerUp(0, pkArmour, 140, 250);  // its left edge on the tank's right edge
  t.g.MoveTank(0, drUp);
  EXPECT_TRUE(t.g.PowerUps[0].Active);
  EXPECT_EQ(t.tank.Armour, 1);
}

TEST(PowerUpPickup, ANetworkGameTellsTheOtherMachineWhoTookWhich) {
  struct Case {
    const char* what;
    bool singlePlayer, host;
    int localPlayer;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"single player", true, false, 0, {}},
      {"host", false, true, 0, {"9:2;0;"}},
      {"joining machine", false, false, 1, {"9:2;1;"}},
  };
  for (const Case& c : cases) {
    CombatGame t;
    t.PlayAs(c.singlePlayer, c.host, c.localPlayer);
    TTank& tank = t.PlaceTank(c.localPlayer, tkSmall, 100, 300, drUp);
    t.PlacePowerUp(2, pkExtraLife, 100, 250);

    t.g.MoveTank(c.localPlayer, drUp);

    EXPECT_FALSE(t.g.PowerUps[2].Active) << c.what;
    EXPECT_EQ(t.g.Lives, 4) << c.what;
    EXPECT_EQ(tank.Y, 298) << c.what;
    EXPECT_EQ(t.Sent(), c.sent) << c.what;
  }
}

TEST(PowerUpPickup, EnemiesAndTheOtherPlayersTankDriveOverPowerUps) {
  CombatGame t;
  t.PlaceTank(0, tkSmall, 300, 440);
  TTank& enemy = t.PlaceTank(2, tkSmall, 100, 300, drUp);
  TTank& other = t.PlaceTank(1, tkSmall, 400, 300, drUp);
  t.PlacePowerUp(0, pkSpeed, 100, 250);
  t.PlacePowerUp(1, pkSpeed, 400, 250);
  t.random.script = {0, 0};  // no random turn, no shot

  t.g.MoveTank(2, drUp);
  t.g.MoveTankReplica(1);

  EXPECT_EQ(enemy.Y, 298);
  EXPECT_EQ(other.Y, 298);
  EXPECT_TRUE(t.g.PowerUps[0].Active);
  EXPECT_TRUE(t.g.PowerUps[1].Active);
  EXPECT_EQ(enemy.Speed, 2);
  EXPECT_EQ(other.Speed, 2);
  EXPECT_TRUE(Played(t.sound).empty());
}

// ---- The countdown

TEST(PowerUpCountdown, ShownSteadilyThenBlinkingInTheLastTenSecondsThenGone) {
  CombatGame t;
  TPowerUp& p = t.PlacePowerUp(4, pkArmour, 0, 0);
  // Visible after the ticks that leave 29, 28, ..., 1 seconds.
  const std::string expected = "1111111111111111111" "0101010101";
  std::string seen;
  for (int tick = 1; tick <= 29; ++tick) {
    t.g.Timer2Timer();
    EXPECT_EQ(p.TimeLeft, 30 - tick);
    EXPECT_TRUE(p.Active) << tick;
    seen += p.Visible ? '1' : '0';
  }
  EXPECT_EQ(seen, expected);
  t.g.Timer2Timer();
  EXPECT_EQ(p.TimeLeft, 0);
  EXPECT_FALSE(p.Active);
}

TEST(PowerUpCountdown, OnlyActiveSlotsCountDownEachItsOwnTime) {
  CombatGame t;
  t.PlacePowerUp(0, pkArmour, 0, 0).TimeLeft = 11;
  t.PlacePowerUp(5, pkArmour, 0, 0).TimeLeft = 1;
  TPowerUp& idle = t.g.PowerUps[2];
  idle.TimeLeft = 5;
  idle.Visible = true;

  t.g.Timer2Timer();

  EXPECT_EQ(t.g.PowerUps[0].TimeLeft, 10);
  EXPECT_FALSE(t.g.PowerUps[0].Visible);
  EXPECT_FALSE(t.g.PowerUps[5].Active);
  EXPECT_EQ(idle.TimeLeft, 5);
  EXPECT_TRUE(idle.Visible);
}

}  // namespace
}  // namespace fortwar::testing
