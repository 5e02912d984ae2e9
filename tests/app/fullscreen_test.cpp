// The main window's switch between window and full screen, the scaling of the
// frame, the choice of a display mode, and the chat window behind the shell.
#include <gtest/gtest.h>

#include <SDL.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <stdexcept>

#include "game/app/dialogs/chatwindow.h"
#include "game/app/input/inputdevice.h"
#include "game/app/window/mainwindow.h"
#include "game/app/window/picturelist.h"
#include "game/app/window/qtsurface.h"
#include "game/app/window/windowshell.h"
#include "tests/app/apptesting.h"
#include "tests/support/fakeplatform.h"

namespace fortwar {
namespace {

struct FrameCase {
  QSize window;
  QRect target;
};

TEST(ScaledFrameRectTest, LargestFactorWithTheShapeKeptCentred) {
  const std::vector<FrameCase> cases = {
      {{640, 480}, {0, 0, 640, 480}},       // the window itself: no scaling
      {{800, 600}, {0, 0, 800, 600}},       // same shape, 1.25
      {{1920, 1080}, {240, 0, 1440, 1080}}, // wide: bars left and right
      {{1366, 768}, {171, 0, 1024, 768}},
      {{1280, 1024}, {0, 32, 1280, 960}},   // tall: bars above and below
      {{2560, 1600}, {213, 0, 2133, 1600}},
      {{320, 240}, {0, 0, 320, 240}},       // smaller than the frame: shrunk
  };
  for (const FrameCase& c : cases) {
    EXPECT_EQ(ScaledFrameRect(QSize(640, 480), c.window), c.target)
        << c.window.width() << "x" << c.window.height();
  }
}

struct FullScreenTest : testing::WithApp, ::testing::Test {
  FullScreenTest() : FullScreenTest(false) {}
  explicit FullScreenTest(bool useJoystick) : input(useJoystick) {
    window.move(100, 80);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QScreen& Screen() { return *window.screen(); }

  InputDevice input;
  MainWindow window{input, {}};
  PictureList pictures;
  QtSurface surface{pictures, [this](const QImage& frame, const QRegion& changed) { window.ShowFrame(frame, changed); }};
  testing::FakeSession session;
  TChatform chat{session, {}};
  WindowShell shell{window, surface, chat};
};

TEST_F(FullScreenTest, FullScreenCoversTheScreenWithoutBorderOrPointerAndComesBack) {
  const QRect placement = window.geometry();
  shell.SetFullScreen(true);
  EXPECT_TRUE(shell.FullScreen());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isFullScreen());
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(window.geometry(), Screen().geometry());

