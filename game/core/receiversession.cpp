// The session's events: the other player joining and leaving, and the chat
// window's Send.
#include <utility>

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
  // Before the notice: frames go on behind it, already as the host.
  TakeHostSlot();
  // The game runs on alone, still as a network game.
  P.Boxes.ShowMessage(name + " left the game...", ApplicationTitle, TBoxIcon::None);
}

void Game::TakeHostSlot() {
  if (SinglePlayer || !P.DXPlay1.IsHost() || LocalPlayer == 0) return;
  // Every joiner plays slot 1, so the host must stand in slot 0; the departed
  // player's tank, bullet and in-game flag go to slot 1 in exchange.
  std::swap(Tanks[0], Tanks[1]);
  std::swap(Bullets[0], Bullets[1]);
  for (std::int32_t slot : {0, 1}) {
    TBullet& bullet = Bullets[static_cast<std::size_t>(slot)];
    // A player's bullet belongs to the tank of its own slot.
    if (bullet.Owner == 0 || bullet.Owner == 1) bullet.Owner = slot;
  }
  std::swap(SavedTanks[0], SavedTanks[1]);
  std::swap(Player0InGame, Player1InGame);
  LocalPlayer = 0;
  // Nobody drives the departed player's tank any more.
  RemoteMoving = false;
}

void Game::ChatButton1Click(const std::string& text) { SendGameMessage(gmChat, text); }

}  // namespace fortwar
