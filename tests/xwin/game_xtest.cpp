// A whole game in the real window, played as a person plays it: by watching the lamps and clicking.
#include <gtest/gtest.h>

#include <algorithm>

#include "real_game.h"
#include "rules/levels.h"
#include "support/file_bytes.h"
#include "support/score_layout.h"
#include "support/scratch_dir.h"

namespace {

// Guards the whole game loop as a player meets it: the board button starts a game, the showing is
// visible lamp by lamp, clicks answer it, the sequence grows, a wrong lamp brings "You Lose!" and
// the name entry, and the score file gets the entry in the Advanced block.
TEST(GameWindow, PlayerWatchesRepeatsLosesAndEntersName) {
  ScratchDir dir;
  xwin::RealGame game(dir.Path());
  ASSERT_TRUE(game.Shown());
  xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; }, 5000);

  game.ClickNewGame();
  ASSERT_TRUE(
      xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Game in progress - Glowtrace v1.0"; }, 5000));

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
  xwin::Focus(box);
  xwin::Xdotool("key Return");
  ASSERT_TRUE(game.WaitGone(box)) << "Return did not close the box";

  const unsigned long dialog = game.WaitForOtherWindow(box);
  ASSERT_NE(dialog, 0u) << "no name entry";
  xwin::Focus(dialog);
  xwin::Xdotool("type --delay 20 Tester");
  xwin::Xdotool("key Return");

  ASSERT_TRUE(
      xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; }, 5000));
  const std::vector<std::uint8_t> bytes = ReadFileBytes(dir.File("GLOWTRACE.DAT"));
  ASSERT_EQ(bytes.size(), kScoreFileSize);
  std::vector<std::uint8_t> expected = EmptyScoreFile();
  PutEntryBytes(expected, BlockBase(kLevelAdvanced), "Tester", 3);
  EXPECT_EQ(bytes, expected);

  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

}  // namespace

namespace {

// Guards two quick clicks on a lamp through the X server, whose second press Qt delivers as a
// double-click event: both count as presses. Answering a showing of two lamps with a double-click
// on its first, the second press is the answer to the second lamp: wrong when the showing had two
// different lamps ("You Lose!" comes), right when it had the same lamp twice (the next showing,
// of three, comes). A lost second press would leave the game waiting for its answer.
TEST(GameWindow, DoubleClickOnALampIsTwoPresses) {
  ScratchDir dir;
  xwin::RealGame game(dir.Path());
  ASSERT_TRUE(game.Shown());
  ASSERT_TRUE(
      xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; }, 5000));
  game.ClickNewGame();
  const std::vector<int> first = game.Watch(1);
  ASSERT_EQ(first.size(), 1u);
  game.ClickLamp(first[0]);
  const std::vector<int> second = game.Watch(2);
  ASSERT_EQ(second.size(), 2u);

  game.ClickLamp(second[0], 2);
  if (second[1] != second[0]) {
    const unsigned long box = game.WaitForOtherWindow();
    ASSERT_NE(box, 0u) << "the double-click's second press did not answer the second lamp";
    EXPECT_EQ(xwin::WindowName(box), "Glowtrace v1.0");
  } else {
    EXPECT_EQ(game.Watch(3).size(), 3u) << "the double-click did not answer both lamps";
  }
}

}  // namespace
