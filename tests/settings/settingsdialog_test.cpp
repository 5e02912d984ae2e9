// The settings dialog's widgets, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "game/app/window/picturelist.h"
#include "game/app/dialogs/settingsdialog.h"
#include "game/core/assets.h"
#include "tests/app/apptesting.h"
#include "tests/platform/captionfit.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

struct SettingsDialogTest : testing::GameOnFakes, testing::WithApp, ::testing::Test {
  SettingsDialogTest() {
    game.AppDir = "/game/";
    game.LevelsPath = "/game/levels/";
  }
  PictureList pictures;

  template <typename W>
  W* Child(const TPlayType& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
};

TEST_F(SettingsDialogTest, ShowsTheControlsWithTheirCaptionsAndPlaces) {
  TPlayType dialog(game, pictures);
  EXPECT_EQ(dialog.windowTitle(), "DX-Tankfort");
  EXPECT_EQ(dialog.size(), QSize(193, 349));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  struct Expected {
    const char* name;
    QString caption;
    QRect place;
  } boxes[] = {
      {"RadioGroup1", "Choose Play Mode", {0, 0, 193, 65}},
      {"GroupBox1", "Miscellaneous settings", {0, 72, 193, 65}},
      {"GroupBox2", "Graphic settings", {0, 144, 193, 89}},
      {"RadioGroup2", "Bitcount", {112, 16, 73, 65}},
      {"GroupBox3", "Difficulty / speed settings", {0, 240, 193, 65}},
  };
  for (const Expected& e : boxes) {
    if (auto* box = Child<QGroupBox>(dialog, e.name)) {
      EXPECT_EQ(box->title(), e.caption);
      EXPECT_EQ(box->geometry(), e.place) << e.name;
    }
  }
  const Expected checks[] = {
      {"CheckBox1", "Show background bitmap", {8, 24, 145, 17}},
      {"CheckBox2", "Choose levels randomly", {8, 40, 137, 17}},
      {"CheckBox3", "Fixed Bitcount", {8, 24, 97, 17}},
      {"CheckBox4", "Fixed Ratio", {8, 40, 97, 17}},
      {"CheckBox5", "Fixed Size", {8, 56, 73, 17}},
  };
  for (const Expected& e : checks) {
    if (auto* box = Child<QCheckBox>(dialog, e.name)) {
      EXPECT_EQ(box->text(), e.caption);
      EXPECT_EQ(box->geometry(), e.place) << e.name;
      EXPECT_FALSE(box->isChecked()) << e.name;  // a first run
    }
  }
  if (auto* panel = Child<QWidget>(dialog, "Panel1")) {
    EXPECT_EQ(panel->geometry(), QRect(0, 308, 193, 41));
  }
  if (auto* ok = Child<QPushButton>(dialog, "BitBtn1")) {
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), QRect(110, 8, 75, 25));
    EXPECT_TRUE(ok->isDefault());
  }
  if (auto* label = Child<QLabel>(dialog, "Label1")) {
    EXPECT_EQ(label->text(), "Numer of simultaneus Ironclads:");
    EXPECT_EQ(label->pos(), QPoint(8, 16));
  }
  if (auto* combo = Child<QComboBox>(dialog, "ComboBox1")) {
    EXPECT_EQ(combo->geometry(), QRect(8, 32, 177, 21));
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(combo->itemText(i), QString::number(i + 2));
    EXPECT_EQ(combo->currentIndex(), 4);  // "6" on a first run
  }
  const auto playModes = Child<QGroupBox>(dialog, "RadioGroup1")->findChildren<QRadioButton*>();
  ASSERT_EQ(playModes.size(), 2);
  EXPECT_EQ(playModes[0]->text(), "Single player mode");
  EXPECT_EQ(playModes[1]->text(), "Multiplayer mode");
  EXPECT_TRUE(playModes[0]->isChecked());
  const auto bitCounts = Child<QGroupBox>(dialog, "RadioGroup2")->findChildren<QRadioButton*>();
  ASSERT_EQ(bitCounts.size(), 3);
  EXPECT_EQ(bitCounts[1]->text(), "16");
  EXPECT_TRUE(bitCounts[1]->isChecked());
}

