// The game as a player meets it: the settings dialog, then the main window with
// the title screen; closing the window stores the high-score list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTimer>

#include "game/app/gameapp.h"
#include "game/app/mainwindow.h"

namespace fortwar {
namespace {

QSettings StoredSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "DX-Tankfort");
}

MainWindow* FindMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<MainWindow*>(w)) return window;
  return nullptr;
}

bool ShowsMoreThanBlack(const QImage& image) {
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if ((image.pixel(x, y) & 0x00FFFFFF) != 0) return true;
  return false;
}

TEST(GameApplicationTest, StartsWithTheDialogShowsTheTitleAndStoresScoresAtClose) {
  StoredSettings().clear();
  StoredSettings().sync();

  GameApplication game;
  bool dialogSeen = false, windowHiddenDuringDialog = false, titleDrawn = false;

  // The dialog is modal inside start-up; answer it with Enter's OK.
  QTimer::singleShot(300, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogSeen = dialog->windowTitle() == "DX-Tankfort";
      MainWindow* window = FindMainWindow();
      windowHiddenDuringDialog = window == nullptr || !window->isVisible();
      dialog->accept();
    }
  });
  // Then frames run in the main window; look at one and close the window.
  QTimer::singleShot(1500, [&] {
    if (MainWindow* window = FindMainWindow()) {
      titleDrawn = ShowsMoreThanBlack(window->grab().toImage());
      window->close();
    }
  });
  // A safety net so a broken start-up cannot hang the suite.
  QTimer::singleShot(10000, [] { QApplication::exit(1); });

  EXPECT_EQ(game.Run(), 0);
  EXPECT_TRUE(dialogSeen);
  EXPECT_TRUE(windowHiddenDuringDialog);
  EXPECT_TRUE(titleDrawn);

  QSettings stored = StoredSettings();
  EXPECT_EQ(stored.value("PlayMode").toString(), "0");
  EXPECT_EQ(stored.value("HighScore1").toString(), QString::fromUtf8("(Empty)$£@£$¤0"));
  EXPECT_EQ(stored.value("HighScore10").toString(), QString::fromUtf8("(Empty)$£@£$¤0"));
}

}  // namespace
}  // namespace fortwar

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
