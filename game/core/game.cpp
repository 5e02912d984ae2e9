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
  Guard([this] { Timer1Timer(); });
}

void Game::OnTimer2() {
  Guard([this] { Timer2Timer(); });
}

void Game::OnKeyDown(std::uint16_t key, bool alt) {
  Guard([&] { FormKeyDown(key, alt); });
}

void Game::OnKeyUp(std::uint16_t key) {
  Guard([&] { FormKeyUp(key); });
}

void Game::OnKeyPress(char key) {
  Guard([&] { FormKeyPress(key); });
}

void Game::OnMessage(const std::string& from, std::span<const std::uint8_t> packet) {
  Guard([&] { DXPlay1Message(from, packet); });
}

void Game::OnPlayerJoined(const std::string& name, bool remote) {
  Guard([&] { DXPlay1AddPlayer(name, remote); });
}

void Game::OnPlayerLeft(const std::string& name) {
  Guard([&] { DXPlay1DeletePlayer(name); });
}

void Game::OnChatSend(const std::string& text) {
  Guard([&] { ChatButton1Click(text); });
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
