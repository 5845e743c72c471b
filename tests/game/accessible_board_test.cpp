// The board as assistive technology sees it, in virtual time: names, places, states and press actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "support/game_rig.h"

namespace {

using platform::AccessibleElement;
using platform::AccessibleRole;

constexpr std::size_t kScoreBar = 11;

HighScoreEntry MakeEntry(const std::string& name, std::uint32_t score) {
  HighScoreEntry entry{};
  std::copy(name.begin(), name.end(), entry.name.begin());
  entry.score = score;
  return entry;
}
constexpr std::size_t kPanel = 12;

class AccessibleBoard : public ::testing::Test {
 protected:
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;

  void SetUp() override { rig.Start(); }
  std::vector<AccessibleElement> Elements() const { return view.AccessibleElements(); }
  std::vector<std::uint8_t> PressedLamps() const {
    std::vector<std::uint8_t> lamps;
    const auto elements = Elements();
    for (std::uint8_t lamp = 1; lamp <= 8; ++lamp) {
      if (elements[lamp - 1u].pressed) lamps.push_back(lamp);
    }
    return lamps;
  }
  void ToAnswering() {
    host.RunUntil([&] { return view.GetGameState() == Answering; });
  }
};

// Guards what a screen reader finds: eight lamps named by number, place and colour over their hit
// rectangles with their keys, the three board buttons over their painted places, the score bar and
// the panel as a table of ten ranks, names and scores under its heading.
TEST_F(AccessibleBoard, EveryElementByNameAndPlace) {
  HighScoreTable& table = view.HighScores();
  table[20] = MakeEntry("Ann", 7);
  table[21] = MakeEntry("Bob", 3);
  platform::ImageDc frame(790, 552);
  view.PaintBoard(frame.dc());
  const auto elements = Elements();
  ASSERT_EQ(elements.size(), 13u);
  const std::vector<std::string> lamps = {
      "Lamp 1, top, red",     "Lamp 2, top right, yellow",   "Lamp 3, right, green",  "Lamp 4, bottom right, white",
      "Lamp 5, bottom, blue", "Lamp 6, bottom left, orange", "Lamp 7, left, magenta", "Lamp 8, top left, cyan"};
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(lamps[i]);
    EXPECT_EQ(elements[i].role, AccessibleRole::Button);
    EXPECT_EQ(elements[i].name, lamps[i]);
    EXPECT_EQ(elements[i].rect, view.LampRects()[i]);
    EXPECT_EQ(elements[i].key, std::to_string(i + 1));
    EXPECT_TRUE(elements[i].pressable);
    EXPECT_TRUE(elements[i].latches);
  }

  const std::vector<std::string> buttons = {"About Glowtrace", "New Game", "How to Play"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(elements[8 + i].role, AccessibleRole::Button);
    EXPECT_EQ(elements[8 + i].name, buttons[i]);
    EXPECT_EQ(elements[8 + i].rect, view.ButtonRects()[i]) << "where the button is painted";
    EXPECT_TRUE(elements[8 + i].pressable);
    EXPECT_FALSE(elements[8 + i].latches);
  }

  EXPECT_EQ(elements[kScoreBar].role, AccessibleRole::Text);
  EXPECT_EQ(elements[kScoreBar].name, "Score 0, Longest Streak 0");
  EXPECT_EQ(elements[kScoreBar].rect, (platform::Rect{10, 10, 620, 32}));

