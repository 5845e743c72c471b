// The real window on a screen of twice the pixels: the finer board shows, and a lamp pressed where
// the screen shows it lights.
#include <gtest/gtest.h>

#include "real_game.h"
#include "support/scratch_dir.h"

namespace {

// Guards input and drawing at QT_SCALE_FACTOR=2: the window is twice the client size in device
// pixels, the board on it is the finer drawing (found at the gems' doubled places), New Game
// clicked at its doubled place starts a game, and the shown lamp pressed at its doubled place
// lights and counts as the right answer.
TEST(ScaledWindow, LampPressedAtItsScaledPlaceLights) {
  ScratchDir dir;
  xwin::RealGame game(dir.Path(), 2.0);
  ASSERT_TRUE(game.Shown()) << "the finer board at its doubled place";
  EXPECT_GE(xwin::WindowGeometry(game.Window()).width, 2 * 790);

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

}  // namespace
