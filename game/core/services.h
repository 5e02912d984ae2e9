#pragma once
// The small services of the platform that the core needs besides drawing, sound,
// input, the session and the timers.
#include <cstdint>
#include <optional>
#include <string>

namespace fortwar {

// The game's stored settings (the registry key of the original).
class ISettingsStore {
public:
  // Missing, unreadable or not a string: nullopt.
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  // Failures are silent.
  virtual void Write(const std::string& name, const std::string& value) = 0;

protected:
  ~ISettingsStore() = default;
};

class IFileSystem {
public:
  virtual bool FileExists(const std::string& path) = 0;

protected:
  ~IFileSystem() = default;
};

enum class TBoxIcon { None, Error, Information, Warning };

// Message and input boxes. A box that holds the frames says so to the core itself
// (Game::HoldFrames), so the platform only shows it.
class IBoxes {
public:
  virtual void ShowMessage(const std::string& text, const std::string& caption, TBoxIcon icon) = 0;
  // Modal query showing `value` in its edit field; OK stores the typed text
  // there, Cancel leaves it and gives false.
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;

protected:
  ~IBoxes() = default;
};

// Random(n): uniform 0 .. n-1; n <= 0 gives 0 and still counts as a draw.
class IRandom {
public:
  virtual std::int32_t Random(std::int32_t n) = 0;
  virtual void Randomize() = 0;  // seed from the clock

protected:
  ~IRandom() = default;
};

}  // namespace fortwar
