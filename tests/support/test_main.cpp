// Test entry point: a quiet offscreen QApplication, so fonts and painting work with no display.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/drawing.h"
#include "platform/sound_backend.h"

int main(int argc, char** argv) {
  // As the program does, while this is the only thread.
  platform::PrepareSoundOutput();
  // The offscreen platform always, though a caller may give it options, such as screens of its own.
  const char* platform = getenv("QT_QPA_PLATFORM");
  if (!platform || std::string(platform).rfind("offscreen:", 0) != 0) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A private runtime directory keeps Qt from warning about a missing or shared one.
  std::string runtime = std::filesystem::temp_directory_path() / ("glowtrace-test-xdg-" + std::to_string(getpid()));
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  platform::UseQtDrawing();
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(runtime, ignored);
  return result;
}
