// Power-ups: the drop of a killed carrier, the local tank's pickup and the
// one-second countdown with its blinking.
#include <algorithm>
#include <array>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/overlap.h"
#include "game/core/isoundbank.h"
#include "game/core/wrap.h"

namespace fortwar {
namespace {

constexpr std::int32_t PowerUpSize = 50;  // the pickup square and the picture
constexpr std::int32_t BlinkSeconds = 10;
// A drop lands anywhere in the upper field, not where its carrier died.
constexpr std::int32_t DropAreaWidth = 580, DropAreaHeight = 300;
// The kind each value of the drop's Random draw stands for; fire ammunition never drops.
constexpr auto DroppedKinds = std::to_array<TPowerUpKind>({
    TPowerUpKind::pkSpeed, TPowerUpKind::pkArmour, TPowerUpKind::pkFastAmmo, TPowerUpKind::pkHardAmmo,
    TPowerUpKind::pkHomeShield, TPowerUpKind::pkExtraLife, TPowerUpKind::pkHover,
});
constexpr std::int32_t TopBulletSpeed = 10;
constexpr std::int32_t ArmourGain = 3;
constexpr std::int32_t BulletSpeedGain = 2;
constexpr std::int32_t ShieldGain = 20;

}  // namespace

void Game::SpawnPowerUp() {
  const auto slot = std::find_if(PowerUps.begin(), PowerUps.end(),
                                 [](const TPowerUp& p) { return !p.Active; });
  if (slot == PowerUps.end()) return;  // six on the field: the drop is lost

  TPowerUp& powerUp = *slot;
  const auto draw = P.Rand.Random(static_cast<std::int32_t>(DroppedKinds.size()));
  powerUp.Kind = DroppedKinds[static_cast<std::size_t>(draw)];
  powerUp.X = P.Rand.Random(DropAreaWidth);
  powerUp.Y = P.Rand.Random(DropAreaHeight);
  powerUp.Active = true;
  powerUp.TimeLeft = PowerUpLifetime;
  powerUp.Visible = true;

  if (IsNetworkHost()) {
    const auto k = static_cast<std::int32_t>(slot - PowerUps.begin());
    SendGameMessage(gmPowerUpSpawned, MessageFields(k, powerUp.Kind, powerUp.X, powerUp.Y));
  }
}

void Game::PickUpPowerUp(std::int32_t index, const TRect& swept) {
  // A blinked-out power-up can be taken too: only Active counts.
  for (std::int32_t k = 0; k < PowerUpCount; ++k) {
    TPowerUp& powerUp = PowerUps[static_cast<std::size_t>(k)];
    if (!powerUp.Active) continue;
    if (!OverlapTest(RgnC, RectOf(powerUp.X, powerUp.Y, PowerUpSize, PowerUpSize), swept)) continue;

    TTank& tank = Tanks[static_cast<std::size_t>(index)];
    if (!SinglePlayer) SendGameMessage(gmPowerUpTaken, MessageFields(k, index));
    powerUp.Active = false;
    P.DXWaveList1.SetPan(snd::Fanfar, SoundPan(tank.X, tank.Width));
    P.DXWaveList1.Play(snd::Fanfar);

    ApplyPowerUpEffect(powerUp.Kind, tank, true);
    return;  // one per step
  }
}

void Game::ApplyPowerUpEffect(TPowerUpKind kind, TTank& tank, bool ownTank) {
  switch (kind) {
    case TPowerUpKind::pkSpeed:
      if (tank.Speed < TopSpeed) ++tank.Speed;
      break;
    case TPowerUpKind::pkArmour:
      tank.Armour = WrapAdd(tank.Armour, ArmourGain);
      // The copy of the other machine's tank stops hovering with armour.
      if (!ownTank) tank.Hover = ArmourHover;
      break;
    case TPowerUpKind::pkFastAmmo:
      // Tested before the gain, so the speed may end one above the top.
      if (tank.BulletSpeed < TopBulletSpeed) tank.BulletSpeed += BulletSpeedGain;
      tank.Ammo = TAmmoKind::akFast;
      break;
    case TPowerUpKind::pkHardAmmo:
      tank.Ammo = TAmmoKind::akHard;
      break;
    case TPowerUpKind::pkHomeShield:
      HomeShield = WrapAdd(HomeShield, ShieldGain);
      break;
    case TPowerUpKind::pkExtraLife:  // the lives of this machine's own player only
      if (ownTank) Lives = WrapAdd(Lives, 1);
      break;
    case TPowerUpKind::pkHover:
      if (ownTank) tank.Hover = HoverValue;
      break;
    case TPowerUpKind::pkFireAmmo:
      tank.Ammo = TAmmoKind::akFire;
      break;
  }
}

void Game::PowerUpCountdown() {
  for (TPowerUp& powerUp : PowerUps) {
    if (!powerUp.Active) continue;
    powerUp.TimeLeft = WrapAdd(powerUp.TimeLeft, -1);
    if (powerUp.TimeLeft >= 1 && powerUp.TimeLeft <= BlinkSeconds) powerUp.Visible = !powerUp.Visible;
    if (powerUp.TimeLeft == 0) powerUp.Active = false;
  }
}

}  // namespace fortwar
