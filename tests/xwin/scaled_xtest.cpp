// The real window on screens of twice and three times the pixels: the finer board shows, and a lamp
// pressed where the screen shows it lights.
#include <gtest/gtest.h>

#include "platform/picture.h"
#include "real_game.h"
#include "res/resource_ids.h"
#include "support/scratch_dir.h"

namespace {

// Guards input and drawing at QT_SCALE_FACTOR=2 and 3: the window is that many times the client
// size in device pixels, the board on it is the drawing for that scale (found at the gems' places
// on the screen), New Game clicked at its scaled place starts a game, and the shown lamp pressed at
// its scaled place lights and counts as the right answer.
TEST(ScaledWindow, LampPressedAtItsScaledPlaceLights) {
  for (const double scale : {2.0, 3.0}) {
    SCOPED_TRACE(scale);
    ScratchDir dir;
    xwin::RealGame game(dir.Path(), scale);
    ASSERT_TRUE(game.Shown()) << "the board drawn for the scale, at its scaled place";
    EXPECT_GE(xwin::WindowGeometry(game.Window()).width, scale * 790);
    // A row across the frame and the disc, clear of every lamp, is on the screen exactly the
    // drawing for this scale, which a coarser drawing enlarged is not.
    const platform::Picture loaded = platform::LoadBitmapResource(IDB_BOARD);
    const platform::Picture& board = platform::Rendition(loaded, scale, 0, 0);
    std::vector<std::pair<int, int>> row;
    std::vector<unsigned> drawn;
    const int y = platform::DeviceEdge(300, scale);
    for (int x = platform::DeviceEdge(180, scale); x < platform::DeviceEdge(420, scale); ++x) {
      row.push_back({x, y});
      drawn.push_back(board.At(x, y) & 0xFFFFFFu);
    }
    EXPECT_EQ(game.ViewPixels(row), drawn);

    game.ClickNewGame();
    ASSERT_TRUE(
        xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Game in progress - Glowtrace v1.0"; }, 10000));
    const std::vector<int> first = game.Watch(1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == 0; }, 5000));

    game.PressLamp(first[0]);
    EXPECT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == first[0]; }, 10000)) << "the pressed lamp lights";
    game.Release();
    const std::vector<int> second = game.Watch(2);
    ASSERT_EQ(second.size(), 2u) << "the answer counted: the next showing has two lamps";
    EXPECT_EQ(second[0], first[0]);

    ASSERT_TRUE(xwin::RequestClose(game.Window()));
    EXPECT_EQ(game.Process().WaitExit(), 0);
  }
}

}  // namespace
