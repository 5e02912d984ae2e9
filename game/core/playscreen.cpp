// The play frame: the field drawn in layers around the frame's simulation, the
// HUD, and the bones overlay once the local player is out.
#include <array>

#include "game/core/assets.h"
#include "game/core/game.h"
#include "platform/intconv.h"
#include "platform/rounding.h"

namespace fortwar {
namespace {

constexpr int BonesStartY = 500;  // below the field, so the overlay rises into view
constexpr int BonesTextRoom = 50;
constexpr int LocalDeathVolume = 0;
constexpr std::int32_t BonesTopSpeed = 5;  // pixels per frame on each axis

int Ordinal(TDirection d) { return static_cast<int>(d); }

// One draw: 1 to BonesTopSpeed.
std::int32_t BonesSpeed(IRandom& rand) { return rand.Random(BonesTopSpeed) + 1; }

// The picture of each power-up kind, 1 to 8.
constexpr auto PowerUpPictures = std::to_array<int>({
    NoPicture, pic::puSpeed, pic::puArmour, pic::puFastammo, pic::puHardammo,
    pic::puHomeShield, pic::XLife, pic::puHover, pic::puFireAmmo});
static_assert(PowerUpPictures.size() == static_cast<std::size_t>(TPowerUpKind::pkFireAmmo) + 1,
              "every power-up kind needs its picture");

// A player's small tank wears its power-ups over its body, by direction.
constexpr std::array<int, DirectionCount> HoverPictures = {pic::hoverv, pic::hoverh, pic::hoveru, pic::hovern};

// The active walls of one layer, in table order.
void DrawWalls(const Game& g, WallLayer layer) {
  for (std::int32_t i = 0; i < g.WallCount; ++i) {
    const TWall& wall = g.Walls[static_cast<std::size_t>(i)];
    if (!wall.Active) continue;
    const WallTypeRule* rule = FindWallTypeRule(wall.WallType);
    if (!rule || rule->Layer != layer) continue;
    const int picture = WallPicture(*rule, wall.HitPoints);
    if (picture != NoPicture) g.P.DXDraw.Draw(picture, wall.X, wall.Y);
  }
}

}  // namespace

void Game::PlayFrame() {
  DrawGroundLayer();

  SimulateFrame();

  DrawMovingObjects();
  DrawTopLayer();
  DrawPowerUps();
  DrawHud();
  LastFrameRate = P.DXTimer.FrameRate();
  if (LocalPlayerOut) DrawBonesOverlay();
}

void Game::DrawGroundLayer() {
  DrawWalls(*this, WallLayer::Ground);
  P.DXDraw.Draw(HomeShield > 0 ? pic::HemmetMedSkold : pic::Hemmet, HomeBaseRect.Left, HomeBaseRect.Top);
}

void Game::DrawMovingObjects() {
  for (const TBullet& bullet : Bullets) {
    if (!bullet.Active || !IsDirection(bullet.Direction)) continue;
    const int d = Ordinal(bullet.Direction);
    int picture = pic::SkottVanster + d;
    // A player's bullet looks like the owner's current ammunition.
    if (IsPlayerSlot(bullet.Owner)) {
      const TAmmoKind ammo = Tanks[static_cast<std::size_t>(bullet.Owner)].Ammo;
      if (ammo == TAmmoKind::akHard) picture = pic::SkottHart + d;
      if (ammo == TAmmoKind::akFast) picture = pic::SkottSnabbt + d;
    }
    P.DXDraw.Draw(picture, bullet.X, bullet.Y);
  }

  for (std::size_t m = 1; m <= MineCount; ++m) {
    if (Mines[m].Active) P.DXDraw.Draw(pic::mina, Mines[m].X, Mines[m].Y);
  }

  for (const TTank& tank : Tanks) {
    if (!tank.Alive) continue;
    const TankKindRule* rule = FindTankKindRule(tank.Kind);
    if (rule && IsDirection(tank.Direction)) {
      const int d = Ordinal(tank.Direction);
      P.DXDraw.Draw(rule->Pictures[static_cast<std::size_t>(d)], tank.X, tank.Y);
      if (tank.Kind == TTankKind::tkSmall) {
        if (tank.Speed > 2) P.DXDraw.Draw(pic::LitenSnabb + d, tank.X, tank.Y);
        if (tank.Armour > 1) P.DXDraw.Draw(pic::LitenShield + d, tank.X, tank.Y);
        if (tank.Hover == HoverValue) P.DXDraw.Draw(HoverPictures[static_cast<std::size_t>(d)], tank.X, tank.Y);
      }
    }
    if (tank.CarriesPowerUp) P.DXDraw.Draw(pic::Powerup, tank.X, tank.Y);
  }
}

void Game::DrawTopLayer() {
  // Forest goes over the tanks, mines and bullets under it.
  DrawWalls(*this, WallLayer::Top);
}

void Game::DrawPowerUps() {
  for (const TPowerUp& powerUp : PowerUps) {
    if (!powerUp.Active || !powerUp.Visible) continue;
    const auto kind = static_cast<std::size_t>(powerUp.Kind);
    if (kind >= 1 && kind < PowerUpPictures.size()) P.DXDraw.Draw(PowerUpPictures[kind], powerUp.X, powerUp.Y);
  }
}

void Game::DrawHud() {
  P.DXDraw.Draw(pic::Strvs, 10, 460);
  P.DXDraw.Draw(pic::Strvs, 600, 10);

  // Name and style stay as the last text left them (bold after the bones text).
  ICanvas& canvas = P.DXDraw.AcquireCanvas();
  canvas.SetBrushClear();
  canvas.SetFontColor(clWhite);
  canvas.SetFontSize(12);
  canvas.TextOut(570, 456, "FPS: " + platform::IntToStr(P.DXTimer.FrameRate()));
  canvas.TextOut(0, 0, "TIME: " + platform::IntToStr(LevelTime));
  canvas.TextOut(30, 456, platform::IntToStr(Lives));
  // Smart tanks still to come are not counted.
  const std::int32_t enemiesToCome = WrapAdd(WrapAdd(LeftSmall, LeftFast), WrapAdd(LeftLarge, LeftBauta));
  canvas.TextOut(620, 6, platform::IntToStr(enemiesToCome));
  const TTank& local = Tanks[static_cast<std::size_t>(LocalPlayer)];
  if (local.Armour > 1) {
    canvas.SetFontColor(clAqua);
    canvas.SetFontSize(10);
    canvas.TextOut(15, 442, platform::IntToStr(local.Armour));
  }
  P.DXDraw.ReleaseCanvas();
}

void Game::EndLocalGame() {
  if (LocalPlayerOut) return;
  StartBonesOverlay();
  P.DXWaveList1.Stop(snd::Liten);
  P.DXWaveList1.SetVolume(snd::Litensprangs, LocalDeathVolume);
  P.DXWaveList1.Play(snd::Litensprangs);
  HomeShield = 0;
  SavedTanks[0].Speed = 0;
  SavedTanks[1].Speed = 0;
  TotalScore = WrapAdd(TotalScore, LevelScore);
  Tanks[static_cast<std::size_t>(LocalPlayer)].Alive = false;
  P.Timer2.SetEnabled(false);
  LocalPlayerOut = true;
}

void Game::StartBonesOverlay() {
  BonesDX = BonesSpeed(P.Rand);
  BonesDY = BonesSpeed(P.Rand);
  BonesX = platform::RoundHalfEven(P.DXDraw.Width() / 2.0 - P.DXDraw.PictureWidth(pic::Bones) / 2.0);
  BonesY = BonesStartY;
}

void Game::DrawBonesOverlay() {
  const int w = P.DXDraw.Width(), h = P.DXDraw.Height();
  const int wb = P.DXDraw.PictureWidth(pic::Bones), hb = P.DXDraw.PictureHeight(pic::Bones);
  BonesX = WrapAdd(BonesX, BonesDX);
  BonesY = WrapAdd(BonesY, BonesDY);
  // Tested after the move, so the picture may stand past an edge for a frame.
  if (BonesX < 0) BonesDX = BonesSpeed(P.Rand);
  if (w - wb < BonesX) BonesDX = -BonesSpeed(P.Rand);
  if (BonesY < 0) BonesDY = BonesSpeed(P.Rand);
  if (h - hb < WrapAdd(BonesY, BonesTextRoom)) BonesDY = -BonesSpeed(P.Rand);
  P.DXDraw.Draw(pic::Bones, BonesX, BonesY);

  ICanvas& canvas = P.DXDraw.AcquireCanvas();
  canvas.SetBrushClear();
  canvas.SetFontName("Comic Sans MS");
  canvas.SetFontColor(clLime);
  canvas.SetFontSize(20);
  canvas.SetFontStyle(fsBold);
  const std::string text = "Your score: " + platform::IntToStr(TotalScore);
  const int x = platform::RoundHalfEven(wb / 2.0 + BonesX - canvas.TextWidth(text) / 2.0);
  canvas.TextOut(x, WrapAdd(BonesY, hb), text);
  P.DXDraw.ReleaseCanvas();
}

}  // namespace fortwar
