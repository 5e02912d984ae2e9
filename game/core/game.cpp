#include "game/core/game.h"

namespace fortwar {

Game::Game(const GamePlatform& platform) : P(platform), DXInput(platform.InputSource) {}

void Game::OnCreate(const std::string& programPath) {
  Guard([&] { FormCreate(programPath); });
}

void Game::OnClose() {
  Guard([this] { FormClose(); });
}

void Game::OnFrame() {
  if (FramesHeld) return;
  Guard([this] { DXTimerTimer(); });
}

void Game::OnTimer1() {
  // Staged enemy spawning arrives with the spawner.
}

void Game::OnTimer2() {
  Guard([this] { Timer2Timer(); });
}

void Game::ShowErrorBox(const std::string& message) {
  // The error box holds the frames while it is open; timers and network go on.
  std::string text = message;
  if (text.empty() || text.back() != '.') text += '.';
  const bool wasHeld = FramesHeld;
  FramesHeld = true;
  P.Boxes.ShowMessage(text, ApplicationTitle, TBoxIcon::Error);
  FramesHeld = wasHeld;
}

}  // namespace fortwar
