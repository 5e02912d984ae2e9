#include "game/core/assets.h"
#include "game/core/game.h"

namespace fortwar {

void Game::DXTimerTimer() {
  if (!P.DXDraw.CanDraw()) return;

  P.DXDraw.Fill(0);
  if (ShowBackground) P.DXDraw.Draw(pic::Bakgrund, 0, 0);

  if (ResultsShown)
    ResultsScreen();
  else if (GameOver)
    GameOverScreen();
  else if (LevelIntro)
    LevelIntroScreen();
  else if (Playing)
    PlayFrame();
  else
    TitleScreenFrame();

  P.DXDraw.Flip();
}

void Game::Timer2Timer() {
  if (LastFrameRate == 25) P.DXTimer.SetInterval(30);
  if (HomeShield > 0) {
    --HomeShield;
    if (HomeShield == 0) P.DXWaveList1.Play(snd::SweepDown);
  }
  if (!Bullets[LocalPlayer].Active) Tanks[LocalPlayer].BulletFlying = false;
  PowerUpCountdown();
  ++LevelTime;
}

}  // namespace fortwar
