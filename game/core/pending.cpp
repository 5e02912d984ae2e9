// Scaffolding while the topics are written in parallel: each body here goes when
// its topic's own file defines it. This file does not outlive the work.
#include <stdexcept>

#include "game/core/game.h"

namespace fortwar {
namespace {
[[noreturn]] void NotBuilt(const char* what) { throw std::logic_error(std::string(what) + " is not built yet"); }
}  // namespace

// ---- screens.cpp

void Game::ResultsScreen() { NotBuilt("ResultsScreen"); }
void Game::GameOverScreen() { NotBuilt("GameOverScreen"); }
void Game::LevelIntroScreen() { NotBuilt("LevelIntroScreen"); }
void Game::StartPlay() { NotBuilt("StartPlay"); }

// ---- keyboard.cpp

void Game::FormKeyDown(std::uint16_t, bool) { NotBuilt("FormKeyDown"); }
void Game::FormKeyUp(std::uint16_t) { NotBuilt("FormKeyUp"); }
void Game::FormKeyPress(char) { NotBuilt("FormKeyPress"); }
void Game::PauseGame() { NotBuilt("PauseGame"); }
void Game::ResumeGame() { NotBuilt("ResumeGame"); }

// ---- receiver.cpp

void Game::DXPlay1Message(const std::string&, std::span<const std::uint8_t>) { NotBuilt("DXPlay1Message"); }
void Game::DXPlay1AddPlayer(const std::string&, bool) { NotBuilt("DXPlay1AddPlayer"); }
void Game::DXPlay1DeletePlayer(const std::string&) { NotBuilt("DXPlay1DeletePlayer"); }
void Game::ChatButton1Click(const std::string&) { NotBuilt("ChatButton1Click"); }

}  // namespace fortwar
