// The three buttons drawn on the board: hover repaints, inclusive edges, and their actions on release.
#include <gtest/gtest.h>

#include "app/glowtrace_app.h"
#include "platform/dc.h"
#include "support/game_rig.h"

namespace {

using platform::Point;
using platform::Rect;

enum { kAbout = 0, kNewGame = 1, kHowToPlay = 2 };

class BoardButtons : public ::testing::Test {
 protected:
  CGlowtraceApp app;  // the About button reaches the application object
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;

  void SetUp() override {
    host.application = &app;
    rig.Start();
    // The buttons' rectangles come from the paint.
    platform::ImageDc frame(790, 552);
    view.PaintBoard(frame.dc());
  }
  static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  Point On(int button) const { return Centre(view.ButtonRects()[static_cast<std::size_t>(button)]); }
  std::vector<Rect> RepaintedAreas() const {
    std::vector<Rect> areas;
    for (const auto& r : host.repaints) {
      if (r.area) areas.push_back(*r.area);
    }
    return areas;
  }
};

// Guards the layout the hover test relies on: the rectangles hang from the client's bottom right.
TEST_F(BoardButtons, RectanglesFollowTheClientArea) {
  EXPECT_EQ(view.ButtonRects()[kAbout], (Rect{630, 512, 780, 542}));
  EXPECT_EQ(view.ButtonRects()[kNewGame], (Rect{630, 472, 780, 502}));
  EXPECT_EQ(view.ButtonRects()[kHowToPlay], (Rect{630, 432, 780, 462}));
}

// Guards the hover: every move over a button repaints that button alone, even when it is already
// highlighted; leaving all buttons repaints all three once, in order, and later moves nothing.
TEST_F(BoardButtons, HoverRepaintsOnlyTheButtonAndAllThreeOnLeaving) {
  host.ClearRecords();
  const Rect newGame = view.ButtonRects()[kNewGame];
  view.OnMouseMove(0, On(kNewGame));
  view.OnMouseMove(0, {newGame.left + 3, newGame.top + 3});
  EXPECT_EQ(view.HoverButton(), kNewGame);
  EXPECT_EQ(RepaintedAreas(), (std::vector<Rect>{newGame, newGame}));
  host.ClearRecords();
  view.OnMouseMove(0, {300, 300});
  EXPECT_EQ(view.HoverButton(), -1);
  EXPECT_EQ(RepaintedAreas(), (std::vector<Rect>{view.ButtonRects()[0], view.ButtonRects()[1], view.ButtonRects()[2]}));
  host.ClearRecords();
  view.OnMouseMove(0, {310, 300});
  EXPECT_TRUE(host.repaints.empty());
}

// Guards the button hit test, inclusive on all four edges (unlike the lamps').
TEST_F(BoardButtons, EdgesBelongToTheButton) {
  const Rect r = view.ButtonRects()[kAbout];
  const std::vector<std::pair<Point, int>> cases = {
      {{r.left, r.top}, kAbout},     {{r.right, r.bottom}, kAbout}, {{r.left - 1, r.top}, -1},
      {{r.right + 1, r.bottom}, -1}, {{r.left, r.top - 1}, -1},     {{r.right, r.bottom + 1}, -1},
  };
  for (const auto& [p, expected] : cases) {
    view.OnMouseMove(0, {300, 300});
    view.OnMouseMove(0, p);
    EXPECT_EQ(view.HoverButton(), expected) << p.x << "," << p.y;
  }
}

// Guards the New Game button during an answer: the new game starts and the held lamp answers
// nothing, since the state is Showing by then; no loss is reported.
TEST_F(BoardButtons, NewGameButtonWhileHoldingALampStartsOver) {
  rig.NewGameAndWatch();
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  const std::uint8_t wrong = static_cast<std::uint8_t>(view.Sequence()[0] % 8 + 1);
  view.OnLButtonDown(0, LampPoint(wrong));
  view.OnMouseMove(0, On(kNewGame));
  view.OnLButtonUp(0, On(kNewGame));
  EXPECT_EQ(view.GetGameState(), Showing);
  EXPECT_EQ(view.Sequence().size(), 1u);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(view.LongestStreak(), 1u);
}

// Guards About and How to Play during an answer: the box comes first, then the held lamp answers.
TEST_F(BoardButtons, InformationButtonsRunTheirBoxThenTheHeldLampAnswers) {
  rig.NewGameAndWatch();
  const std::uint8_t right = view.Sequence()[0];
  int dialogsAtAnswer = -1;
  view.OnLButtonDown(0, LampPoint(right));
  view.OnMouseMove(0, On(kAbout));
  host.onDialog = [&](platform::Dialog&) {
    EXPECT_EQ(view.Score(), 0u) << "the box comes before the answer";
    return platform::kIdOk;
  };
  view.OnLButtonUp(0, On(kAbout));
  dialogsAtAnswer = host.dialogsRun;
  EXPECT_EQ(dialogsAtAnswer, 1);
  EXPECT_EQ(view.Score(), 1u);
  host.onDialog = nullptr;  // the name entry that follows the loss below

  host.RunUntil([&] { return view.GetGameState() == Answering; });
  host.boxes.clear();
  const std::uint8_t wrong = static_cast<std::uint8_t>(view.Sequence()[0] % 8 + 1);
  view.OnLButtonDown(0, LampPoint(wrong));
  view.OnMouseMove(0, On(kHowToPlay));
  view.OnLButtonUp(0, On(kHowToPlay));
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].type, static_cast<unsigned>(platform::kBoxIconInformation));
  EXPECT_EQ(host.boxes[1].text, "You Lose!");
}

