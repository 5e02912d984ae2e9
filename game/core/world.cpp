#include "game/core/world.h"

#include "game/core/assets.h"

namespace fortwar {

const std::array<TankKindRule, 5> TankKindRules{{
    {TTankKind::tkLarge, "LargeTanks", 3, 1, NormalBulletSpeed, TAmmoKind::akNormal, 0, 350,
     {pic::StorVanster, pic::StorVanster + 1, pic::StorVanster + 2, pic::StorVanster + 3}},
    {TTankKind::tkSmall, "SmallTanks", 1, 2, NormalBulletSpeed, TAmmoKind::akNormal, 0, 200,
     {pic::LitenVanster, pic::LitenVanster + 1, pic::LitenVanster + 2, pic::LitenVanster + 3}},
    {TTankKind::tkFast, "FastTanks", 1, 3, NormalBulletSpeed, TAmmoKind::akNormal, 0, 200,
     {pic::SnabbVanster, pic::SnabbVanster + 1, pic::SnabbVanster + 2, pic::SnabbVanster + 3}},
    {TTankKind::tkBauta, "BautaTanks", 4, 1, NormalBulletSpeed, TAmmoKind::akNormal, 0, 500,
     {pic::BautaVanster, pic::BautaVanster + 1, pic::BautaVanster + 2, pic::BautaVanster + 3}},
    // The smart tank's pictures are stored left, up, right, down.
    {TTankKind::tkSmart, "SmartTanks", 4, 2, 8, TAmmoKind::akFast, HoverValue, 1000,
     {pic::smartv, pic::smarth, pic::smartu, pic::smartn}},
}};

const std::array<WallTypeRule, 6> WallTypeRules{{
    {TWallType::wtStone, 40, 40, 4, true, true, true},
    {TWallType::wtWood, 40, 40, 0, false, false, false},
    {TWallType::wtWater, 40, 40, 0, true, false, false},
    {TWallType::wtBrick, 20, 20, 1, true, true, true},
    {TWallType::wtBridge, 40, 40, 8, false, false, true},
    // Sand slows a tank that does not hover; it never stops one.
    {TWallType::wtSand, 40, 40, 0, false, false, false},
}};

const TankKindRule* FindTankKindRule(TTankKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < TankKindRules.size() ? &TankKindRules[i] : nullptr;
}

const WallTypeRule* FindWallTypeRule(TWallType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < WallTypeRules.size() ? &WallTypeRules[i] : nullptr;
}

}  // namespace fortwar
