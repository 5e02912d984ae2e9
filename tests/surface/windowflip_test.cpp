// The main window shows every flipped frame exactly, though the surface draws
// on two images in turn and the window copies the frame instead of blending it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>
#include <QTest>

#include "game/app/input/inputdevice.h"
#include "game/app/window/mainwindow.h"
#include "tests/surface/pixelgame.h"

namespace fortwar {
namespace {

struct WindowFlipTest : ::testing::Test {
  WindowFlipTest() {
    shown.move(100, 80);
    shown.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
    run.onFlip = [this](const QImage& frame, const QRegion& changed) { shown.ShowFrame(frame, changed); };
  }

  // What the window's backing store holds once the frame's paint has run.
  QImage OnScreen() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return shown.screen()->grabWindow(shown.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  InputDevice input{false};
  MainWindow shown{input, {}};
  testing::PixelGame run;
};

TEST_F(WindowFlipTest, EachFlippedFrameIsShownExactly) {
  std::size_t checked = 0;
  const auto expectShown = [&] {
    ASSERT_FALSE(run.frames.empty());
    const QImage expected = run.frames.back().image.convertToFormat(QImage::Format_RGB32);
    const QImage actual = OnScreen();
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual, expected) << run.frames.back().name;
    ++checked;
  };
  // Title frames with the banner moving, the same frame twice, play frames,
  // and back to the title.
  for (std::int32_t t : {0, 1, 2, 2, 40}) {
    run.TitleAt(t);
    expectShown();
  }
  run.SetUpPlay();
  run.Run("play");
  expectShown();
  run.Run("play, next frame");
  expectShown();
  run.game.Playing = false;
  run.TitleAt(41);
  expectShown();
  EXPECT_EQ(checked, 8u);
}

}  // namespace
}  // namespace fortwar
