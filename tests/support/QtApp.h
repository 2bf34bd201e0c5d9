// The Qt application of a logic test, made once, on first use (or the one
// the test program already has).
#pragma once

#include <QCoreApplication>

namespace kestrun::test {

inline QCoreApplication& qtApp() {
  static int argc = 1;
  static char arg0[] = "kestrun_test";
  static char* argv[] = {arg0, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
  return *app;
}

}  // namespace kestrun::test
