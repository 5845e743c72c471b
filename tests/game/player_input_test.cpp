// The player's mouse in virtual time: hit tests, cursors, presses, releases and the answers they give.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_rig.h"

namespace {

using platform::Cursor;
using platform::Point;

class PlayerInput : public ::testing::Test {
 protected:
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;

  void SetUp() override { rig.Start(); }
  // A lamp that is not `lamp`.
  static std::uint8_t Other(std::uint8_t lamp) { return static_cast<std::uint8_t>(lamp % 8 + 1); }
  void Down(std::uint8_t lamp) { view.OnLButtonDown(0, LampPoint(lamp)); }
  void Up(Point p) { view.OnLButtonUp(0, p); }
  void Up(std::uint8_t lamp) { Up(LampPoint(lamp)); }
  std::uint8_t Expected() const { return view.Sequence()[static_cast<std::size_t>(view.Position())]; }
};

// Guards the lamp hit test: strict on every edge, the lower lamp winning where rectangles overlap.
TEST_F(PlayerInput, LampHitTestIsStrictAndLowerLampWins) {
  const std::vector<std::pair<Point, int>> cases = {
      {{368, 150}, 1},                   // lamps 1 and 2 overlap
      {{450, 230}, 2},                   // lamps 2 and 3 overlap
      {{150, 233}, 0},                   // the edge that lamps 7 and 8 share
      {{374, 450}, 0},                   // the edge that lamps 4 and 5 share
      {{250, 65}, 1},                    // black corner of lamp 1's rectangle
      {{246, 100}, 0},                   // lamp 1's left edge
      {{247, 100}, 1}, {{370, 100}, 1},  // lamp 1's last column inside
      {{371, 100}, 0},                   // its right edge
      {{300, 60}, 0},                    // its top edge
      {{300, 162}, 1}, {{600, 500}, 0},  // off the board
  };
  for (const auto& [p, lamp] : cases) EXPECT_EQ(view.LampAt(p), lamp) << p.x << "," << p.y;
  for (std::uint8_t lamp = 1; lamp <= 8; ++lamp) EXPECT_EQ(view.LampAt(LampPoint(lamp)), lamp);
}

// Guards that lamps answer only while the player answers: no lights, no cursor changes otherwise.
TEST_F(PlayerInput, LampsAreDeadWhileWaitingAndShowing) {
  auto touchEveryLamp = [&] {
    host.ClearRecords();
    for (std::uint8_t lamp = 1; lamp <= 8; ++lamp) {
      view.OnMouseMove(0, LampPoint(lamp));
      Down(lamp);
      Up(lamp);
    }
    EXPECT_TRUE(host.cursors.empty());
    EXPECT_TRUE(host.repaints.empty());
  };
  touchEveryLamp();
  view.OnNewGame();
  touchEveryLamp();
  EXPECT_EQ(view.GetGameState(), Showing);
}

// Guards the cursor while answering: arrow off the lamps, cross over a lamp that is not lit,
// unchanged over the lit one.
TEST_F(PlayerInput, CursorFollowsLampsWhileAnswering) {
  rig.NewGameAndWatch();
  EXPECT_EQ(host.CurrentCursor(), Cursor::Arrow);
  view.OnMouseMove(0, LampPoint(3));
  EXPECT_EQ(host.CurrentCursor(), Cursor::Cross);
  view.OnMouseMove(0, {600, 500});
  EXPECT_EQ(host.CurrentCursor(), Cursor::Arrow);
  Down(3);
  host.ClearRecords();
  view.OnMouseMove(0, LampPoint(3));
  EXPECT_TRUE(host.cursors.empty()) << "over the lit lamp the cursor is left alone";
  view.OnMouseMove(0, LampPoint(4));
  EXPECT_EQ(host.CurrentCursor(), Cursor::Cross);
}

// Guards that the answer is the lamp lit at the release, not the lamp under the pointer.
TEST_F(PlayerInput, AnswerIsTheLitLampNotThePointer) {
  rig.NewGameAndWatch();
  const std::uint8_t right = Expected();
  Down(right);
  view.OnMouseMove(0, LampPoint(Other(right)));
  Up(Other(right));
  EXPECT_EQ(view.Score(), 1u) << "lamp pressed last counts";
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  const std::uint8_t next = Expected();
  Down(next);
  Up(Point{700, 300});  // off the board, inside the view
  EXPECT_EQ(view.Position(), 1);
  EXPECT_TRUE(host.boxes.empty());
}

// Guards a release outside the view, which the view never sees: the pressed lamp stays lit and the
// next press decides what the next release answers.
TEST_F(PlayerInput, ReleaseOutsideLeavesTheLampLit) {
  rig.NewGameAndWatch();
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  const std::uint8_t a = Expected();
  const std::uint8_t b = Other(a);

  Down(a);  // released outside the view: no release arrives
  EXPECT_EQ(view.LitLamp(), a);
  Down(a);  // pressing the lit lamp again puts it out
  EXPECT_EQ(view.LitLamp(), 0);
  Up(a);  // and this release answers nothing
  EXPECT_EQ(view.Position(), 0);
  EXPECT_TRUE(host.boxes.empty());

  Down(a);
  view.OnLButtonDown(0, {700, 300});  // a press where there is no lamp leaves it lit
  EXPECT_EQ(view.LitLamp(), a);
  Up(Point{700, 300});
  EXPECT_EQ(view.Position(), 1) << "the release answered the lamp still lit";

  Down(b);  // held outside, then another lamp is pressed
  const std::uint8_t expected = Expected();
  const std::uint8_t other = Other(expected);
  Down(other);
  EXPECT_EQ(view.LitLamp(), other);
  Up(other);
  EXPECT_EQ(host.boxes.size(), 1u) << "the release answered the second lamp, which was wrong";
}

// Guards the double-click: its second press is a press, so one double-click gives two answers.
TEST_F(PlayerInput, DoubleClickGivesTwoAnswers) {
  // A second of the clock whose game begins with the same lamp twice.
  std::int64_t second = 1800000000;
  for (;; ++second) {
    platform::Random random;
    random.Seed(static_cast<std::uint32_t>(second));
    if (random.Next() % 8 == random.Next() % 8) break;
  }
  host.epochSeconds = second - host.Now() / 1000;
  rig.NewGameAndWatch();
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  const auto sequence = view.Sequence();
  ASSERT_EQ(sequence.size(), 2u);
  ASSERT_EQ(sequence[0], sequence[1]);

  const std::uint8_t lamp = sequence[0];
  Down(lamp);
  Up(lamp);
  view.OnLButtonDblClk(0, LampPoint(lamp));
  Up(lamp);
  EXPECT_EQ(view.Score(), 2u) << "both clicks of the double-click answered";
  EXPECT_EQ(view.GetGameState(), Showing);
}

// Guards the cursor of a lost game wherever the pointer rests as the name entry ends (on a lamp, on
// the board between lamps, off the view): from the wait cursor after "You Lose!" nothing but the
// wait cursor is set until Waiting brings the arrow back.
TEST(PlayerInputLostGame, WaitCursorHoldsUntilTheGameWaits) {
  const std::vector<std::pair<const char*, Point>> places = {
      {"on a lamp", LampPoint(3)}, {"between the lamps", {306, 297}}, {"off the view", {-40, 300}}};
  for (const auto& [where, pointer] : places) {
    SCOPED_TRACE(where);
    GameRig rig;
    rig.Start();
    rig.host.pointer = pointer;
    bool asked = false;
    rig.host.onDialog = [&](platform::Dialog&) {
      asked = true;
      return platform::kIdOk;
    };
    rig.NewGameAndWatch();
    rig.AnswerSequence();
    ASSERT_TRUE(rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; }));
    rig.host.onMessageBox = [&](const fake::Box&) { rig.host.ClearRecords(); };
    rig.Press(static_cast<std::uint8_t>(rig.view.Sequence()[0] % 8 + 1));
    ASSERT_TRUE(asked) << "a score of 1 asks for a name";
    ASSERT_EQ(rig.view.GetGameState(), Waiting);
    std::vector<Cursor> set;
    for (const fake::CursorChange& change : rig.host.cursors) set.push_back(change.cursor);
    const auto wait = std::find(set.begin(), set.end(), Cursor::Wait);
    ASSERT_NE(wait, set.end());
    EXPECT_EQ(std::vector<Cursor>(wait, set.end() - 1), std::vector<Cursor>(set.end() - 1 - wait, Cursor::Wait));
    EXPECT_EQ(set.back(), Cursor::Arrow);
  }
}

