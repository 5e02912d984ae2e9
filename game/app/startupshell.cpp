#include "game/app/startupshell.h"

#include "game/app/settingsdialog.h"

namespace fortwar {

bool StartupShell::RunSettingsDialog() {
  if (!game_) return false;
  TPlayType dialog(*game_, pictures_);
  // The close box closes as Cancel: the settings still apply, but only OK can
  // ask for network play.
  const bool ok = dialog.exec() == QDialog::Accepted;
  return ok && dialog.MultiplayerChosen();
}

}  // namespace fortwar
