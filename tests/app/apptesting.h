#pragma once
// The one QApplication of the widget tests, made on first use.
#include <QApplication>

namespace fortwar::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "app_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down among the other statics at exit crashes.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A fixture's first base, so the application exists before its widgets.
struct WithApp {
  WithApp() { App(); }
};

}  // namespace fortwar::testing
