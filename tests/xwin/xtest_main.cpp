// Entry point of the real-window tests: a QApplication on the X server in DISPLAY.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/qt/drawing.h"

int main(int argc, char** argv) {
  if (!getenv("DISPLAY")) {
    fprintf(stderr, "glowtrace_xtests: DISPLAY is not set; run it through run-under-xvfb.sh\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  platform::UseQtDrawing();
  return RUN_ALL_TESTS();
}
