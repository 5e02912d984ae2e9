// The session's events: the other player joining and leaving, and the chat
// window's Send.
#include "game/core/game.h"
#include "game/core/messages.h"

namespace fortwar {

void Game::DXPlay1AddPlayer(const std::string& name, bool remote) {
  // The local player's own entry raises the event too; and a joining machine
  // learns of nobody, since the players already there raise none.
  if (!remote || !P.DXPlay1.IsHost()) return;
  P.Boxes.ShowMessage(name + " is ready!", ApplicationTitle, TBoxIcon::None);
}

void Game::DXPlay1DeletePlayer(const std::string& name) {
  // The game runs on alone, still as a network game.
  P.Boxes.ShowMessage(name + " left the game...", ApplicationTitle, TBoxIcon::None);
}

void Game::ChatButton1Click(const std::string& text) { SendGameMessage(gmChat, text); }

}  // namespace fortwar
