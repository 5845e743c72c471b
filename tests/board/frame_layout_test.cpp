// The composed frame, pixel by pixel at the layout's coordinates: board, buttons, panel, score bar, lamp.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "board/artwork.h"
#include "support/frame_probe.h"

namespace {

using namespace frame_probe;

class FrameLayout : public ::testing::Test {
 protected:
  std::unique_ptr<platform::ImageDc> Paint(const CGlowtraceView::ReviewState& state = {}) {
    rig.view.ApplyReviewState(state);
    return Compose(rig.view, rig.host.client);
  }
  int W() const { return rig.host.client.Width(); }
  int H() const { return rig.host.client.Height(); }

  GameRig rig;
  const platform::Picture board = platform::LoadBitmapResource(IDB_BOARD);
  const platform::Picture button = platform::LoadBitmapResource(IDB_BUTTON);
  const platform::Picture logo = platform::LoadBitmapResource(IDB_LOGO);
};

// Guards the order of drawing: board at (0, 0) under everything, black beside it, the logo hanging
// from the bottom-right corner with its margin past the right edge.
TEST_F(FrameLayout, BoardBackgroundAndLogo) {
  ASSERT_EQ(board.width, 611);
  ASSERT_EQ(board.height, 600);
  const auto frame = Paint();
  // Board rows below the score bar and left of everything hung from the right.
  EXPECT_TRUE(ShowsPicture(*frame, {0, 38, 611, H()}, board, {0, 0}));
  EXPECT_TRUE(ShowsPicture(*frame, {0, 0, 10, 38}, board, {0, 0}));
  EXPECT_TRUE(ShowsPicture(*frame, {0, 0, 611, 10}, board, {0, 0}));
  // Between the board's right edge and the panel and logo: background.
  EXPECT_TRUE(AllOf(*frame, {611, 0, W() - 165, 10}, kBlack));
  EXPECT_TRUE(AllOf(*frame, {611, 38, W() - 173, H() - 250}, kBlack));
  EXPECT_TRUE(AllOf(*frame, {W() - 5, 0, W(), H() - 250}, kBlack));
  const platform::Point logoAt{W() - logo.width + 10, H() - 120 - logo.height - 5};
  EXPECT_EQ(logoAt.x, W() - 173);
  EXPECT_EQ(logoAt.y, H() - 250);
  EXPECT_TRUE(ShowsPicture(*frame, {logoAt.x, logoAt.y, W(), logoAt.y + logo.height}, logo, logoAt));
  EXPECT_TRUE(AllOf(*frame, {W() - 173, H() - 125, W() - 160, H()}, kBlack)) << "left of the buttons";
}

struct HoverCase {
  int hover;
  std::array<std::uint32_t, 3> labelColour;
};

class FrameButtons : public FrameLayout, public ::testing::WithParamInterface<HoverCase> {};

// Guards each face, its place, its stored rectangle and that only the hovered label turns white.
TEST_P(FrameButtons, FacesAndLabelColours) {
  CGlowtraceView::ReviewState state;
  state.hoverButton = GetParam().hover;
  const auto frame = Paint(state);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Rect expected{W() - 160, H() - 40 - 40 * i, W() - 10, H() - 10 - 40 * i};
    EXPECT_EQ(rig.view.ButtonRects()[static_cast<std::size_t>(i)], expected);
    const platform::Point at{expected.left, expected.top};
    const std::uint32_t label = GetParam().labelColour[static_cast<std::size_t>(i)];
    int labelPixels = 0;
    EXPECT_TRUE(AllPixels(*frame, expected, [&](int x, int y, std::uint32_t p) {
      const std::uint32_t face = button.At(x - at.x, y - at.y) & 0xFFFFFFu;
      if (p == face) return true;
      labelPixels += InkOf(p, face, label) >= 0.5 ? 1 : 0;
      return IsTextMix(p, face, label);
    })) << "every pixel is either the face or the label smoothed into it";
    EXPECT_GT(labelPixels, 40) << "a label is written";
  }
  EXPECT_TRUE(AllOf(*frame, {W() - 160, H() - 90, W() - 10, H() - 80}, kBlack)) << "the gap between buttons";
}

INSTANTIATE_TEST_SUITE_P(FrameHover, FrameButtons,
                         ::testing::Values(HoverCase{-1, {kBlack, kBlack, kBlack}},
                                           HoverCase{0, {kWhite, kBlack, kBlack}},
                                           HoverCase{1, {kBlack, kWhite, kBlack}},
                                           HoverCase{2, {kBlack, kBlack, kWhite}}));

