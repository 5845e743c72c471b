// The real program started with scale factors it cannot draw at: one line says so, the window
// comes at the screen's own scale, and SIGTERM still ends it at once.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "xwin_support.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Guards the start at a scale out of range (-1 crashed in Qt's backing store, 100 left SIGTERM
// unanswered for seconds): the setting is ignored with one line on standard error naming it, the
// view is 790 pixels wide as at 1x on this screen, and SIGTERM ends the game with 0. A factor in
// range is kept, with no line.
TEST(ScaleSettingsWindow, OutOfRangeFactorIsIgnoredWithOneLine) {
  struct Case {
    const char* name;
    const char* value;
    bool ignored;
  };
  for (const Case& c : {
           Case{"QT_SCALE_FACTOR", "-1", true},
           Case{"QT_SCALE_FACTOR", "0", true},
           Case{"QT_SCALE_FACTOR", "two", true},
           Case{"QT_SCALE_FACTOR", "nan", true},
           Case{"QT_SCALE_FACTOR", "100", true},
           Case{"QT_SCREEN_SCALE_FACTORS", "-1", true},
           Case{"QT_SCREEN_SCALE_FACTORS", "1;screen=1e9", true},
           Case{"QT_SCALE_FACTOR", "1.5", false},
       }) {
    const std::string setting = std::string(c.name) + "=" + c.value;
    SCOPED_TRACE(setting);
    ScratchDir dir;
    const std::filesystem::path errors = dir.File("stderr.txt");
    xwin::GameProcess game(dir.Path(), {}, {"sh", "-c", "exec \"$0\" \"$@\" 2>'" + errors.string() + "'"},
                           {{c.name, c.value}, {"QT_ENABLE_HIGHDPI_SCALING", "1"}});
    const unsigned long window = game.WaitForWindow();
    ASSERT_NE(window, 0u) << "the main window did not appear";
    const int width = xwin::WindowGeometry(window).width;
    if (c.ignored) {
      EXPECT_EQ(width, 790 + 4);
    } else {
      EXPECT_GE(width, 790 * 3 / 2);
    }
    ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
    EXPECT_EQ(game.WaitExit(), 0);

    int naming = 0;
    std::ostringstream all;
    for (const std::string& line : Lines(errors)) {
      naming += line.find(setting) != std::string::npos;
      all << line << '\n';
    }
    EXPECT_EQ(naming, c.ignored ? 1 : 0) << all.str();
  }
}

}  // namespace
