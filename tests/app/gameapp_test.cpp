// The game as a player meets it: the settings dialog, then the main window with
// the title screen; closing the window stores the high-score list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "game/app/gameapp.h"
#include "game/app/window/mainwindow.h"

namespace fortwar {
namespace {

// Each test stores its settings in a folder of its own: tests of the suite run
// side by side, and one's start must not clear what another just stored.
class GameApplicationTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
  }

private:
  QTemporaryDir folder_;
};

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

TEST_F(GameApplicationTest, StartsWithTheDialogShowsTheTitleAndStoresScoresAtClose) {
  StoredSettings().clear();
  StoredSettings().sync();

  GameApplication game;
  bool dialogSeen = false, windowHiddenDuringDialog = false, titleDrawn = false;

  // The dialog is modal inside start-up: answer it with Enter's OK. Then frames
  // run in the main window: look at one once the title is up, and close it.
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogSeen = dialog->windowTitle() == "DX-Tankfort";
      MainWindow* window = FindMainWindow();
      windowHiddenDuringDialog = window == nullptr || !window->isVisible();
      dialog->accept();
      return;
    }
    MainWindow* window = FindMainWindow();
    if (!dialogSeen || window == nullptr || !window->isVisible() || game.State().TitleFrame < 2) return;
    titleDrawn = ShowsMoreThanBlack(window->grab().toImage());
    driver.stop();
    window->close();
  });
  driver.start(20);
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

// A player's way through the game: F1 on the title screen starts level 1, its
// intro runs until Enter, the level is played, and Esc ends the program.
TEST_F(GameApplicationTest, F1StartsTheFirstLevelAndEscEndsTheProgram) {
  StoredSettings().clear();
  StoredSettings().sync();

  GameApplication game;
  const Game& state = game.State();
  std::vector<std::string> seen;
  std::string errorBox;

  // Each step waits until its condition holds, then presses its key.
  struct Step {
    const char* name;
    std::function<bool()> ready;
    Qt::Key key;
  };
  const std::vector<Step> steps = {
      {"title", [&] { return state.TitleFrame > 0 && !state.LevelIntro && !state.Playing; },
       Qt::Key_F1},
      {"intro", [&] { return state.LevelIntro && state.LevelName == "First Patrol"; },
       Qt::Key_Return},
      {"playing",
       [&] { return state.Playing && !state.LevelIntro && state.Tanks[0].Alive && state.Lives == 3; },
       Qt::Key_Escape},
  };
  std::size_t next = 0;

  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      errorBox = box->text().toStdString();
      box->accept();
      return;
    }
    // The settings dialog of start-up: OK.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->accept();
      return;
    }
    MainWindow* window = FindMainWindow();
    if (window == nullptr || !window->isVisible() || next >= steps.size()) return;
    if (!steps[next].ready()) return;
    seen.push_back(steps[next].name);
    QTest::keyClick(window, steps[next].key);
    ++next;
  });
  driver.start(20);
  QTimer::singleShot(15000, [] { QApplication::exit(1); });

  EXPECT_EQ(game.Run(), 0);
  driver.stop();
  EXPECT_EQ(seen, (std::vector<std::string>{"title", "intro", "playing"}));
  EXPECT_EQ(errorBox, "");
  EXPECT_EQ(state.CurrentLevel, 1);
  EXPECT_FALSE(state.P.DXTimer.Enabled()) << "Esc stops the frames";
  // Closing by Esc stored the high-score list.
  EXPECT_EQ(StoredSettings().value("HighScore1").toString(), QString::fromUtf8("(Empty)$£@£$¤0"));
}

}  // namespace
}  // namespace fortwar
