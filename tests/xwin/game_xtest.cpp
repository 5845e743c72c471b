// A whole game in the real window, played as a person plays it: by watching the lamps and clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "board/artwork.h"
#include "platform/picture.h"
#include "support/scratch_dir.h"
#include "xwin_support.h"

namespace {

// Gem centres of lamps 1 to 8: the overlay of a lit lamp always changes them.
constexpr std::array<std::pair<int, int>, 8> kGems = {
    {{308, 106}, {442, 167}, {494, 299}, {439, 435}, {308, 488}, {174, 433}, {116, 298}, {174, 165}}};

class RealGame {
 public:
  explicit RealGame(const std::filesystem::path& dir) : process_(dir) {
    window_ = process_.WaitForWindow();
    if (window_ == 0) return;
    const platform::Picture board = platform::LoadBitmapResource(IDB_BOARD);
    for (int lamp = 1; lamp <= 8; ++lamp) {
      const auto [x, y] = kGems[static_cast<std::size_t>(lamp - 1)];
      unlit_[static_cast<std::size_t>(lamp - 1)] = board.At(x, y) & 0xFFFFFF;
    }
    // The window's final size is known once the board shows where the view should be.
    const unsigned discCentre = board.At(306, 297) & 0xFFFFFF;
    shown_ = xwin::WaitFor(
        [&] {
          const xwin::Geometry g = xwin::WindowGeometry(window_);
          left_ = g.x + 2;
          top_ = g.y + g.height - 552 - 2;
          return xwin::ScreenPixels({{left_ + 306, top_ + 297}})[0] == discCentre;
        },
        10000);
  }

  bool HasWindow() const { return window_ != 0 && shown_; }
  unsigned long Window() const { return window_; }
  xwin::GameProcess& Process() { return process_; }

  // The lamp lit on the screen now, 0 for none.
  int LitLamp() const {
    std::vector<std::pair<int, int>> points;
    for (const auto& [x, y] : kGems) points.push_back({left_ + x, top_ + y});
    const auto colours = xwin::ScreenPixels(points);
    for (std::size_t i = 0; i < colours.size(); ++i) {
      if (colours[i] != unlit_[i]) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  // Watches a showing of `length` lamps to its end; the lamps in the order they lit.
  std::vector<int> Watch(std::size_t length) {
    std::vector<int> seen;
    int last = 0;
    xwin::WaitFor(
        [&] {
          const int lit = LitLamp();
          if (lit != 0 && lit != last) seen.push_back(lit);
          if (lit == 0 && last != 0 && seen.size() == length) return true;
          last = lit;
          return false;
        },
        20000);
    return seen;
  }

  void Click(int x, int y) {
    xwin::Xdotool("mousemove --sync " + std::to_string(left_ + x) + " " + std::to_string(top_ + y));
    xwin::Xdotool("click 1");
  }
  void ClickLamp(int lamp) {
    const auto [x, y] = kGems[static_cast<std::size_t>(lamp - 1)];
    Click(x, y);
  }
  // The New Game button on the board: (W-160, H-80, W-10, H-50).
  void ClickNewGame() { Click(790 - 85, 552 - 65); }

  // A window of the game other than the main window, once one appears.
  unsigned long WaitForOtherWindow() {
    unsigned long other = 0;
    xwin::WaitFor(
        [&] {
          for (unsigned long w : xwin::ProcessWindows(process_.Pid())) {
            if (w != window_ && xwin::WindowGeometry(w).width > 50) other = w;
          }
          return other != 0;
        },
        10000);
    return other;
  }

 private:
  xwin::GameProcess process_;
  unsigned long window_ = 0;
  bool shown_ = false;
  int left_ = 0;
  int top_ = 0;
  std::array<unsigned, 8> unlit_{};
};

// Guards the whole game loop as a player meets it: the board button starts a game, the showing is
// visible lamp by lamp, clicks answer it, the sequence grows, a wrong lamp brings "You Lose!" and
// the name entry, and the score file gets the entry in the Advanced block.
TEST(GameWindow, PlayerWatchesRepeatsLosesAndEntersName) {
  ScratchDir dir;
  RealGame game(dir.Path());
  ASSERT_TRUE(game.HasWindow());
  xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; }, 5000);

  game.ClickNewGame();
  ASSERT_TRUE(xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Game in progress - Glowtrace v1.0"; }, 5000));

  std::vector<int> previous;
  for (std::size_t round = 1; round <= 3; ++round) {
    const std::vector<int> shown = game.Watch(round);
    ASSERT_EQ(shown.size(), round) << "round " << round;
    EXPECT_TRUE(std::equal(previous.begin(), previous.end(), shown.begin())) << "the old lamps repeat";
    for (int lamp : shown) game.ClickLamp(lamp);
    previous = shown;
  }

  const std::vector<int> fourth = game.Watch(4);
  ASSERT_EQ(fourth.size(), 4u);
  game.ClickLamp(fourth[0] % 8 + 1);  // wrong

  const unsigned long box = game.WaitForOtherWindow();
  ASSERT_NE(box, 0u) << "no \"You Lose!\" box";
  EXPECT_EQ(xwin::WindowName(box), "Glowtrace v1.0");
  xwin::Xdotool("windowfocus --sync " + std::to_string(box));
  xwin::Xdotool("key Return");
  ASSERT_TRUE(xwin::WaitFor(
      [&] {
        const auto windows = xwin::ProcessWindows(game.Process().Pid());
        return std::find(windows.begin(), windows.end(), box) == windows.end();
      },
      5000))
      << "Return did not close the box";

  const unsigned long dialog = game.WaitForOtherWindow();
  ASSERT_NE(dialog, 0u) << "no name entry";
  xwin::Xdotool("windowfocus --sync " + std::to_string(dialog));
  xwin::Xdotool("type --delay 20 Tester");
  xwin::Xdotool("key Return");

  ASSERT_TRUE(xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; }, 5000));
  std::ifstream in(dir.File("GLOWTRACE.DAT"), std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 720u);
  std::vector<unsigned char> expected(720, 0);
  const std::string name = "Tester";
  std::copy(name.begin(), name.end(), expected.begin() + 480);
  expected[480 + 20] = 3;
  EXPECT_EQ(bytes, expected);

  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

}  // namespace
