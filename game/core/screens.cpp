#include "game/core/game.h"

// Screens whose drawing and rules arrive with their own topics; until then a
// frame on them draws nothing but the fill.

namespace fortwar {

void Game::ResultsScreen() {}
void Game::GameOverScreen() {}
void Game::LevelIntroScreen() {}
void Game::PlayFrame() {}
void Game::PowerUpCountdown() {}

}  // namespace fortwar
