#pragma once
// The 70 pictures and 13 sounds of the game, by index, with what binds them.
#include <array>
#include <cstdint>

#include "game/core/surface.h"

namespace fortwar {

enum class TPictureFormat : std::uint8_t { Palette8, Rgb24, None };

struct PictureInfo {
  int Index;
  const char* Name;  // UTF-8
  int Width, Height;
  bool Transparent;
  TColor KeyColor;
  TPictureFormat Format;
};

struct SoundInfo {
  int Index;
  const char* Name;
  bool Looped;
  int Rate;  // recorded samples per second; 8-bit unsigned mono PCM
};

constexpr int PictureCount = 70;
constexpr int SoundCount = 13;

extern const std::array<PictureInfo, PictureCount> Pictures;
extern const std::array<SoundInfo, SoundCount> Sounds;

// Pictures the code names by role.
namespace pic {
constexpr int Sten = 0, Skog = 1, Vatten = 2, Tegel = 3;
constexpr int LitenVanster = 4, StorVanster = 8, BautaVanster = 12, SnabbVanster = 16;
constexpr int SkottVanster = 20;
constexpr int Hemmet = 24, Bones = 25;
constexpr int puArmour = 26, puSpeed = 27, puHomeShield = 28, puFastammo = 29, puHardammo = 30,
              puFireAmmo = 31;
constexpr int LitenShield = 32, LitenSnabb = 36, SkottHart = 40, SkottSnabbt = 44;
constexpr int HemmetMedSkold = 48, Powerup = 49, XLife = 50, Highscore = 51, Bro = 52,
              Bakgrund = 53, Strvs = 54;
constexpr int smartv = 55, smartu = 56, smarth = 57, smartn = 58, sand = 59;
constexpr int hoverv = 60, hoveru = 61, hoverh = 62, hovern = 63, puHover = 64;
constexpr int sten2 = 65, sten3 = 66, sten4 = 67, mina = 68, explosion = 69;
}  // namespace pic

namespace snd {
constexpr int Liten = 0, Stor = 1, Skott = 2, Explosion = 3, Ricochet = 4, Hard = 5,
              Litensprangs = 6, Fanfar = 7, SweepDown = 8, Iamdead = 9, denvilljagha = 10,
              thankyou = 11, watchhouse = 12;
// Volumes the field's sounds are played at, heard alike on both machines.
constexpr int EnemyShotVolume = -1000;
constexpr int ExplosionVolume = -500;
}  // namespace snd

}  // namespace fortwar
