// Test main for tests that draw text: fonts need a GUI application.
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>

int main(int argc, char** argv) {
  // Test discovery runs the binary without the test environment: stay headless.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
