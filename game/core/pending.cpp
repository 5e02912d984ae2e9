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

// ---- the play field

void Game::PlayFrame() { NotBuilt("PlayFrame"); }
void Game::DrawGroundLayer() { NotBuilt("DrawGroundLayer"); }
void Game::DrawMovingObjects() { NotBuilt("DrawMovingObjects"); }
void Game::DrawTopLayer() { NotBuilt("DrawTopLayer"); }
void Game::DrawPowerUps() { NotBuilt("DrawPowerUps"); }
void Game::DrawHud() { NotBuilt("DrawHud"); }
void Game::EndLocalGame() { NotBuilt("EndLocalGame"); }
void Game::StartBonesOverlay() { NotBuilt("StartBonesOverlay"); }
void Game::DrawBonesOverlay() { NotBuilt("DrawBonesOverlay"); }
bool Game::MoveTank(std::int32_t, TDirection) { NotBuilt("MoveTank"); }
void Game::MoveTankReplica(std::int32_t) { NotBuilt("MoveTankReplica"); }
bool Game::LayMine(std::int32_t) { NotBuilt("LayMine"); }
void Game::LocalInputStep() { NotBuilt("LocalInputStep"); }
void Game::EnemyStep() { NotBuilt("EnemyStep"); }
void Game::ReplicaStep() { NotBuilt("ReplicaStep"); }
void Game::PeerStep() { NotBuilt("PeerStep"); }
void Game::FireBullet(std::int32_t) { NotBuilt("FireBullet"); }
void Game::BulletPass() { NotBuilt("BulletPass"); }
bool Game::BulletFlightStep(std::int32_t) { NotBuilt("BulletFlightStep"); }
void Game::KillTank(std::int32_t, std::int32_t) { NotBuilt("KillTank"); }
void Game::LocalPlayerOutOfLives() { NotBuilt("LocalPlayerOutOfLives"); }
void Game::EnemyDestroyed(std::int32_t, bool) { NotBuilt("EnemyDestroyed"); }
void Game::SpawnEnemy(TPoint) { NotBuilt("SpawnEnemy"); }
void Game::SpawnPlayer(std::int32_t, std::int32_t, std::int32_t, TTankKind) { NotBuilt("SpawnPlayer"); }
void Game::Timer1Timer() { NotBuilt("Timer1Timer"); }
void Game::RespawnLocalTankFresh(std::int32_t) { NotBuilt("RespawnLocalTankFresh"); }
void Game::SendPlayerSpawned(std::int32_t) { NotBuilt("SendPlayerSpawned"); }

}  // namespace fortwar
