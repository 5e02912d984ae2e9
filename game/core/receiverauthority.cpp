// Who may tell whom what. The host decides everything but what the joining
// machine's own player does, so it takes from the joining machine only that;
// the joining machine follows the host in everything. Each kind's rule stands
// in the receiver's table of kinds; this reads it.
#include <algorithm>

#include "game/core/game.h"
#include "game/core/messages.h"

namespace fortwar {

bool Game::AcceptedFromPeer(const SenderRule& rule, const std::string& text) const {
  const bool host = P.DXPlay1.IsHost();
  if (host && !rule.FromJoiner) return false;
  if (!host && !rule.BindsHost) return true;

  const std::int32_t senderSlot = 1 - LocalPlayer;
  return std::all_of(rule.Fields.begin(), rule.Fields.end(), [&](const FieldRule& f) {
    if (f.Field < 0) return true;
    const std::int32_t value = MessageField(text, f.Field);
    return f.SenderSlot ? value == senderSlot : value >= f.Low && value <= f.High;
  });
}

}  // namespace fortwar