// Guards the panel: white outline, the shadow's visible strips, the title band, the rows alternating
// dark and mid grey from a dark first row, each with its own outline, even where rows meet.
TEST_F(FrameLayout, HighScorePanelOfAnEmptyTable) {
  const auto frame = Paint();
  const int l = W() - 160;
  const int r = W() - 10;
  // Panel outline: left and right columns, top row (the title band's), bottom row (row 10's).
  EXPECT_TRUE(AllOf(*frame, {l, 10, l + 1, 176}, kWhite));
  EXPECT_TRUE(AllOf(*frame, {r - 1, 10, r, 176}, kWhite));
  EXPECT_TRUE(AllOf(*frame, {l, 10, r, 11}, kWhite));
  EXPECT_TRUE(AllOf(*frame, {l, 175, r, 176}, kWhite));
  // Shadow, 5 px lower and to the right: grey inside, black outline.
  EXPECT_TRUE(AllOf(*frame, {r, 16, W() - 6, 180}, kDarkGray));
  EXPECT_TRUE(AllOf(*frame, {l + 6, 176, W() - 6, 180}, kDarkGray));
  EXPECT_TRUE(AllOf(*frame, {W() - 6, 15, W() - 5, 181}, kBlack));
  EXPECT_TRUE(AllOf(*frame, {l + 5, 180, W() - 5, 181}, kBlack));
  EXPECT_TRUE(AllOf(*frame, {l + 5, 176, l + 6, 181}, kBlack));
  EXPECT_TRUE(AllOf(*frame, {r, 10, W(), 15}, kBlack)) << "above the shadow";
  // Title band: white with black text only.
  const Rect titleInside{l + 1, 11, r - 1, 24};
  EXPECT_TRUE(OnlyTextOn(*frame, titleInside, kWhite, kBlack));
  EXPECT_GT(InkedCount(*frame, titleInside, kWhite, kBlack), 60);

  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const int top = 10 + 15 * k;
    const int bottom = 25 + 15 * k;
    const std::uint32_t fill = k % 2 == 1 ? kDarkGray : kMidGray;
    const std::uint32_t text = k % 2 == 1 ? kWhite : kBlack;
    EXPECT_TRUE(AllOf(*frame, {l, top, r, top + 1}, kWhite)) << "top outline";
    EXPECT_TRUE(AllOf(*frame, {l, bottom - 1, r, bottom}, kWhite)) << "bottom outline";
    EXPECT_TRUE(AllOf(*frame, {l + 29, top, l + 30, bottom}, kWhite)) << "rank cell's right edge";
    EXPECT_TRUE(AllOf(*frame, {r - 30, top, r - 29, bottom}, kWhite)) << "score cell's left edge";
    EXPECT_TRUE(AllOf(*frame, {l + 30, top + 1, r - 30, bottom - 1}, fill)) << "an empty name on the row's fill";
    const Rect rankInside{l + 1, top + 1, l + 29, bottom - 1};
    const Rect scoreInside{r - 29, top + 1, r - 1, bottom - 1};
    EXPECT_TRUE(OnlyTextOn(*frame, rankInside, fill, text));
    EXPECT_GT(InkedCount(*frame, rankInside, fill, text), 10) << "two digits of rank";
    EXPECT_TRUE(OnlyTextOn(*frame, scoreInside, fill, text));
    EXPECT_GT(InkedCount(*frame, scoreInside, fill, text), 5) << "the score 0";
  }
}

// Guards the score bar: shadow, black bar with a dark green edge, five edged cells, adjacent cells
// showing two green lines, the labels white and the values light green.
TEST_F(FrameLayout, ScoreBar) {
  const auto frame = Paint();
  const int r = W() - 170;
  EXPECT_TRUE(AllOf(*frame, {10, 10, r, 11}, kGreen));
  EXPECT_TRUE(AllOf(*frame, {10, 31, r, 32}, kGreen));
  EXPECT_TRUE(AllOf(*frame, {10, 10, 11, 32}, kGreen));
  EXPECT_TRUE(AllOf(*frame, {r - 1, 10, r, 32}, kGreen));
  for (int edge : {70, 130, 250, 310}) {
    SCOPED_TRACE(edge);
    EXPECT_TRUE(AllOf(*frame, {edge - 1, 10, edge + 1, 32}, kGreen));
  }
  // Shadow strips to the right and below.
  EXPECT_TRUE(AllOf(*frame, {r, 16, W() - 166, 36}, kDarkGray));
  EXPECT_TRUE(AllOf(*frame, {16, 32, W() - 166, 36}, kDarkGray));
  EXPECT_TRUE(AllOf(*frame, {W() - 166, 15, W() - 165, 37}, kBlack));
  EXPECT_TRUE(AllOf(*frame, {15, 36, W() - 165, 37}, kBlack));
  EXPECT_TRUE(AllOf(*frame, {15, 32, 16, 37}, kBlack));

  struct Cell {
    Rect inside;
    std::uint32_t text;
    int least;
  };
  for (const Cell& cell : {Cell{{11, 11, 69, 31}, kWhite, 40}, Cell{{71, 11, 129, 31}, kLightGreen, 15},
                           Cell{{131, 11, 249, 31}, kWhite, 80}, Cell{{251, 11, 309, 31}, kLightGreen, 15},
                           Cell{{311, 11, r - 1, 31}, kWhite, 120}}) {
    SCOPED_TRACE(cell.inside.left);
    EXPECT_TRUE(OnlyTextOn(*frame, cell.inside, kBlack, cell.text));
    EXPECT_GT(InkedCount(*frame, cell.inside, kBlack, cell.text), cell.least);
  }
}

