#pragma once
// Level files for the loading benchmarks: the largest shipped level and a
// written one at the editor's limit of 400 walls.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fortwar::bench {

inline int WallSections(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  int walls = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[Wall", 0) == 0) ++walls;
  }
  return walls;
}

// The shipped level with the most walls; empty when the folder holds none.
inline std::filesystem::path LargestShippedLevel(const std::filesystem::path& folder) {
  std::filesystem::path largest;
  int most = -1;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".tfm") continue;
    const int walls = WallSections(entry.path());
    if (walls > most) {
      most = walls;
      largest = entry.path();
    }
  }
  return largest;
}

// 400 walls of all six types on the 20-pixel grid, in the editor's layout.
inline std::string LevelOf400Walls() {
  std::string text =
      "[LevelInfo]\r\nName=Four hundred\r\nDifficulty=Hard\r\nSmallTanks=5\r\nLargeTanks=5\r\n"
      "BautaTanks=5\r\nSmartTanks=5\r\nFastTanks=5\r\n";
  for (int i = 0; i < 400; ++i) {
    const int left = (i % 32) * 20, top = 40 + (i / 32) * 20;
    text += "[Wall" + std::to_string(i) + "]\r\nWallType=" + std::to_string(1 + i % 6) +
            "\r\nLeft=" + std::to_string(left) + "\r\nTop=" + std::to_string(top) + "\r\n";
  }
  return text;
}

// A folder of its own under the system's temporary folder, gone with the object.
class TempFolder {
public:
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

private:
  std::filesystem::path path_;
};

}  // namespace fortwar::bench
