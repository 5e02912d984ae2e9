#include <gtest/gtest.h>

#include "game/core/assets.h"
#include "game/core/isoundbank.h"
#include "game/core/world.h"
#include "tests/support/casenames.h"

namespace fortwar {
namespace {

TEST(WorldTest, EnumerationsAreOneByteWithTheirOrdinals) {
  static_assert(sizeof(TDirection) == 1 && sizeof(TAmmoKind) == 1 && sizeof(TTankKind) == 1 &&
                sizeof(TWallType) == 1 && sizeof(TPowerUpKind) == 1);
  EXPECT_EQ(static_cast<int>(TDirection::drDown), 3);
  EXPECT_EQ(static_cast<int>(TAmmoKind::akFast), 3);
  EXPECT_EQ(static_cast<int>(TTankKind::tkSmart), 4);
  EXPECT_EQ(static_cast<int>(TWallType::wtSand), 5);
  EXPECT_EQ(static_cast<int>(TPowerUpKind::pkFireAmmo), 8);
}

TEST(WorldTest, RulesAreIndexedByOrdinal) {
  for (std::size_t i = 0; i < TankKindRules.size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(TankKindRules[i].Kind), i);
  for (std::size_t i = 0; i < WallTypeRules.size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(WallTypeRules[i].Type), i);
  EXPECT_EQ(FindTankKindRule(static_cast<TTankKind>(5)), nullptr);
  EXPECT_EQ(FindWallTypeRule(static_cast<TWallType>(6)), nullptr);
}

TEST(WorldTest, TankKindRows) {
  const TankKindRule& smart = *FindTankKindRule(TTankKind::tkSmart);
  EXPECT_EQ(smart.Armour, 4);
  EXPECT_EQ(smart.BulletSpeed, 8);
  EXPECT_EQ(smart.Ammo, TAmmoKind::akFast);
  EXPECT_EQ(smart.Hover, HoverValue);
  EXPECT_EQ(smart.KillScore, 1000);
  // Smart pictures are stored left, up, right, down; the rule maps them by direction.
  EXPECT_EQ(smart.Pictures, (std::array<int, 4>{55, 57, 56, 58}));
  const TankKindRule& bauta = *FindTankKindRule(TTankKind::tkBauta);
  EXPECT_EQ(bauta.Armour, 4);
  EXPECT_EQ(bauta.KillScore, 500);
  EXPECT_STREQ(bauta.LevelFileKey, "BautaTanks");
  EXPECT_EQ(FindTankKindRule(TTankKind::tkFast)->Speed, 3);
  EXPECT_EQ(FindTankKindRule(TTankKind::tkLarge)->Pictures[3], 11);
}

TEST(WorldTest, WallTypeRows) {
  const WallTypeRule& brick = *FindWallTypeRule(TWallType::wtBrick);
  EXPECT_EQ(brick.Width, 20);
  EXPECT_EQ(brick.HitPoints, 1);
  const WallTypeRule& water = *FindWallTypeRule(TWallType::wtWater);
  EXPECT_TRUE(water.StopsTank);
  EXPECT_FALSE(water.StopsHoveringTank);
  EXPECT_FALSE(water.StopsBullets);
  const WallTypeRule& bridge = *FindWallTypeRule(TWallType::wtBridge);
  EXPECT_FALSE(bridge.StopsTank);
  EXPECT_TRUE(bridge.StopsBullets);
  EXPECT_EQ(bridge.HitPoints, 8);
  EXPECT_EQ(FindWallTypeRule(TWallType::wtStone)->HitPoints, 4);
}

TEST(WorldTest, RecordsStartEmpty) {
  const TTank tank;
  EXPECT_FALSE(tank.Alive);
  EXPECT_EQ(tank.Width, 0);
  EXPECT_EQ(tank.Kind, TTankKind::tkLarge);  // ordinal 0, as a zeroed record
  const TWall wall;
  EXPECT_FALSE(wall.Active);
  EXPECT_EQ(wall.Width, 0);
}

struct PanCase {
  int x, width, pan;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << "x " << c.x << " width " << c.width << ": pan " << c.pan; }

class SoundPanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(SoundPanTest, SpansTheField) {
  EXPECT_EQ(SoundPan(GetParam().x, GetParam().width), GetParam().pan);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundPanTest,
                         ::testing::Values(PanCase{0, 40, -9375}, PanCase{600, 40, 9375},
                                           PanCase{300, 40, 0}, PanCase{0, 0, -10000},
                                           PanCase{640, 0, 10000},
                                           PanCase{0, 10, -9844}, PanCase{1, 1, -9953},
                                           // 62.5 and 187.5: halves go to the even neighbour
                                           PanCase{2, 0, -9938}, PanCase{6, 0, -9812},
                                           // a position from the other machine far off the field
                                           PanCase{INT32_MIN, 40, INT32_MIN},
                                           PanCase{INT32_MAX, 40, INT32_MAX}),
                         [](const auto& info) {
                           return "X" + casenames::Number(info.param.x) + "_Width" + casenames::Number(info.param.width);
                         });

}  // namespace
}  // namespace fortwar
