// Tank movement: the full mover with every rule of the field, the reduced mover
// of replicas, and mines.
#include "game/core/assets.h"
#include "game/core/game.h"
#include "game/core/messages.h"
#include "game/core/overlap.h"
#include "game/core/isoundbank.h"
#include "game/core/wrap.h"
#include "platform/rounding.h"

namespace fortwar {
namespace {

constexpr std::int32_t TurnDraw = 100, TurnValue = 8;  // an enemy turns at random 1 step in 100
constexpr std::int32_t FireValue = 1;
// A mine lies this far behind a tank facing left or up, but touches the rear of
// one facing right or down: mines have always been laid so.
constexpr std::int32_t MineGap = 5;
constexpr std::int32_t SlowedStep = 1;  // pixels a step over a slowing tile, whatever the speed

bool Hovers(const TTank& tank) { return tank.Hover == HoverValue; }

// The rectangle the tank covers during a step of its full speed.
TRect SweptRect(const TTank& t) {
  const std::int32_t right = WrapAdd(t.X, t.Width), bottom = WrapAdd(t.Y, t.Height);
  switch (t.Direction) {
    case TDirection::drLeft: return {WrapSub(t.X, t.Speed), t.Y, right, bottom};
    case TDirection::drRight: return {t.X, t.Y, WrapAdd(right, t.Speed), bottom};
    case TDirection::drUp: return {t.X, WrapSub(t.Y, t.Speed), right, bottom};
    case TDirection::drDown: return {t.X, t.Y, right, WrapAdd(bottom, t.Speed)};
  }
  return {t.X, t.Y, right, bottom};
}

// The field's edges, tested in order; true when one stopped the step. Only the
// left edge is tested against the swept rectangle, the others against the
// position before the step, so a step may carry a tank past them once.
bool ClampToField(TTank& t, const TRect& swept, std::int32_t w, std::int32_t h) {
  if (swept.Left < 0) {
    t.X = 0;
  } else if (swept.Left > w - t.Width) {
    t.X = w - t.Width;
  } else if (t.Y < 0) {
    t.Y = 0;
  } else if (t.Y > h - t.Height) {
    t.Y = h - t.Height;
  } else {
    return false;
  }
  return true;
}

void Step(TTank& t, std::int32_t distance) {
  switch (t.Direction) {
    case TDirection::drLeft: t.X = WrapSub(t.X, distance); break;
    case TDirection::drRight: t.X = WrapAdd(t.X, distance); break;
    case TDirection::drUp: t.Y = WrapSub(t.Y, distance); break;
    case TDirection::drDown: t.Y = WrapAdd(t.Y, distance); break;
  }
}

// Flush against what stopped the step, whatever the overlap was.
void SnapAgainst(TTank& t, const TRect& blocker) {
  switch (t.Direction) {
    case TDirection::drLeft: t.X = blocker.Right; break;
    case TDirection::drRight: t.X = WrapAdd(blocker.Left, -t.Width); break;
    case TDirection::drUp: t.Y = blocker.Bottom; break;
    case TDirection::drDown: t.Y = WrapAdd(blocker.Top, -t.Height); break;
  }
}

bool StopsTank(const TWall& wall, bool hovering) {
  if (!wall.Active) return false;
  const WallTypeRule* rule = FindWallTypeRule(wall.WallType);
  return rule && (hovering ? rule->StopsHoveringTank : rule->StopsTank);
}

bool SlowsTank(const TWall& wall) {
  if (!wall.Active) return false;
  const WallTypeRule* rule = FindWallTypeRule(wall.WallType);
  return rule && rule->SlowsTank;
}

}  // namespace

bool Game::MoveTank(std::int32_t index, TDirection direction) {
  if (index < 0 || index >= TankCount) return false;
  TTank& tank = Tanks[static_cast<std::size_t>(index)];

  bool dirChanged = false;
  if (direction != tank.Direction) {
    tank.Direction = direction;
    dirChanged = true;
  }
  const bool enemy = index >= FirstEnemy;
  if (enemy && P.Rand.Random(TurnDraw) == TurnValue) {
    tank.Direction = static_cast<TDirection>(P.Rand.Random(DirectionCount));
    SendTankPosition(index);
  }
  // A direction no table knows takes no step.
  if (!IsDirection(tank.Direction)) return false;

  const TRect swept = SweptRect(tank);
  if (ClampToField(tank, swept, P.DXDraw.Width(), P.DXDraw.Height())) return false;

  // Each test asks the tank whether it hovers at that point of the step: a hover
  // picked up in the step does not count for the walls and sand before the pickup,
  // but it does for the mines after it.
  bool canMove = true;
  bool slowed = false;
  TRect blocker{};

  for (std::int32_t i = 0; i < WallCount; ++i) {
    const TWall& wall = Walls[static_cast<std::size_t>(i)];
    if (StopsTank(wall, Hovers(tank)) && OverlapTest(RgnA, RectOf(wall), swept)) {
      canMove = false;
      blocker = RectOf(wall);
      break;
    }
  }
  if (canMove && !Hovers(tank)) {
    for (std::int32_t i = 0; i < WallCount && !slowed; ++i) {
      const TWall& wall = Walls[static_cast<std::size_t>(i)];
      slowed = SlowsTank(wall) && OverlapTest(RgnA, RectOf(wall), swept);
    }
  }
  // The pickup happens even when a tank or a mine stops the step below.
  if (canMove && index == LocalPlayer) PickUpPowerUp(index, swept);
  if (canMove) {
    for (std::int32_t i = 0; i < TankCount; ++i) {
      const TTank& other = Tanks[static_cast<std::size_t>(i)];
      if (i == index || !other.Alive) continue;
      if (OverlapTest(RgnC, RectOf(other), swept)) {
        canMove = false;
        blocker = RectOf(other);
        break;
      }
    }
  }
  if (canMove && !Hovers(tank)) {
    for (std::size_t m = 1; m <= MineCount; ++m) {
      const TMine& mine = Mines[m];
      if (mine.Active && OverlapTest(RgnC, RectOf(mine), swept)) {
        MineGoesOff(index, m);
        return false;
      }
    }
  }

  if (canMove) {
    // The wave numbered LocalPlayer, not snd::Liten: the same on the host, and a
    // tank-0 step on the joining machine has always panned wave 1.
    if (index == 0) P.DXWaveList1.SetPan(LocalPlayer, SoundPan(tank.X, tank.Width));
    Step(tank, slowed ? SlowedStep : tank.Speed);
  } else {
    SnapAgainst(tank, blocker);
  }
  if (dirChanged) SendTankPosition(index);

  if (enemy && !tank.BulletFlying && P.Rand.Random(EnemyFireChance) == FireValue) FireBullet(index);
  return canMove;
}

void Game::MineGoesOff(std::int32_t index, std::size_t mine) {
  Mines[mine].Active = false;
  // Every mine on this machine is its local player's, whoever drives onto it.
  TTank& layer = Tanks[static_cast<std::size_t>(LocalPlayer)];
  layer.MinesLaid = WrapAdd(layer.MinesLaid, -1);

  TTank& tank = Tanks[static_cast<std::size_t>(index)];
  tank.Armour = 0;
  tank.Alive = false;

  if (index == LocalPlayer) {
    LocalTankLost();
    return;  // a player's death never completes a level
  }
  if (index >= FirstEnemy) EnemyDestroyed(index, true);
}

void Game::MoveTankReplica(std::int32_t index) {
  if (index < 0 || index >= TankCount) return;
  TTank& tank = Tanks[static_cast<std::size_t>(index)];
  if (!IsDirection(tank.Direction)) return;

  const TRect swept = SweptRect(tank);
  if (ClampToField(tank, swept, P.DXDraw.Width(), P.DXDraw.Height())) return;

  // One pass that ends at its first stopping wall or its first slowing tile.
  bool slowed = false;
  for (std::int32_t i = 0; i < WallCount; ++i) {
    const TWall& wall = Walls[static_cast<std::size_t>(i)];
    if (!wall.Active) continue;
    const bool stops = StopsTank(wall, false);  // water stops a hovering replica too
    if (!stops && !SlowsTank(wall)) continue;
    if (!OverlapTest(RgnA, RectOf(wall), swept)) continue;
    if (stops) return;
    slowed = !Hovers(tank);
    break;
  }
  for (std::int32_t i = 0; i < TankCount; ++i) {
    const TTank& other = Tanks[static_cast<std::size_t>(i)];
    if (i != index && other.Alive && OverlapTest(RgnC, RectOf(other), swept)) return;
  }
  Step(tank, slowed ? SlowedStep : tank.Speed);
}

bool Game::LayMine(std::int32_t index) {
  if (index < 0 || index >= TankCount) return false;
  std::size_t slot = 1;
  while (slot <= MineCount && Mines[slot].Active) ++slot;
  if (slot > MineCount) return false;  // all three lie on the field

  const TTank& t = Tanks[static_cast<std::size_t>(index)];
  TMine& mine = Mines[slot];
  mine.Active = true;
  mine.Width = MineSize;
  mine.Height = MineSize;
  // Centred across the tank's rear.
  const std::int32_t a = platform::RoundHalfEven(t.Height / 2.0 - MineSize / 2.0);
  const std::int32_t b = platform::RoundHalfEven(t.Width / 2.0 - MineSize / 2.0);
  switch (t.Direction) {
    case TDirection::drLeft: mine.X = WrapAdd(t.X, t.Width + MineGap); mine.Y = WrapAdd(t.Y, a); break;
    case TDirection::drRight: mine.X = WrapAdd(t.X, -MineSize); mine.Y = WrapAdd(t.Y, a); break;
    case TDirection::drUp: mine.X = WrapAdd(t.X, b); mine.Y = WrapAdd(t.Y, t.Height + MineGap); break;
    case TDirection::drDown: mine.X = WrapAdd(t.X, b); mine.Y = WrapAdd(t.Y, -MineSize); break;
  }
  return true;
}

}  // namespace fortwar