// Guards the lost game, in order: the "You Lose!" box (exclamation icon), then the wait cursor,
// then the high-score step, then a cleared game back in Waiting with the chase running.
TEST_F(PlayerInput, WrongLampLosesTheGame) {
  rig.NewGameAndWatch();
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  const std::uint8_t wrong = Other(Expected());
  std::vector<platform::Cursor> cursorsAtBox;
  host.onMessageBox = [&](const fake::Box&) {
    EXPECT_EQ(view.GetGameState(), Answering);
    EXPECT_EQ(view.LitLamp(), 0) << "the lamp is put out before the box";
    cursorsAtBox.push_back(host.CurrentCursor());
  };
  host.ClearRecords();
  rig.Press(wrong);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "You Lose!");
  EXPECT_EQ(host.boxes[0].type, static_cast<unsigned>(platform::kBoxOk));
  ASSERT_GE(host.cursors.size(), 2u);
  EXPECT_EQ(host.cursors[host.cursors.size() - 2].cursor, Cursor::Wait);
  EXPECT_EQ(host.CurrentCursor(), Cursor::Arrow);
  EXPECT_EQ(view.GetGameState(), Waiting);
  EXPECT_EQ(rig.doc.GetTitle(), "Waiting for new game");
  EXPECT_EQ(view.Score(), 0u);
  EXPECT_EQ(view.Position(), 0);
  EXPECT_TRUE(view.Sequence().empty());
  EXPECT_EQ(view.LongestStreak(), 1u);
  host.Advance(150);
  EXPECT_EQ(view.LitLamp(), 1) << "the chase starts again from lamp 1";
}

// Guards input that arrives while the showing sleeps: it is handled afterwards, against the state
// of that time (here the presses come before Answering, so nothing lights).
TEST_F(PlayerInput, PressDuringShowingDoesNothingEvenJustBeforeAnswering) {
  view.OnNewGame();
  host.Advance(349);
  ASSERT_EQ(view.GetGameState(), Showing);
  const std::uint8_t lamp = view.Sequence()[0];
  Down(lamp);
  host.Advance(1);
  ASSERT_EQ(view.GetGameState(), Answering);
  Up(lamp);
  EXPECT_EQ(view.Position(), 0);
  EXPECT_EQ(view.Score(), 0u);
  EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
