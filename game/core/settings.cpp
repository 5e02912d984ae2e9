#include "game/core/game.h"
#include "game/core/storedtext.h"

namespace fortwar {

std::string Game::RegReadString(const std::string& name) {
  const std::optional<std::string> stored = P.Settings.Read(name);
  if (!stored || TextLength(*stored) > StoredTextLimit) return {};
  // The text ends at its first zero, as a C string would.
  return stored->substr(0, stored->find('\0'));
}

void Game::RegWriteString(const std::string& name, const std::string& value) {
  P.Settings.Write(name, value);
}

}  // namespace fortwar
