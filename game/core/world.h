#pragma once
// The world of the game: the field, the enumerations, the records of the world and
// the rule tables that every other part of the core reads.
#include <array>
#include <cstdint>

namespace fortwar {

constexpr int FieldWidth = 640;
constexpr int FieldHeight = 480;
constexpr int CellSize = 40;

enum class TDirection : std::uint8_t { drLeft = 0, drRight = 1, drUp = 2, drDown = 3 };
constexpr int DirectionCount = static_cast<int>(TDirection::drDown) + 1;
enum class TAmmoKind : std::uint8_t { akNormal = 0, akFire = 1, akHard = 2, akFast = 3 };
enum class TTankKind : std::uint8_t { tkLarge = 0, tkSmall = 1, tkFast = 2, tkBauta = 3, tkSmart = 4 };
constexpr int TankKindCount = static_cast<int>(TTankKind::tkSmart) + 1;
// A wall byte above 5 makes an inert wall, so the type is kept as its raw byte.
enum class TWallType : std::uint8_t { wtStone = 0, wtWood = 1, wtWater = 2, wtBrick = 3, wtBridge = 4, wtSand = 5 };
constexpr int WallTypeCount = static_cast<int>(TWallType::wtSand) + 1;
enum class TPowerUpKind : std::uint8_t {
  pkSpeed = 1, pkArmour = 2, pkFastAmmo = 3, pkHardAmmo = 4,
  pkHomeShield = 5, pkExtraLife = 6, pkHover = 7, pkFireAmmo = 8,
};

constexpr std::uint8_t HoverValue = 7;  // TTank::Hover of a hovering tank (the value of pkHover)
constexpr std::uint8_t ArmourHover = 2;  // the Hover that armour leaves where it ends a hover
constexpr std::int32_t TopSpeed = 4;     // the most Speed that power-ups or a typed word give

struct TTank {
  TTankKind Kind = TTankKind::tkLarge;
  std::int32_t X = 0, Y = 0;
  std::int32_t Width = 0, Height = 0;
  std::int32_t Armour = 0;
  std::int32_t Speed = 0;
  std::int32_t BulletSpeed = 0;
  TAmmoKind Ammo = TAmmoKind::akNormal;
  bool BulletFlying = false;
  bool Alive = false;
  TDirection Direction = TDirection::drLeft;
  bool CarriesPowerUp = false;
  std::uint8_t Hover = 0;
  std::int32_t MinesLaid = 0;
};

struct TBullet {
  std::int32_t X = 0, Y = 0;
  std::int32_t Width = 0, Height = 0;
  std::int32_t Speed = 0;
  TAmmoKind Ammo = TAmmoKind::akNormal;
  bool FromEnemy = false;
  std::int32_t Owner = 0;
  bool Active = false;
  TDirection Direction = TDirection::drLeft;
};

struct TMine {
  std::int32_t X = 0, Y = 0;
  std::int32_t Width = 0, Height = 0;
  bool Active = false;
};

struct TWall {
  TWallType WallType = TWallType::wtStone;
  std::int32_t X = 0, Y = 0;
  std::int32_t Width = 0, Height = 0;
  std::int32_t HitPoints = 0;
  bool Active = false;
};

struct TPowerUp {
  TPowerUpKind Kind = TPowerUpKind::pkSpeed;
  std::int32_t X = 0, Y = 0;
  bool Active = false;
  std::int32_t TimeLeft = 0;
  bool Visible = false;
};

struct TPoint {
  std::int32_t X = 0, Y = 0;
};

constexpr int TankCount = 12;
constexpr int PlayerCount = 2;  // slots 0 and 1 are the players', the rest the enemies'
constexpr int FirstEnemy = PlayerCount;
constexpr int BulletCount = 12;
constexpr int MineCount = 3;  // numbered 1 to 3; also the most a player may have laid
constexpr int WallLimit = 401;
constexpr int PowerUpCount = 6;
constexpr int SpawnPointCount = 3;  // the enemies' entry points along the top edge
constexpr std::int32_t PowerUpLifetime = 30;  // TimeLeft of a dropped power-up, in seconds
constexpr int UsedLevelsSize = 101;  // level numbers 0 to 100
constexpr std::int32_t StartingLives = 3;  // a new game's, also after a re-join or a skip
// Every tank, bullet and mine has the size of its kind of object.
constexpr std::int32_t TankSize = 40;
constexpr std::int32_t BulletSize = 10;
constexpr std::int32_t MineSize = 10;

// The bullet speed of every kind but the smart tank.
constexpr std::int32_t NormalBulletSpeed = 5;

// What a tank of each kind gets when it is spawned with its kind's values.
struct TankKindRule {
  TTankKind Kind;
  const char* LevelFileKey;
  std::int32_t Armour;
  std::int32_t Speed;
  std::int32_t BulletSpeed;
  TAmmoKind Ammo;
  std::uint8_t Hover;
  std::int32_t KillScore;
  std::array<int, DirectionCount> Pictures;  // by TDirection: left, right, up, down
};

// Walls are drawn in two layers: the ground under the tanks, the top over them.
enum class WallLayer : std::uint8_t { Ground, Top };

constexpr int NoPicture = -1;

// What a wall shows. A worn type changes its picture with each hit point lost,
// from its full hit points down to 1, and shows none at any other count.
struct WallPictures {
  std::array<int, 4> ByHitsTaken;
  bool Worn;
};

// What AddWall gives a wall of each type, how it behaves and how it is drawn.
struct WallTypeRule {
  TWallType Type;
  std::int32_t Width, Height;
  std::int32_t HitPoints;
  bool StopsTank;
  bool StopsHoveringTank;
  bool StopsBullets;
  bool SlowsTank;  // a tank that does not hover moves slowly over it
  WallLayer Layer;
  WallPictures Pictures;
};

extern const std::array<TankKindRule, TankKindCount> TankKindRules;
extern const std::array<WallTypeRule, WallTypeCount> WallTypeRules;

// Null for a kind byte above 4 or a wall byte above 5: such objects have no rule.
const TankKindRule* FindTankKindRule(TTankKind kind);
const WallTypeRule* FindWallTypeRule(TWallType type);

// The picture of a wall of the rule's type with `hitPoints` left; NoPicture for none.
int WallPicture(const WallTypeRule& rule, std::int32_t hitPoints);

// The score for killing a tank of the kind; a kind without a rule scores nothing.
inline std::int32_t KillScore(TTankKind kind) {
  const TankKindRule* rule = FindTankKindRule(kind);
  return rule ? rule->KillScore : 0;
}

// A direction byte from the other machine may hold any value; only 0 to 3 move or draw.
constexpr bool IsDirection(TDirection d) { return static_cast<std::uint8_t>(d) < DirectionCount; }

constexpr bool IsPlayerSlot(std::int32_t index) { return index >= 0 && index < PlayerCount; }

// Fixed places of the field.
constexpr TPoint Player0Start{200, 440};
constexpr TPoint Player1Start{400, 440};
struct TRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
constexpr TRect HomeBaseRect{280, 420, 360, 480};

}  // namespace fortwar
