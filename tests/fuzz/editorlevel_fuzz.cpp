// The editor's reading of a level file on arbitrary bytes.
#include <cstdint>
#include <string_view>

#include "editor/levelfile.h"
#include "platform/inifile.h"
#include "platform/intconv.h"

namespace {

// Takes what the reader gives and checks what it promises.
class CheckingTarget final : public editor::LevelReadTarget {
public:
  void SetLevelName(const std::string&) override {}
  void SetDifficulty(const std::string&) override {}
  void SetTankCount(editor::TankCount, std::int32_t value) override {
    if (value < editor::kMinTankCount || value > editor::kMaxTankCount) __builtin_trap();
  }
  void AddWall(const editor::LevelWall&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = platform::IniFile::Parse(
      std::string_view(reinterpret_cast<const char*>(data), size));
  CheckingTarget target;
  try {
    editor::ReadLevel(file, target);
  } catch (const platform::ConvertError&) {
  }
  // The parsed file must write out again.
  (void)file.Serialize();
  return 0;
}