  shell.SetFullScreen(false);
  EXPECT_FALSE(shell.FullScreen());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor) << "the pointer is back";
  EXPECT_EQ(window.geometry(), placement);
  EXPECT_EQ(window.minimumSize(), QSize(640, 480));
  EXPECT_EQ(window.maximumSize(), QSize(640, 480));
}

TEST_F(FullScreenTest, TheFrameFillsTheScreenScaled) {
  QImage frame(640, 480, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::red);
  frame.setPixel(639, 479, qRgb(0, 0, 255));  // the last pixel lands in the corner
  window.ShowFrame(frame);
  shell.SetFullScreen(true);
  const QImage shown = window.grab().toImage();
  const QRect target = ScaledFrameRect(frame.size(), Screen().size());
  ASSERT_EQ(shown.size(), Screen().size());
  EXPECT_EQ(shown.pixelColor(target.topLeft()), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(target.bottomRight()), QColor(Qt::blue));
  EXPECT_EQ(shown.pixelColor(target.center()), QColor(Qt::red));
}

// A screen of the field's own shape is the case where the scaled frame covers
// the whole window, and still it must be scaled, not copied.
TEST_F(FullScreenTest, AWindowLargerThanTheFrameShowsItScaledWhateverItsShape) {
  QImage frame(640, 480, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::red);
  frame.setPixel(639, 479, qRgb(0, 0, 255));
  for (const QSize size : {QSize(1024, 768), QSize(800, 600), QSize(1280, 720)}) {
    window.setFixedSize(size);
    window.ShowFrame(frame);
    const QImage shown = window.grab().toImage();
    const QRect target = ScaledFrameRect(frame.size(), size);
    ASSERT_EQ(shown.size(), size);
    EXPECT_EQ(shown.pixelColor(target.bottomRight()), QColor(Qt::blue)) << size.width() << "x" << size.height();
    EXPECT_EQ(shown.pixelColor(target.center()), QColor(Qt::red)) << size.width() << "x" << size.height();
  }
}

TEST_F(FullScreenTest, TheScreenOffersItsOwnModeAnd640x480AtEveryBitCount) {
  const std::vector<TDisplayMode> modes = WindowShell::DisplayModesOf(&Screen());
  const QSize pixels = Screen().size() * Screen().devicePixelRatio();
  const std::vector<TDisplayMode> expected = {{pixels.width(), pixels.height(), Screen().depth()},
                                              {640, 480, 8},
                                              {640, 480, 16},
                                              {640, 480, 24},
                                              {640, 480, 32}};
  EXPECT_EQ(modes, expected);
}

TEST_F(FullScreenTest, FullScreenStartsDrawingWhenAModeFits) {
  for (const int bits : {8, 16, 24}) {
    const TDisplaySettings display{bits, true, true, true};
    shell.FinalizeSurface();
    EXPECT_FALSE(surface.CanDraw());
    shell.SetFullScreen(true);
    shell.InitializeSurface(display);
    EXPECT_TRUE(surface.CanDraw()) << bits;
    shell.FinalizeSurface();
    shell.SetFullScreen(false);
  }
}

TEST_F(FullScreenTest, NoFittingModeRaisesAnErrorAndDrawingStaysOff) {
  int asked = 0;
  shell.SetDisplayModeSource([&](const QScreen* screen) {
    ++asked;
    EXPECT_EQ(screen, window.screen());
    return std::vector<TDisplayMode>{{1024, 768, 32}};
  });
  const TDisplaySettings display{16, true, true, true};

  // In a window the display settings do not count.
  shell.FinalizeSurface();
  shell.InitializeSurface(display);
  EXPECT_TRUE(surface.CanDraw());
  EXPECT_EQ(asked, 0);

  shell.FinalizeSurface();
  shell.SetFullScreen(true);
  try {
    shell.InitializeSurface(display);
    ADD_FAILURE() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No display mode fits the display settings (640 x 480 at 16 bits)");
  }
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(surface.CanDraw());
  // The next switch goes back to the window, where drawing starts again.
  shell.SetFullScreen(false);
  shell.InitializeSurface(display);
  EXPECT_TRUE(surface.CanDraw());
}

TEST_F(FullScreenTest, ChatIsShownInFrontWithLinesAddedAtTheEnd) {
  auto* memo = chat.findChild<QPlainTextEdit*>("Memo1");
  ASSERT_NE(memo, nullptr);
  shell.AddChatLine("Bo > one");
  EXPECT_FALSE(chat.isVisible());
  shell.ShowChat();
  EXPECT_TRUE(chat.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&chat));
  shell.AddChatLine("Bo > <b>two</b>");
  EXPECT_EQ(memo->toPlainText(), "Bo > one\nBo > <b>two</b>");
}

TEST_F(FullScreenTest, CloseClosesTheMainWindow) {
  shell.Close();
  EXPECT_FALSE(window.isVisible());
}

// The held keys as the frame polls them, around switches of the display.
struct SwitchedInputTest : FullScreenTest {
  explicit SwitchedInputTest(bool useJoystick = false) : FullScreenTest(useJoystick) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Switch() {
    shell.SetFullScreen(!shell.FullScreen());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
  }
  void Send(QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
  }
};

TEST_F(SwitchedInputTest, HeldKeysSteerInFullScreenAndInTheWindowAfterEverySwitch) {
  const std::pair<int, TInputState> held[] = {{Qt::Key_Up, TInputState::inUp},
                                              {Qt::Key_Down, TInputState::inDown},
                                              {Qt::Key_H, TInputState::inLeft},
                                              {Qt::Key_Z, TInputState::inButton1}};
  for (int round = 1; round <= 4; ++round) {
    Switch();
    ASSERT_EQ(window.isFullScreen(), round % 2 == 1);
    for (const auto& [key, state] : held) {
      Send(QEvent::KeyPress, key);
      EXPECT_EQ(input.Poll(), MaskOf(state)) << "after switch " << round << ", key 0x" << std::hex << key;
      Send(QEvent::KeyRelease, key);
      EXPECT_EQ(input.Poll(), 0u) << "after switch " << round;
    }
  }
}