TEST_F(SettingsDialogTest, EveryCaptionFitsItsControl) {
  TPlayType dialog(game, pictures);
  EXPECT_EQ(QFontInfo(dialog.font()).family(), "MS Sans Serif");
  const QStringList misfits = ::tests::CaptionsThatDoNotFit(dialog);
  EXPECT_TRUE(misfits.isEmpty()) << misfits.join("; ").toStdString();
  // Five group boxes, five check boxes, five radio items, the label and OK.
  EXPECT_EQ(::tests::CaptionCount(dialog), 17);
}

TEST_F(SettingsDialogTest, BackgroundBoxIsEnabledOnlyWithTheFile) {
  settings.values["ShowBackground"] = "1";
  {
    TPlayType dialog(game, pictures);
    auto* box = Child<QCheckBox>(dialog, "CheckBox1");
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());  // checked though disabled
  }
  files.files.insert("/game/bakgrund.bmp");
  TPlayType dialog(game, pictures);
  EXPECT_TRUE(Child<QCheckBox>(dialog, "CheckBox1")->isEnabled());
}

TEST_F(SettingsDialogTest, EscDoesNotCloseAndTheCloseBoxSavesAndAppliesAsCancel) {
  settings.values["SimultanTanks"] = "12";
  TPlayType dialog(game, pictures);
  dialog.show();
  Child<QRadioButton>(dialog, "RadioGroup1Item1")->setChecked(true);
  Child<QCheckBox>(dialog, "CheckBox2")->setChecked(true);

  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &esc);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(settings.writes.empty());

  EXPECT_TRUE(dialog.close());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.result() == QDialog::Accepted && dialog.MultiplayerChosen());
  EXPECT_EQ(settings.writes.size(), 8u);  // once
  EXPECT_EQ(settings.values["PlayMode"], "1");
  EXPECT_EQ(settings.values["RandomLevels"], "1");
  EXPECT_EQ(settings.values["SimultanTanks"], "-1");
  EXPECT_EQ(game.SimultanTanks, 6);
  EXPECT_TRUE(game.RandomLevels);
}

TEST_F(SettingsDialogTest, EnterPressesOk) {
  TPlayType dialog(game, pictures);
  dialog.show();
  Child<QRadioButton>(dialog, "RadioGroup1Item1")->setChecked(true);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &enter);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.MultiplayerChosen());
  EXPECT_EQ(settings.writes.size(), 8u);
  EXPECT_EQ(game.SimultanTanks, 6);
}

struct BackgroundTest : SettingsDialogTest {
  QTemporaryDir folder;
  std::string path;
  BackgroundTest() {
    game.AppDir = folder.path().toStdString() + "/";
    path = game.AppDir + "bakgrund.bmp";
    files.files.insert(path);
    settings.values["ShowBackground"] = "1";
  }
};

TEST_F(BackgroundTest, ClosingLoadsTheBackgroundPicture) {
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
  TPlayType dialog(game, pictures);
  dialog.show();
  dialog.close();
  EXPECT_TRUE(game.ShowBackground);
  EXPECT_EQ(pictures.Width(pic::Bakgrund), 640);
  EXPECT_EQ(pictures.Image(pic::Bakgrund).pixelColor(10, 10), QColor(Qt::darkGreen));
}

TEST_F(BackgroundTest, UnreadableBackgroundIsReportedAndTheCloseRunsOn) {
  QFile garbage(QString::fromStdString(path));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("not a picture");
  garbage.close();

  TPlayType dialog(game, pictures);
  dialog.show();
  QString reported;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      reported = box->text();
      box->close();
    }
  });
  dialog.close();
  EXPECT_EQ(reported, QString("Unable to read the background picture %1.")
                          .arg(QString::fromStdString(path)));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(game.ShowBackground);
  EXPECT_EQ(game.SimultanTanks, 6);
  EXPECT_EQ(settings.writes.size(), 8u);
  EXPECT_EQ(pictures.Width(pic::Bakgrund), 0);
}

// A dialog shown and active, driven by key presses to whichever control has
// the focus.
struct DialogKeysTest : SettingsDialogTest {
  DialogKeysTest() { files.files.insert("/game/bakgrund.bmp"); }  // all check boxes take the focus

