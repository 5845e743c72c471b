// A game in the real window played from the keyboard alone, through XTEST key presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "real_game.h"
#include "rules/levels.h"
#include "support/file_bytes.h"
#include "support/score_layout.h"
#include "support/scratch_dir.h"

namespace {

// X key names for lamps 1 to 8: the main row, the keypad with Num Lock (digits) and without it
// (the keypad's arrows and page keys), placed as the lamps are on the star.
constexpr std::array<const char*, 8> kMainRow = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr std::array<const char*, 8> kPadDigits = {"KP_8", "KP_9", "KP_6", "KP_3", "KP_2", "KP_1", "KP_4", "KP_7"};
constexpr std::array<const char*, 8> kPadArrows = {"KP_Up",   "KP_Prior", "KP_Right", "KP_Next",
                                                   "KP_Down", "KP_End",   "KP_Left",  "KP_Home"};

bool CaptionBecomes(unsigned long window, const std::string& state) {
  return xwin::WaitFor([&] { return xwin::WindowName(window) == state + " - Glowtrace v1.0"; }, 5000);
}

// Answers the box or dialog that the game opens next with xdotool `commands`; false if none came
// or it stayed open.
bool AnswerModal(xwin::RealGame& game, std::initializer_list<std::string> commands) {
  const unsigned long modal = game.WaitForOtherWindow();
  if (modal == 0) return false;
  xwin::Focus(modal);
  for (const std::string& command : commands) xwin::Xdotool(command);
  return game.WaitGone(modal);
}

// Guards keyboard play end to end, with no window manager to hand the focus back: after the How to
// Play box the keys reach the game again; each showing is answered by key presses (main row,
// keypad digits, keypad arrows), a held key keeps its lamp lit, the score rises with each round
// and a wrong key loses; after the name entry Ctrl+N reaches the game with no click.
TEST(KeyboardWindow, ShowingsAnsweredByKeysAndFocusBackAfterEveryBox) {
  ScratchDir dir;
  xwin::RealGame game(dir.Path());
  ASSERT_TRUE(game.Shown());
  ASSERT_TRUE(CaptionBecomes(game.Window(), "Waiting for new game"));
  xwin::Focus(game.Window());

  game.Click(705, 447);  // the board's How to Play button
  ASSERT_TRUE(AnswerModal(game, {"key Return"})) << "How to Play did not open and close";

  xwin::Xdotool("key --clearmodifiers ctrl+n");
  ASSERT_TRUE(CaptionBecomes(game.Window(), "Game in progress")) << "Ctrl+N did not reach the game after the box";

  const std::array<const std::array<const char*, 8>*, 3> layouts = {&kMainRow, &kPadDigits, &kPadArrows};
  for (std::size_t round = 1; round <= 3; ++round) {
    const std::vector<int> shown = game.Watch(round);
    ASSERT_EQ(shown.size(), round) << "round " << round << ": the score did not rise";
    const auto& keys = *layouts[round - 1];
    for (const int lamp : shown) {
      const std::string key = keys[static_cast<std::size_t>(lamp - 1)];
      xwin::Xdotool("keydown " + key);
      EXPECT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == lamp; }, 5000)) << key << " did not light lamp " << lamp;
      xwin::Xdotool("keyup " + key);
    }
  }

  const std::vector<int> fourth = game.Watch(4);
  ASSERT_EQ(fourth.size(), 4u);
  xwin::Xdotool(std::string("key ") + kMainRow[static_cast<std::size_t>(fourth[0] % 8)]);  // wrong
  ASSERT_TRUE(AnswerModal(game, {"key Return"})) << "no \"You Lose!\" box";
  ASSERT_TRUE(AnswerModal(game, {"type --delay 20 Keys", "key Return"})) << "no name entry";
  ASSERT_TRUE(CaptionBecomes(game.Window(), "Waiting for new game"));

  std::vector<std::uint8_t> expected = EmptyScoreFile();
  PutEntryBytes(expected, BlockBase(kLevelAdvanced), "Keys", 3);
  EXPECT_EQ(ReadFileBytes(dir.File("GLOWTRACE.DAT")), expected) << "three rounds answered by keys scored 3";

  xwin::Xdotool("key --clearmodifiers ctrl+n");
  EXPECT_TRUE(CaptionBecomes(game.Window(), "Game in progress")) << "Ctrl+N did not reach the game after the dialog";

  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

}  // namespace
