#pragma once
// The modal dialogs of the game's start-up: the settings dialog and the opening
// of the network session.
#include "game/core/game.h"

namespace fortwar {

class PictureList;

class StartupShell final : public IStartupShell {
public:
  explicit StartupShell(PictureList& pictures) : pictures_(pictures) {}

  // The shell is part of the game's platform, so the game comes after it.
  void SetGame(Game& game) { game_ = &game; }

  bool RunSettingsDialog() override;
  // The network session comes later; until then start-up stays single-player.
  bool OpenSession() override { return false; }

private:
  PictureList& pictures_;
  Game* game_ = nullptr;
};

}  // namespace fortwar
