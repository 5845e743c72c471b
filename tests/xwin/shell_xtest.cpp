// The real program under X: its caption, its window and view size, the score file it creates, its exit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/picture.h"
#include "support/file_bytes.h"
#include "support/score_layout.h"
#include "support/scratch_dir.h"
#include "xwin_support.h"

namespace {

// Guards the start-up path end to end: caption, the 790x552 view under its menu bar, the
// 720-byte score file, the board on screen, and a close that asks nothing and exits with 0.
TEST(ShellWindow, StartsWaitingWithFixedViewAndClosesCleanly) {
  ScratchDir dir;
  xwin::GameProcess game(dir.Path());
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "the main window did not appear";

  EXPECT_TRUE(xwin::WaitFor([&] { return xwin::WindowName(window) == "Waiting for new game - Glowtrace v1.0"; }, 5000))
      << xwin::WindowName(window);

  // The view is 790x552 inside a 2-pixel sunken edge; the menu bar sits above it.
  const xwin::Geometry g = xwin::WindowGeometry(window);
  EXPECT_EQ(g.width, 790 + 4);
  EXPECT_GE(g.height, 552 + 4);
  const int viewLeft = 2;
  const int viewTop = g.height - 552 - 2;

  const auto bytes = ReadFileBytes(dir.File("GLOWTRACE.DAT"));
  EXPECT_EQ(bytes, EmptyScoreFile());

  // The board is drawn unscaled at the view's origin: its disc centre is never covered by a lamp.
  const platform::Picture board = platform::LoadBitmapResource(139);
  ASSERT_FALSE(board.IsNull());
  QImage shot;
  ASSERT_TRUE(xwin::WaitFor(
      [&] {
        shot = xwin::Grab(window);
        return !shot.isNull() &&
               (shot.pixel(viewLeft + 306, viewTop + 297) & 0xFFFFFF) == (board.At(306, 297) & 0xFFFFFF);
      },
      5000));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{306, 297}, {5, 5}, {306, 250}, {200, 300}}) {
    EXPECT_EQ(shot.pixel(viewLeft + x, viewTop + y) & 0xFFFFFF, board.At(x, y) & 0xFFFFFF) << x << "," << y;
  }

  ASSERT_TRUE(xwin::RequestClose(window));
  const auto code = game.WaitExit();
  ASSERT_TRUE(code.has_value()) << "the program did not exit after its window was closed";
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(ReadFileBytes(dir.File("GLOWTRACE.DAT")), EmptyScoreFile());
}

// Guards the window icon, handed to the window system only once the first frame is up: the
// window still ends up with every size the build draws, each at its own size.
TEST(ShellWindow, WindowCarriesEveryIconSizeOnceTheBoardIsUp) {
  ScratchDir dir;
  xwin::GameProcess game(dir.Path());
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "the main window did not appear";
  const std::string expected = "16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 ";
  std::string sizes;
  EXPECT_TRUE(xwin::WaitFor(
      [&] {
        // Read whole (xprop shortens long properties), one heading per match.
        sizes = xwin::Capture("xprop -len 1000000 -id " + std::to_string(window) +
                              " _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)'"
                              " | sed 's/Icon (\\([0-9]*\\) x \\([0-9]*\\))/\\1x\\2/' | sort -n | tr '\\n' ' '");
        return sizes == expected;
      },
      5000))
      << "sizes: " << sizes;
  ASSERT_TRUE(xwin::RequestClose(window));
  EXPECT_TRUE(game.WaitExit().has_value());
}

}  // namespace