class FrameLitLamp : public FrameLayout, public ::testing::WithParamInterface<int> {};

// Guards the overlay: drawn at the lit lamp's origin at its own size, the board everywhere else.
TEST_P(FrameLitLamp, OverlayOnlyAtItsOrigin) {
  const int lit = GetParam();
  CGlowtraceView::ReviewState state;
  state.litLamp = static_cast<std::uint8_t>(lit);
  const auto frame = Paint(state);
  for (int lamp = 1; lamp <= kLampCount; ++lamp) {
    SCOPED_TRACE(lamp);
    const platform::Point o = kLampOrigins[static_cast<std::size_t>(lamp - 1)];
    const platform::Picture overlay = platform::LoadBitmapResource(kLampBitmapIds[static_cast<std::size_t>(lamp - 1)]);
    const Rect area{o.x, o.y, o.x + overlay.width, o.y + overlay.height};
    ASSERT_FALSE(ShowsPicture(*frame, area, overlay, o) && ShowsPicture(*frame, area, board, {0, 0}))
        << "overlay and board must differ for this to tell them apart";
    if (lamp == lit) {
      EXPECT_TRUE(ShowsPicture(*frame, area, overlay, o));
      EXPECT_TRUE(ShowsPicture(*frame, {area.left - 2, area.top - 2, area.left, area.bottom}, board, {0, 0}));
    } else {
      EXPECT_TRUE(ShowsPicture(*frame, area, board, {0, 0}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FrameLamps, FrameLitLamp, ::testing::Range(0, kLampCount + 1));

// Guards the layout's anchoring: buttons and logo to the bottom-right corner, the panel to the top-right
// corner, the bar's right end to the right edge; on a narrow client the panel covers the board.
TEST_F(FrameLayout, FollowsAnotherClientSize) {
  rig.host.client = {0, 0, 700, 480};
  const auto frame = Paint();
  EXPECT_EQ(rig.view.ButtonRects()[0], (Rect{540, 440, 690, 470}));
  EXPECT_EQ(rig.view.ButtonRects()[1], (Rect{540, 400, 690, 430}));
  EXPECT_EQ(rig.view.ButtonRects()[2], (Rect{540, 360, 690, 390}));
  EXPECT_TRUE(ShowsPicture(*frame, {540, 440, 690, 444}, button, {540, 440})) << "above the label";
  EXPECT_TRUE(ShowsPicture(*frame, {527, 230, 700, 231}, logo, {527, 230}));
  EXPECT_TRUE(AllOf(*frame, {540, 10, 541, 176}, kWhite)) << "the panel's left edge, over the board";
  EXPECT_TRUE(AllOf(*frame, {689, 10, 690, 176}, kWhite));
  EXPECT_TRUE(AllOf(*frame, {529, 10, 530, 32}, kGreen)) << "the bar's right end";
  EXPECT_TRUE(ShowsPicture(*frame, {0, 38, 527, 480}, board, {0, 0}));

  rig.host.client = {0, 0, 790, 552};
  Paint();
  EXPECT_EQ(rig.view.ButtonRects()[0], (Rect{630, 512, 780, 542})) << "recomputed at every paint";
}

// Guards that the window receives only the area being repainted, though the whole frame is composed.
TEST_F(FrameLayout, RepaintOfOneButtonChangesOnlyItsRectangle) {
  const auto full = Paint();
  platform::ImageDc window(W(), H());
  window.dc().FillSolidRect({0, 0, W(), H()}, 0xFF0000);
  const Rect buttonArea{W() - 160, H() - 80, W() - 10, H() - 50};
  window.SetPaintArea(buttonArea);
  rig.view.PaintBoard(window.dc());
  EXPECT_TRUE(SameArea(window, *full, buttonArea));
  EXPECT_TRUE(AllPixels(window, {0, 0, W(), H()}, [&](int x, int y, std::uint32_t p) {
    const bool inside = x >= buttonArea.left && x < buttonArea.right && y >= buttonArea.top && y < buttonArea.bottom;
    return inside || p == 0xFF0000;
  }));
}

struct FrameChange {
  const char* what;
  std::function<void(CGlowtraceView::ReviewState&, HighScoreTable&, Rect&)> apply;
  friend void PrintTo(const FrameChange& change, std::ostream* os) { *os << change.what; }
};

class FrameRepaint : public ::testing::TestWithParam<FrameChange> {};

// Guards the reuse of the last composed frame: after any one thing the frame shows has changed, the
// next paint is exactly what a view that never painted before makes of the same state. A stale frame
// would keep the old panel, score or hover colour on screen.
TEST_P(FrameRepaint, ShowsEveryChangeSinceTheLastPaint) {
  GameRig rig;
  CGlowtraceView::ReviewState state;
  state.litLamp = 2;
  rig.view.ApplyReviewState(state);
  Compose(rig.view, rig.host.client);

  HighScoreTable& table = rig.view.HighScores();
  GetParam().apply(state, table, rig.host.client);
  rig.view.ApplyReviewState(state);
  const auto repainted = Compose(rig.view, rig.host.client);

  CGlowtraceView fresh;
  fresh.Attach(&rig.host, &rig.doc);
  fresh.HighScores() = table;
  fresh.ApplyReviewState(state);
  const auto reference = Compose(fresh, rig.host.client);
  EXPECT_TRUE(SameArea(*repainted, *reference, rig.host.client)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    FrameChanges, FrameRepaint,
    ::testing::Values(FrameChange{"nothing", [](auto&, auto&, auto&) {}},
                      FrameChange{"the lit lamp", [](auto& s, auto&, auto&) { s.litLamp = 7; }},
                      FrameChange{"hover", [](auto& s, auto&, auto&) { s.hoverButton = 0; }},
                      FrameChange{"level", [](auto& s, auto&, auto&) { s.level = kLevelBeginner; }},
                      FrameChange{"score", [](auto& s, auto&, auto&) { s.score = 4; }},
                      FrameChange{"longest streak", [](auto& s, auto&, auto&) { s.longestStreak = 9; }},
                      FrameChange{"a stored name", [](auto&, auto& scores,
                                                      auto&) { scores[BlockBase(kLevelAdvanced) + 3].name[0] = 'Q'; }},
                      FrameChange{"a stored score",
                                  [](auto&, auto& scores, auto&) { scores[BlockBase(kLevelAdvanced) + 9].score = 77; }},
                      FrameChange{"the client size",
                                  [](auto&, auto&, auto& client) {
                                    client = {0, 0, 700, 480};
                                  }}),
    [](const ::testing::TestParamInfo<FrameChange>& param) {
      std::string name;
      for (const char* c = param.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

struct EraseCase {
  GameState state;
  std::uint8_t lit;
  bool erases;
};

class FrameErase : public ::testing::TestWithParam<EraseCase> {};

// Guards the erase rule: black fill of the painted area only when waiting with no lamp lit.
TEST_P(FrameErase, OnlyWhenWaitingWithNoLampLit) {
  GameRig rig;
  CGlowtraceView::ReviewState state;
  state.gameState = GetParam().state;
  state.litLamp = GetParam().lit;
  rig.view.ApplyReviewState(state);
  platform::ImageDc window(100, 80);
  window.dc().FillSolidRect({0, 0, 100, 80}, 0x123456);
  window.SetPaintArea({10, 20, 60, 50});
  EXPECT_TRUE(rig.view.OnEraseBkgnd(window.dc()));
  const std::uint32_t inside = GetParam().erases ? kBlack : 0x123456;
  EXPECT_TRUE(AllOf(window, {10, 20, 60, 50}, inside));
  EXPECT_EQ(CountOf(window, {0, 0, 100, 80}, 0x123456), 100 * 80 - (GetParam().erases ? 50 * 30 : 0));
}

INSTANTIATE_TEST_SUITE_P(FrameStates, FrameErase,
                         ::testing::Values(EraseCase{Waiting, 0, true}, EraseCase{Waiting, 3, false},
                                           EraseCase{Showing, 0, false}, EraseCase{Showing, 5, false},
                                           EraseCase{Answering, 0, false}, EraseCase{Answering, 8, false}));

}  // namespace
