#include "editor/levelfile.h"

#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cstddef>

#include "editor/tiletypes.h"
#include "platform/intconv.h"

namespace editor {
namespace {

// A value the reader meets with this text ends the tile list; it is never written.
constexpr const char* kEndOfWalls = "ERROR";

std::string WallSection(std::int32_t index) { return "Wall" + platform::IntToStr(index); }

std::string OneLine(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return text;
}

std::int32_t ReadInteger(const platform::IniFile& file, const std::string& section,
                         const char* key, const char* defaultValue) {
  return platform::StrToInt(file.ReadString(section, key, defaultValue));
}

}  // namespace

void ReadLevel(const platform::IniFile& file, LevelReadTarget& target) {
  target.SetLevelName(file.ReadString(kLevelInfoSection, "Name", ""));
  target.SetDifficulty(file.ReadString(kLevelInfoSection, "Difficulty", ""));
  for (const TankCountKey& entry : kTankCountKeys) {
    const std::int32_t value = ReadInteger(file, kLevelInfoSection, entry.key, "0");
    target.SetTankCount(entry.count, std::clamp(value, kMinTankCount, kMaxTankCount));
  }

  // Every step reads one more section of a finite file, and a missing section
  // reads as the end mark, so the walk always ends.
  for (std::int32_t n = 0;; ++n) {
    const std::string section = WallSection(n);
    const std::string wallType = file.ReadString(section, "WallType", kEndOfWalls);
    if (wallType == kEndOfWalls) break;
    const std::int32_t code = platform::StrToInt(wallType);
    if (code < kFirstTileCode || code > kLastTileCode) continue;
    const std::int32_t top = ReadInteger(file, section, "Top", "0");
    const std::int32_t left = ReadInteger(file, section, "Left", "0");
    target.AddWall({code, left, top});
  }
}

platform::IniFile WriteLevel(const LevelContent& level) {
  platform::IniFile file;
  file.WriteString(kLevelInfoSection, "Name", OneLine(level.name));
  file.WriteString(kLevelInfoSection, "Difficulty", OneLine(level.difficulty));
  for (const TankCountKey& entry : kTankCountKeys) {
    const auto value = level.tankCounts[static_cast<std::size_t>(entry.count)];
    file.WriteString(kLevelInfoSection, entry.key, platform::IntToStr(value));
  }
  std::int32_t n = 0;
  for (const LevelWall& wall : level.walls) {
    const std::string section = WallSection(n++);
    file.WriteString(section, "WallType", platform::IntToStr(wall.wallType));
    file.WriteString(section, "Left", platform::IntToStr(wall.left));
    file.WriteString(section, "Top", platform::IntToStr(wall.top));
  }
  return file;
}

bool WriteFileReplacing(const QString& fileName, const std::string& bytes) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  // Qt's commit does not report a failed flush of buffered data, so flush here.
  if (file.write(bytes.data(), size) != size || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace editor
