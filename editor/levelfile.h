#pragma once
// The editor's side of the level file: what it writes, and how it reads a file
// back into the window (defaults, the 0..50 counts, the tile codes it accepts).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/inifile.h"

class QString;

namespace editor {

enum class TankCount { Small, Large, Bauta, Smart, Fast };

struct TankCountKey {
  TankCount count;
  const char* key;
};

// The order in which the counts are written and read.
inline constexpr std::array<TankCountKey, 5> kTankCountKeys{{
    {TankCount::Small, "SmallTanks"},
    {TankCount::Large, "LargeTanks"},
    {TankCount::Bauta, "BautaTanks"},
    {TankCount::Smart, "SmartTanks"},
    {TankCount::Fast, "FastTanks"},
}};

inline constexpr std::int32_t kMinTankCount = 0;
inline constexpr std::int32_t kMaxTankCount = 50;
// A tile whose "Left" is this value is read as a pending tile.
inline constexpr std::int32_t kPendingLeft = -1;

inline constexpr const char* kLevelInfoSection = "LevelInfo";

struct LevelWall {
  std::int32_t wallType;
  std::int32_t left;
  std::int32_t top;
  friend bool operator==(const LevelWall&, const LevelWall&) = default;
};

struct LevelContent {
  std::string name;        // UTF-8
  std::string difficulty;  // UTF-8
  std::array<std::int32_t, kTankCountKeys.size()> tankCounts{};  // indexed by TankCount
  std::vector<LevelWall> walls;  // in the window's creation order
};

// Receives the level value by value while it is read, so that whatever was read
// before a conversion error stays where it was put.
class LevelReadTarget {
public:
  virtual ~LevelReadTarget() = default;
  virtual void SetLevelName(const std::string& name) = 0;
  virtual void SetDifficulty(const std::string& difficulty) = 0;
  virtual void SetTankCount(TankCount count, std::int32_t value) = 0;  // already in 0..50
  virtual void AddWall(const LevelWall& wall) = 0;
};

// Raises platform::ConvertError at the first value that is no whole number.
void ReadLevel(const platform::IniFile& file, LevelReadTarget& target);

// Line breaks and NULs in the two texts are left out: they could not be read back
// as one value and would add lines to the file.
platform::IniFile WriteLevel(const LevelContent& level);

// Replaces the file only when every byte is written; false when the system
// refuses, and the old file is then left as it was.
bool WriteFileReplacing(const QString& fileName, const std::string& bytes);

}  // namespace editor