// Guards the boxes opened while a sequence is shown: the showing goes on behind them.
TEST_F(BoardButtons, ShowingGoesOnBehindHowToPlay) {
  rig.NewGameAndWatch();
  rig.AnswerSequence();  // the two-lamp showing begins
  host.onMessageBox = [&](const fake::Box&) { host.Advance(3000); };
  view.OnMouseMove(0, On(kHowToPlay));
  view.OnLButtonUp(0, On(kHowToPlay));
  EXPECT_EQ(view.GetGameState(), Answering) << "the showing ended while the box was open";
}

}  // namespace

namespace {

// Where the pointer is as the box opened by a board button ends, and what a release without a
// move does then: the view hears the pointer's place, so only a button still under it answers.
struct AfterBoxCase {
  const char* name;
  int button;              // About or How to Play
  bool pointerOverButton;  // else over the board's centre, where the box's OK was
  bool pointerOffView;     // overrides the above: the box was dragged off the view
  int hoverAfter;
  int boxesAfterSecondRelease;  // boxes and dialogs opened by both releases
};

class BoardButtonsAfterBox : public BoardButtons, public ::testing::WithParamInterface<AfterBoxCase> {};

// Guards the stale hover: the release of a double-click on the box's OK used to land on the view
// with the hover still naming the button that opened the box, and opened it again.
TEST_P(BoardButtonsAfterBox, ReleaseWithoutMoveActsOnWhatIsUnderThePointer) {
  const AfterBoxCase& c = GetParam();
  host.onDialog = [](platform::Dialog&) { return platform::kIdOk; };
  host.pointer = c.pointerOffView ? Point{-40, 300} : c.pointerOverButton ? On(c.button) : Point{306, 297};
  view.OnMouseMove(0, On(c.button));
  host.ClearRecords();
  view.OnLButtonUp(0, On(c.button));
  ASSERT_EQ(host.pointerNotices.size(), 1u) << "the view hears the pointer once, as the box ends";
  EXPECT_EQ(host.pointerNotices[0].pointer, host.pointer);
  EXPECT_EQ(view.HoverButton(), c.hoverAfter);
  if (c.hoverAfter < 0) {
    EXPECT_EQ(RepaintedAreas(),
              (std::vector<Rect>{view.ButtonRects()[0], view.ButtonRects()[1], view.ButtonRects()[2]}))
        << "the highlight goes as the pointer leaves the buttons";
  }
  view.OnLButtonUp(0, host.pointer);
  EXPECT_EQ(static_cast<int>(host.boxes.size()) + host.dialogsRun, c.boxesAfterSecondRelease);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoardButtonsAfterBox,
    ::testing::Values(AfterBoxCase{"AboutPointerOnItsOk", kAbout, false, false, -1, 1},
                      AfterBoxCase{"HowToPlayPointerOnItsOk", kHowToPlay, false, false, -1, 1},
                      AfterBoxCase{"AboutPointerOffTheView", kAbout, false, true, -1, 1},
                      AfterBoxCase{"HowToPlayPointerStillOnTheButton", kHowToPlay, true, false, kHowToPlay, 2}),
    [](const ::testing::TestParamInfo<AfterBoxCase>& param) { return std::string(param.param.name); });

// Guards the box inside a dialog (a name too long for the name entry): the view is still under the
// dialog when the box ends, so it hears the pointer once, when the dialog ends.
TEST_F(BoardButtons, BoxInsideADialogTellsThePointerOnlyAsTheDialogEnds) {
  host.pointer = {306, 297};
  host.onDialog = [&](platform::Dialog&) {
    platform::MessageBox("inside", platform::kBoxIconExclamation);
    EXPECT_TRUE(host.pointerNotices.empty());
    return platform::kIdOk;
  };
  view.OnMouseMove(0, On(kAbout));
  view.OnLButtonUp(0, On(kAbout));
  ASSERT_EQ(host.pointerNotices.size(), 1u);
  EXPECT_EQ(view.HoverButton(), -1);
}

}  // namespace
