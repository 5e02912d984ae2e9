#include "game/core/game.h"

namespace fortwar {

void Game::FormCreate(const std::string& programPath) {
  TypedText.clear();
  RemoteMoving = false;
  LocalMoving = false;
  RgnA = TRegion(TRect{0, 0, 40, 40});
  RgnB = TRegion(TRect{0, 0, 10, 10});
  RgnC = TRegion(TRect{0, 0, 40, 40});
  SinglePlayer = true;
  TitleFrame = 0;
  LoadHighScores();
  SpawnPoints = {TPoint{0, 0}, TPoint{320, 0}, TPoint{600, 0}};
  CurrentLevel = 1;
  P.Rand.Randomize();

  const auto slash = programPath.find_last_of('/');
  AppDir = slash == std::string::npos ? std::string("./") : programPath.substr(0, slash + 1);
  if (AppDir.back() != '/') AppDir += '/';
  LevelsPath = AppDir + "levels/";
  WallCount = 0;

  // The dialog applies the settings to the game itself on every close.
  const bool multiplayer = P.Shell.RunSettingsDialog();

  LocalPlayer = 0;
  SinglePlayer = true;
  if (multiplayer && P.Shell.OpenSession()) {
    SinglePlayer = false;
    if (!P.DXPlay1.IsHost()) LocalPlayer = 1;
  }
}

void Game::FormClose() {
  // The scratch regions need no release here; the high-score list is saved.
  SaveHighScores();
}

void Game::DXDrawInitialize() { P.DXTimer.SetEnabled(true); }

void Game::DXDrawFinalize() { P.DXTimer.SetEnabled(false); }

}  // namespace fortwar
