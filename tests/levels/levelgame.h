#pragma once
// A game on fakes whose levels folder is a fresh temporary folder, so LoadLevel
// reads real files written by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/fakeplatform.h"

namespace fortwar::testing {

struct LevelGame : GameOnFakes {
  std::filesystem::path folder;

  LevelGame() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder = std::filesystem::temp_directory_path() /
             ("fortwar-levels-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    game.LevelsPath = folder.string() + "/";
  }
  ~LevelGame() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Writes the file of level n and makes it exist for the game; returns its path.
  std::string WriteLevel(std::int32_t n, std::string_view content) {
    const std::string path = game.LevelFileName(n);
    std::ofstream(path, std::ios::binary) << content;
    files.files.insert(path);
    return path;
  }
};

// Text of the packets sent, "kind:text" each.
inline std::vector<std::string> SentMessages(const FakeSession& session) {
  std::vector<std::string> texts;
  for (const auto& packet : session.sent) {
    if (packet.size() < 12) {
      texts.push_back("short packet");
      continue;
    }
    texts.push_back(std::to_string(PacketKind(packet)) + ":" + PacketText(packet));
  }
  return texts;
}

}  // namespace fortwar::testing
