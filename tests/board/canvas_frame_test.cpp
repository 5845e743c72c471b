// The frame painted through the fake drawing back end, with no window system: what reaches a Dc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/paint_board.h"
#include "scores/high_score_table.h"
#include "support/fake_drawing.h"
#include "support/frame_probe.h"

namespace {

using frame_probe::ShowsPicture;

class CanvasFrame : public ::testing::Test {
 protected:
  std::unique_ptr<platform::ImageDc> Paint(const CGlowtraceView::ReviewState& state = {}) {
    rig.view.ApplyReviewState(state);
    auto frame = std::make_unique<platform::ImageDc>(W(), H());
    rig.view.PaintBoard(frame->dc());
    return frame;
  }
  static std::vector<std::string> Texts(platform::ImageDc& frame) {
    std::vector<std::string> texts;
    for (const fake::DrawnText& text : fake::CanvasOf(frame).Texts()) texts.push_back(text.text);
    return texts;
  }
  static bool Shows(platform::ImageDc& frame, const std::string& text) {
    const std::vector<std::string> texts = Texts(frame);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  int W() const { return rig.host.client.Width(); }
  int H() const { return rig.host.client.Height(); }

  fake::ScopedDrawing drawing;
  GameRig rig;
};

// Guards that the board picture lies under the frame at (0, 0).
TEST_F(CanvasFrame, BoardPictureUnderTheFrame) {
  const auto frame = Paint();
  const platform::Picture& board = rig.view.BoardPicture();
  EXPECT_TRUE(ShowsPicture(*frame, {0, 38, board.width, H()}, board, {0, 0}));
}

struct HeadingCase {
  int level;
  const char* heading;
  std::size_t firstEntry;  // of the level's block in the table
};

class CanvasFrameHeading : public CanvasFrame, public ::testing::WithParamInterface<HeadingCase> {};

// Guards that the panel is headed by the level it shows, and shows that level's block of the table.
TEST_P(CanvasFrameHeading, PanelShowsTheLevelsBlock) {
  const HeadingCase& c = GetParam();
  HighScoreEntry entry{};
  std::copy_n("Anna", 4, entry.name.begin());
  entry.score = 4321;
  rig.view.HighScores()[c.firstEntry] = entry;
  CGlowtraceView::ReviewState state;
  state.level = c.level;
  const auto frame = Paint(state);
  EXPECT_TRUE(Shows(*frame, c.heading));
  EXPECT_TRUE(Shows(*frame, "Anna"));
  EXPECT_TRUE(Shows(*frame, "4321"));
}

INSTANTIATE_TEST_SUITE_P(Levels, CanvasFrameHeading,
                         ::testing::Values(HeadingCase{kLevelBeginner, "High Scores (Beginner)", 0},
                                           HeadingCase{kLevelIntermediate, "High Scores (Intermediate)", 10},
                                           HeadingCase{kLevelAdvanced, "High Scores (Advanced)", 20}));

// Guards the score bar's values, drawn in bold, with their labels.
TEST_F(CanvasFrame, ScoreBarShowsScoreAndLongestStreak) {
  CGlowtraceView::ReviewState state;
  state.score = 12;
  state.longestStreak = 30;
  const auto frame = Paint(state);
  const std::vector<fake::DrawnText>& texts = fake::CanvasOf(*frame).Texts();
  for (const char* value : {"12", "30"}) {
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const fake::DrawnText& t) { return t.text == value; });
    ASSERT_NE(it, texts.end()) << value;
    EXPECT_TRUE(it->bold) << value;
  }
  EXPECT_TRUE(Shows(*frame, "Score"));
  EXPECT_TRUE(Shows(*frame, "Longest Streak"));
}

// Guards the lit lamp's overlay over the composed frame, at the lamp's place.
TEST_F(CanvasFrame, LitLampIsDrawnAtItsPlace) {
  CGlowtraceView::ReviewState state;
  state.litLamp = 3;
  const auto frame = Paint(state);
  const platform::Picture& lamp = rig.view.LampPicture(3);
  const platform::Point at = rig.view.LampOrigin(3);
  EXPECT_TRUE(ShowsPicture(*frame, {at.x, at.y, at.x + lamp.width, at.y + lamp.height}, lamp, at));
}

// Guards the memory of a fine screen: a paint keeps no image of its own beside the window, neither
// the first nor one of an unchanged frame, which is composed again and shows the same.
TEST_F(CanvasFrame, PaintKeepsNoImageBesideTheWindow) {
  const int before = drawing.imagesMade;
  const auto first = Paint();
  EXPECT_EQ(drawing.imagesMade, before + 1) << "only the target image is new";
  const auto second = Paint();
  EXPECT_EQ(drawing.imagesMade, before + 2) << "only the target image is new";
  EXPECT_EQ(Texts(*second), Texts(*first));
  EXPECT_TRUE(Shows(*second, "High Scores (Advanced)"));
}

}  // namespace
