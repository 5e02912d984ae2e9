#include "game/core/world.h"

#include "game/core/assets.h"

namespace fortwar {
namespace {

constexpr WallPictures OnePicture(int picture) { return {{picture, NoPicture, NoPicture, NoPicture}, false}; }
constexpr WallPictures WornPictures(int intact, int oneHit, int twoHits, int threeHits) {
  return {{intact, oneHit, twoHits, threeHits}, true};
}

// A table with a row for every value of its enumeration, in the enumeration's order.
template <typename Table, typename Enum>
constexpr bool RowPerValue(const Table& table, Enum Table::value_type::*key) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].*key) != i) return false;
  }
  return true;
}

}  // namespace

constexpr std::array<TankKindRule, TankKindCount> TankKindRules{{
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

static_assert(RowPerValue(TankKindRules, &TankKindRule::Kind), "every tank kind needs its row, in order");

// Water, bridges and sand lie under the tanks; stone, forest and brick stand over them.
constexpr std::array<WallTypeRule, WallTypeCount> WallTypeRules{{
    {TWallType::wtStone, 40, 40, 4, true, true, true, false, WallLayer::Top,
     WornPictures(pic::Sten, pic::sten2, pic::sten3, pic::sten4)},
    {TWallType::wtWood, 40, 40, 0, false, false, false, false, WallLayer::Top, OnePicture(pic::Skog)},
    {TWallType::wtWater, 40, 40, 0, true, false, false, false, WallLayer::Ground, OnePicture(pic::Vatten)},
    {TWallType::wtBrick, 20, 20, 1, true, true, true, false, WallLayer::Top, OnePicture(pic::Tegel)},
    {TWallType::wtBridge, 40, 40, 8, false, false, true, false, WallLayer::Ground, OnePicture(pic::Bro)},
    // Sand slows a tank that does not hover; it never stops one.
    {TWallType::wtSand, 40, 40, 0, false, false, false, true, WallLayer::Ground, OnePicture(pic::sand)},
}};
static_assert(RowPerValue(WallTypeRules, &WallTypeRule::Type), "every wall type needs its row, in order");

const TankKindRule* FindTankKindRule(TTankKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < TankKindRules.size() ? &TankKindRules[i] : nullptr;
}

const WallTypeRule* FindWallTypeRule(TWallType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < WallTypeRules.size() ? &WallTypeRules[i] : nullptr;
}

int WallPicture(const WallTypeRule& rule, std::int32_t hitPoints) {
  const WallPictures& pictures = rule.Pictures;
  if (!pictures.Worn) return pictures.ByHitsTaken[0];
  const std::int64_t hitsTaken = std::int64_t{rule.HitPoints} - hitPoints;
  if (hitsTaken < 0 || hitsTaken >= static_cast<std::int64_t>(pictures.ByHitsTaken.size())) return NoPicture;
  return pictures.ByHitsTaken[static_cast<std::size_t>(hitsTaken)];
}

}  // namespace fortwar
