#pragma once
// Every field of a tank against what a test expects, one check per field so a
// failure names the field.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "game/core/world.h"

namespace fortwar::testing {

// A tank kind as a case name reads it.
inline const char* KindName(TTankKind kind) {
  constexpr std::array<const char*, 5> names{"Large", "Small", "Fast", "Bauta", "Smart"};
  return names[static_cast<std::size_t>(kind)];
}

inline void ExpectTank(const TTank& got, const TTank& want) {
  EXPECT_EQ(got.Kind, want.Kind);
  EXPECT_EQ(got.X, want.X);
  EXPECT_EQ(got.Y, want.Y);
  EXPECT_EQ(got.Width, want.Width);
  EXPECT_EQ(got.Height, want.Height);
  EXPECT_EQ(got.Armour, want.Armour);
  EXPECT_EQ(got.Speed, want.Speed);
  EXPECT_EQ(got.BulletSpeed, want.BulletSpeed);
  EXPECT_EQ(got.Ammo, want.Ammo);
  EXPECT_EQ(got.BulletFlying, want.BulletFlying);
  EXPECT_EQ(got.Alive, want.Alive);
  EXPECT_EQ(got.Direction, want.Direction);
  EXPECT_EQ(got.CarriesPowerUp, want.CarriesPowerUp);
  EXPECT_EQ(got.Hover, want.Hover);
  EXPECT_EQ(got.MinesLaid, want.MinesLaid);
}

}  // namespace fortwar::testing
