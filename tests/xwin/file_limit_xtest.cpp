// The real program under a file-size limit of zero: every write fails, the program goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "real_game.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A box of the game's, once one is on the screen: a window captioned with the bare title.
unsigned long WaitForBox(pid_t pid, unsigned long except) {
  unsigned long box = 0;
  xwin::WaitFor(
      [&] {
        for (unsigned long w : xwin::ProcessWindows(pid)) {
          if (w != except && xwin::WindowName(w) == "Glowtrace v1.0") box = w;
        }
        return box != 0;
      },
      10000);
  return box;
}

// Guards the file-size limit (prlimit --fsize=0, as a quota or a careful administrator sets):
// the score file cannot be created, which start-up reports with its two boxes; the program is not
// ended by SIGXFSZ, leaves no half-written file, and then runs and closes normally.
TEST(FileSizeLimit, StartUpShowsTheSaveBoxTwiceAndRuns) {
  ScratchDir dir;
  xwin::GameProcess game(dir.Path(), {}, {"prlimit", "--fsize=0", "--"});
  unsigned long last = 0;
  for (int box = 0; box < 2; ++box) {
    SCOPED_TRACE("box " + std::to_string(box + 1));
    const unsigned long shown = WaitForBox(game.Pid(), last);
    ASSERT_NE(shown, 0u) << "no box";
    EXPECT_FALSE(game.WaitExit(0).has_value()) << "the program ended";
    xwin::Focus(shown);
    xwin::Xdotool("key Return");
    ASSERT_TRUE(xwin::WaitFor(
        [&] {
          const auto windows = xwin::ProcessWindows(game.Pid());
          return std::find(windows.begin(), windows.end(), shown) == windows.end();
        },
        5000));
    last = shown;
  }
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "no main window after the boxes";
  EXPECT_EQ(xwin::WindowName(window), "Waiting for new game - Glowtrace v1.0");
  EXPECT_TRUE(fs::is_empty(dir.Path())) << "something of the failed saves is left";
  ASSERT_TRUE(xwin::RequestClose(window));
  EXPECT_EQ(game.WaitExit(), 0);
}

}  // namespace