TEST_F(SwitchedInputTest, AKeyHeldAcrossASwitchDoesNotStick) {
  for (int round = 1; round <= 2; ++round) {
    // Its release may go to the native window the switch replaced.
    Send(QEvent::KeyPress, Qt::Key_Left);
    ASSERT_EQ(input.Poll(), MaskOf(TInputState::inLeft));
    Switch();
    EXPECT_EQ(input.Poll(), 0u) << "switch " << round;
    Send(QEvent::KeyPress, Qt::Key_Left);
    EXPECT_EQ(input.Poll(), MaskOf(TInputState::inLeft)) << "pressed again, switch " << round;
    Send(QEvent::KeyRelease, Qt::Key_Left);
  }
}

// Joystick 0 as an SDL virtual joystick.
struct SwitchedJoystickTest : SwitchedInputTest {
  SwitchedJoystickTest() : SwitchedInputTest(true) {
    if (SDL_NumJoysticks() != 0) return;  // a real one would be joystick 0
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    if (device >= 0) stick = SDL_JoystickOpen(device);
  }
  ~SwitchedJoystickTest() override {
    if (stick != nullptr) SDL_JoystickClose(stick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
  }
  void Set(Sint16 axisY, bool button1) {
    SDL_JoystickSetVirtualAxis(stick, 1, axisY);
    SDL_JoystickSetVirtualButton(stick, 0, button1 ? SDL_PRESSED : SDL_RELEASED);
  }

  int device = -1;
  SDL_Joystick* stick = nullptr;
};

TEST_F(SwitchedJoystickTest, TheJoystickSteersAndFiresAfterEverySwitch) {
  if (stick == nullptr) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  for (int round = 0; round <= 4; ++round) {
    if (round > 0) Switch();
    Set(SDL_JOYSTICK_AXIS_MIN, true);
    EXPECT_EQ(input.Poll(), MaskOf(TInputState::inUp) | MaskOf(TInputState::inButton1))
        << "after switch " << round;
    Set(0, false);
    EXPECT_EQ(input.Poll(), 0u) << "after switch " << round;
  }
}

// Alt+Enter as the player presses it: through the main window's keys into the
// game's key commands and back out to the shell.
struct AltEnterThroughWindowTest : FullScreenTest {
  AltEnterThroughWindowTest() {
    window.SetKeyEvents(GameKeyEvents::Of(game));
    game.SinglePlayer = true;
    boxes.game = &game;
    surface.Initialize();
    game.OnSurfaceInitialized();
  }
  void PressAltEnter() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier, "\r");
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::AltModifier);
    QApplication::sendEvent(&window, &release);
  }

  testing::FakePlatform fakes;
  testing::FakeBoxes& boxes = fakes.boxes;
  Game game{GamePlatform{surface, fakes.sound, fakes.input, fakes.session, fakes.dxTimer,
                         fakes.timer1, fakes.timer2, fakes.settings, fakes.files, fakes.boxes,
                         fakes.random, fakes.shell, shell}};
};

TEST_F(AltEnterThroughWindowTest, SwitchesToFullScreenAndBackWithTheFramesRunning) {
  ASSERT_TRUE(fakes.dxTimer.Enabled());
  PressAltEnter();
  EXPECT_TRUE(window.isFullScreen());
  EXPECT_TRUE(surface.CanDraw());
  EXPECT_TRUE(fakes.dxTimer.Enabled());
  PressAltEnter();
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_EQ(window.size(), QSize(640, 480));
  EXPECT_TRUE(surface.CanDraw());
  EXPECT_TRUE(fakes.dxTimer.Enabled());
  EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(AltEnterThroughWindowTest, NoFittingModeShowsTheErrorAndTheNextSwitchGoesBack) {
  shell.SetDisplayModeSource([](const QScreen*) { return std::vector<TDisplayMode>{}; });
  PressAltEnter();
  ASSERT_EQ(boxes.messages.size(), 1u);
  EXPECT_EQ(boxes.messages[0].text, "No display mode fits the display settings (640 x 480 at 16 bits).");
  EXPECT_TRUE(window.isFullScreen()) << "the style the switch set stays";
  EXPECT_FALSE(surface.CanDraw());
  EXPECT_FALSE(fakes.dxTimer.Enabled());

  PressAltEnter();
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_TRUE(surface.CanDraw());
  EXPECT_TRUE(fakes.dxTimer.Enabled());
  EXPECT_EQ(boxes.messages.size(), 1u);
}

}  // namespace
}  // namespace fortwar
