#pragma once
// The settings dialog shown at every start: play mode, display, level and
// difficulty settings. Every close saves them and applies them to the game.
#include <QDialog>

#include "game/core/playtype.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;

namespace fortwar {

class PictureList;

class TPlayType final : public QDialog {
  Q_OBJECT

public:
  TPlayType(Game& game, PictureList& pictures, QWidget* parent = nullptr);

  TPlayTypeState ControlState() const;
  bool MultiplayerChosen() const { return ControlState().MultiplayerChosen(); }

  // OK, Enter and the close box all end here, once per close.
  void done(int result) override;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void BuildControls();
  void ShowState(const TPlayTypeState& state);
  void SaveAndApply();
  void LoadBackground();

  Game& game_;
  PictureList& pictures_;

  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* PlayModeButtons = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QGroupBox* RadioGroup2 = nullptr;
  QButtonGroup* BitCountButtons = nullptr;
  QComboBox* ComboBox1 = nullptr;
};

}  // namespace fortwar
