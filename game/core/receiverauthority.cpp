// Who may tell whom what. The host decides everything but what the joining
// machine's own player does, so it takes from the joining machine only that;
// the joining machine follows the host in everything.
#include <algorithm>
#include <array>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"

namespace fortwar {
namespace {

// A condition on one field of the text.
struct FieldRule {
  std::int32_t Field = -1;  // -1: no condition
  bool SenderSlot = false;  // the field must name the sender's own slot
  std::int32_t Low = 0, High = 0;  // else it must lie in Low .. High
};

struct PeerRule {
  std::int32_t Kind;
  // The joining machine checks it too; otherwise it takes whatever the host sends.
  bool OnEitherMachine;
  std::array<FieldRule, 2> Fields;
};

constexpr FieldRule SendersOwn(std::int32_t field) { return {field, true, 0, 0}; }
constexpr FieldRule InRange(std::int32_t field, std::int32_t low, std::int32_t high) {
  return {field, false, low, high};
}

// What the host takes from the joining machine; anything else from it is dropped.
constexpr auto PeerRules = std::to_array<PeerRule>({
    {gmTankPosition, false, {SendersOwn(0)}},
    // Field 0 names the sender's player slot, so this is the player form.
    {gmTankSpawned, false, {SendersOwn(0)}},
    {gmBulletFired, false, {SendersOwn(0), SendersOwn(1)}},
    {gmPowerUpTaken, false, {SendersOwn(1)}},
    {gmMoveStart, false, {}},
    {gmMoveStop, false, {}},
    {gmLevelScores, false, {}},
    {gmPause, false, {}},
    {gmChat, false, {}},
    {gmPlaySound, false, {InRange(0, snd::Iamdead, snd::watchhouse)}},  // the taunts
    {gmPlayerOut, false, {SendersOwn(0)}},
    {gmPlayerRejoin, false, {SendersOwn(0)}},
    // No machine sends it; whoever does may move only its own tank.
    {gmTankMove, true, {SendersOwn(0)}},
});

}  // namespace

bool Game::AcceptedFromPeer(std::int32_t kind, const std::string& text) const {
  const auto rule = std::find_if(PeerRules.begin(), PeerRules.end(),
                                 [&](const PeerRule& r) { return r.Kind == kind; });
  const bool host = P.DXPlay1.IsHost();
  if (rule == PeerRules.end()) return !host;
  if (!host && !rule->OnEitherMachine) return true;

  const std::int32_t senderSlot = 1 - LocalPlayer;
  return std::all_of(rule->Fields.begin(), rule->Fields.end(), [&](const FieldRule& f) {
    if (f.Field < 0) return true;
    const std::int32_t value = MessageField(text, f.Field);
    return f.SenderSlot ? value == senderSlot : value >= f.Low && value <= f.High;
  });
}

}  // namespace fortwar