  const AccessibleElement& panel = elements[kPanel];
  EXPECT_EQ(panel.role, AccessibleRole::Table);
  EXPECT_EQ(panel.name, "High Scores (Advanced)");
  EXPECT_EQ(panel.rect, (platform::Rect{630, 10, 780, 176}));
  ASSERT_EQ(panel.children.size(), 10u);
  EXPECT_EQ(panel.columns, (std::vector<std::string>{"Rank", "Name", "Score"}));
  std::vector<std::vector<std::string>> cells;
  for (const AccessibleElement& row : panel.children) {
    EXPECT_EQ(row.role, AccessibleRole::Row);
    std::vector<std::string> texts;
    for (const AccessibleElement& cell : row.children) {
      EXPECT_EQ(cell.role, AccessibleRole::Cell);
      EXPECT_TRUE(row.rect.left <= cell.rect.left && cell.rect.right <= row.rect.right);
      texts.push_back(cell.name);
    }
    cells.push_back(texts);
  }
  EXPECT_EQ(cells[0], (std::vector<std::string>{"01", "Ann", "7"}));
  EXPECT_EQ(cells[1], (std::vector<std::string>{"02", "Bob", "3"}));
  EXPECT_EQ(cells[9], (std::vector<std::string>{"10", "", "0"}));
  EXPECT_EQ(panel.children[0].name, "01 Ann 7");
  EXPECT_EQ(panel.children[0].rect, (platform::Rect{630, 25, 780, 40}));

  view.OnLevelBeginner();
  EXPECT_EQ(Elements()[kPanel].name, "High Scores (Beginner)");
}

// Guards the lamps' pressed state: it follows the lit lamp through the showing and the player's
// press, one lamp at a most; the chase between games presses none, so assistive technology hears
// nothing of it.
TEST_F(AccessibleBoard, PressedStateFollowsTheLitLamp) {
  EXPECT_TRUE(PressedLamps().empty());
  for (int tick = 1; tick <= 9; ++tick) {
    host.Advance(150);
    ASSERT_NE(view.LitLamp(), 0);
    EXPECT_TRUE(PressedLamps().empty()) << "chase lamp " << int(view.LitLamp());
  }
  view.OnNewGame();
  host.RunUntil([&] { return view.LitLamp() != 0; });
  EXPECT_EQ(PressedLamps(), (std::vector<std::uint8_t>{view.Sequence()[0]}));
  ToAnswering();
  EXPECT_TRUE(PressedLamps().empty());
  view.OnKeyDown({platform::Key::Main5, false, false});
  EXPECT_EQ(PressedLamps(), (std::vector<std::uint8_t>{5}));
}

// Guards the press actions: New Game starts a game, a lamp's action answers as a click does (the
// score bar tells the new score), lamps do nothing outside Answering, and no action works while a
// key holds a lamp.
TEST_F(AccessibleBoard, PressActionsAnswerLikeClicks) {
  host.ClearRecords();
  view.OnAccessiblePress(0);
  EXPECT_TRUE(host.repaints.empty()) << "a lamp in Waiting does nothing";
  EXPECT_EQ(view.GetGameState(), Waiting);

  view.OnAccessiblePress(9);  // New Game
  EXPECT_EQ(view.GetGameState(), Showing);
  view.OnAccessiblePress(static_cast<std::size_t>(view.Sequence()[0] - 1));
  EXPECT_EQ(view.Score(), 0u) << "lamps do nothing during a showing";
  ToAnswering();

  view.OnKeyDown({platform::Key::Main1, false, false});
  view.OnAccessiblePress(static_cast<std::size_t>(view.Sequence()[0] - 1));
  EXPECT_EQ(view.Score(), 0u) << "refused while a key holds a lamp";
  view.OnKillFocus();

  view.OnAccessiblePress(static_cast<std::size_t>(view.Sequence()[0] - 1));
  EXPECT_EQ(view.Score(), 1u);
  EXPECT_EQ(Elements()[kScoreBar].name, "Score 1, Longest Streak 1");
  ToAnswering();
  const std::uint8_t wrong = static_cast<std::uint8_t>(view.Sequence()[0] % 8 + 1);
  view.OnAccessiblePress(wrong - 1u);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "You Lose!");

  view.OnAccessiblePress(10);  // How to Play
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[1].text.rfind("01. Click", 0), 0u);
  view.OnAccessiblePress(kScoreBar);  // no action
  view.OnAccessiblePress(99);
  EXPECT_EQ(host.boxes.size(), 2u);
}

}  // namespace