  void Show(TPlayType& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  static QString Focus(const TPlayType& dialog) {
    return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString("(none)");
  }
  static QString Press(TPlayType& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog.focusWidget(), Qt::Key(key), modifiers);
    return Focus(dialog);
  }
  // Where each Tab lands, starting from the named control.
  QStringList TabStops(TPlayType& dialog, const char* from, int presses) {
    Child<QWidget>(dialog, from)->setFocus(Qt::OtherFocusReason);
    QStringList stops;
    for (int i = 0; i < presses; ++i) stops << Press(dialog, Qt::Key_Tab);
    return stops;
  }
};

TEST_F(DialogKeysTest, TabStopsOnceInEachRadioGroupOnItsSelectionAndTheOkPanelComesThird) {
  settings.values["PlayMode"] = "1";
  settings.values["BitCount"] = "2";
  TPlayType dialog(game, pictures);
  Show(dialog);
  EXPECT_EQ(TabStops(dialog, "ComboBox1", 10),
            QStringList({"RadioGroup1Item1", "CheckBox1", "CheckBox2", "BitBtn1", "CheckBox3",
                         "CheckBox4", "CheckBox5", "RadioGroup2Item2", "ComboBox1",
                         "RadioGroup1Item1"}));
  EXPECT_EQ(Press(dialog, Qt::Key_Backtab, Qt::ShiftModifier), "ComboBox1");
  EXPECT_EQ(Press(dialog, Qt::Key_Backtab, Qt::ShiftModifier), "RadioGroup2Item2");
  EXPECT_EQ(Press(dialog, Qt::Key_Backtab, Qt::ShiftModifier), "CheckBox5");
}

TEST_F(DialogKeysTest, ArrowsMoveTheSelectionRoundTheGroupAndTabFollowsIt) {
  TPlayType dialog(game, pictures);  // a first run: 16 bits
  Show(dialog);
  EXPECT_EQ(TabStops(dialog, "CheckBox5", 1), QStringList{"RadioGroup2Item1"});
  struct Step {
    int key;
    const char* focus;
    int selected;
  } steps[] = {{Qt::Key_Down, "RadioGroup2Item2", 2}, {Qt::Key_Down, "RadioGroup2Item0", 0},
               {Qt::Key_Up, "RadioGroup2Item2", 2},   {Qt::Key_Left, "RadioGroup2Item1", 1},
               {Qt::Key_Right, "RadioGroup2Item2", 2}, {Qt::Key_Right, "RadioGroup2Item0", 0}};
  for (const Step& step : steps) {
    EXPECT_EQ(Press(dialog, step.key), step.focus);
    EXPECT_EQ(dialog.ControlState().RadioGroup2, step.selected) << step.focus;
  }
  EXPECT_EQ(dialog.ControlState().RadioGroup1, 0);  // the other group is untouched
  EXPECT_EQ(TabStops(dialog, "CheckBox5", 1), QStringList{"RadioGroup2Item0"});
  EXPECT_EQ(TabStops(dialog, "ComboBox1", 1), QStringList{"RadioGroup1Item0"});
  EXPECT_EQ(Press(dialog, Qt::Key_Down), "RadioGroup1Item1");
  EXPECT_TRUE(dialog.MultiplayerChosen());
}

TEST_F(DialogKeysTest, WithNoSelectionTabLandsOnTheFirstItemAndSelectsNothing) {
  settings.values["PlayMode"] = "-1";
  settings.values["BitCount"] = "-1";
  TPlayType dialog(game, pictures);
  Show(dialog);
  EXPECT_EQ(TabStops(dialog, "ComboBox1", 1), QStringList{"RadioGroup1Item0"});
  EXPECT_EQ(TabStops(dialog, "CheckBox5", 2), QStringList({"RadioGroup2Item0", "ComboBox1"}));
  EXPECT_EQ(dialog.ControlState().RadioGroup1, NoItem);
  EXPECT_EQ(dialog.ControlState().RadioGroup2, NoItem);
  EXPECT_EQ(TabStops(dialog, "ComboBox1", 1), QStringList{"RadioGroup1Item0"});
  EXPECT_EQ(Press(dialog, Qt::Key_Down), "RadioGroup1Item1");
  EXPECT_EQ(dialog.ControlState().RadioGroup1, 1);
}

}  // namespace
}  // namespace fortwar
