// The real program started as the desktop's menu starts it, with its data directory unusable.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "real_game.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace {

// Starts the game from `working` as the desktop's menu does, with XDG_DATA_HOME at `share`, and
// checks that one box captioned as the game's others comes up over the window and that the scores
// then go to the working directory, the data directory's place left as it was.
// `launcher` as for GameProcess.
void ExpectToldInABox(const std::filesystem::path& share, const std::filesystem::path& working,
                      std::vector<std::string> launcher = {}) {
  xwin::GameProcess game(working, {"--data-dir"}, std::move(launcher), {{"XDG_DATA_HOME", share.string()}});
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "the main window did not appear";
  unsigned long box = 0;
  ASSERT_TRUE(xwin::WaitFor(
      [&] {
        for (const unsigned long w : xwin::ProcessWindows(game.Pid())) {
          if (w != window) box = w;
        }
        return box != 0;
      },
      5000))
      << "no box";
  EXPECT_EQ(xwin::WindowName(box), "Glowtrace v1.0");
  xwin::Focus(box);
  xwin::Xdotool("key Return");
  EXPECT_TRUE(xwin::WaitFor([&] { return xwin::ProcessWindows(game.Pid()).size() == 1; }, 5000));

  EXPECT_EQ(ReadFileBytes(working / "GLOWTRACE.DAT"), std::vector<std::uint8_t>(720, 0));
  EXPECT_FALSE(std::filesystem::is_directory(share / "glowtrace"));
  ASSERT_TRUE(xwin::RequestClose(window));
  EXPECT_EQ(game.WaitExit(), 0);
}

// Guards a menu start whose data directory has a file in its place.
TEST(DataDirectoryWindow, FileInItsPlaceIsToldInABox) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.File("share"));
  std::ofstream(dir.File("share") / "glowtrace") << "not a directory";
  std::filesystem::create_directories(dir.File("started-here"));
  ExpectToldInABox(dir.File("share"), dir.File("started-here"));
}

// Guards a menu start whose data directory's parent may not be written. Root may write any
// directory, so a test run as root starts the game as the user nobody.
TEST(DataDirectoryWindow, ParentItMayNotWriteIsToldInABox) {
  std::vector<std::string> launcher;
  if (geteuid() == 0) {
    if (system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") != 0)
      GTEST_SKIP() << "run as root, and setpriv cannot start the game as another user";
    launcher = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  ScratchDir dir;
  std::filesystem::create_directories(dir.File("share"));
  std::filesystem::create_directories(dir.File("started-here"));
  // The scratch directory and the working directory are the game's to use; the share is not.
  chmod(dir.Path().c_str(), 0755);
  chmod(dir.File("started-here").c_str(), 0777);
  chmod(dir.File("share").c_str(), 0555);
  ExpectToldInABox(dir.File("share"), dir.File("started-here"), launcher);
  chmod(dir.File("share").c_str(), 0700);
}

}  // namespace
