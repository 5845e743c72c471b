// What the frame writes: the level's title and block, names as stored, clipping, the score bar's values.
#include <gtest/gtest.h>

#include <cstring>

#include "support/frame_probe.h"

namespace {

using namespace frame_probe;

// Ampersand processing stays on with these flags; a caller that needs ampersands drawn as they are
// adds kTextNoPrefix.
constexpr unsigned kCentred = platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine;

// Shared fixture: a test sets names, score and streak first, then calls Paint, and compares the
// resulting pixels with a reference drawn by hand or with counts of inked pixels.
class FrameText : public ::testing::Test {
 protected:
  // Copies score and streak into a fresh state, so values set on the fixture after this call do
  // not reach the image. State fields not set here keep their defaults.
  std::unique_ptr<platform::ImageDc> Paint(int level = kLevelAdvanced) {
    CGlowtraceView::ReviewState state;
    state.level = level;
    state.score = score;
    state.longestStreak = streak;
    rig.view.ApplyReviewState(state);
    return Compose(rig.view, rig.host.client);
  }
  // Zeroes the whole field first so no bytes of an earlier name remain. Input longer than the
  // field is cut, and input that fills it exactly leaves no terminating zero.
  void SetName(std::size_t entry, std::string_view bytes) {
    auto& name = rig.view.HighScores()[entry].name;
    name.fill(0);
    std::memcpy(name.data(), bytes.data(), std::min(bytes.size(), name.size()));
  }
  int W() const { return rig.host.client.Width(); }
  // Rows are 15 pixels high and k counts from 1, because k = 0 gives the title band at 10 to 25.
  // Row 2, for example, spans 40 to 55.
  Rect Row(int k) const { return {W() - 160, 10 + 15 * k, W() - 10, 25 + 15 * k}; }
  // Leaves 30 pixels on the left for the rank and 30 on the right for the score, so names get 90
  // pixels.
  Rect NameArea(int k) const { return {W() - 130, 10 + 15 * k, W() - 40, 25 + 15 * k}; }
  Rect ScoreCell(int k) const { return {W() - 40, 10 + 15 * k, W() - 10, 25 + 15 * k}; }
  static std::uint32_t RowFill(int k) { return k % 2 ? kDarkGray : kMidGray; }
  static std::uint32_t RowText(int k) { return k % 2 ? kWhite : kBlack; }

  // Row k as it should look with `text` in its name area, written literally.
  std::unique_ptr<platform::ImageDc> RowReference(int k, std::string_view text) const {
    // As large as the client area, so the same coordinates address the same pixel in the frame and
    // in the reference.
    auto ref = std::make_unique<platform::ImageDc>(W(), rig.host.client.Height());
    platform::Dc& dc = ref->dc();
    const platform::Font font = platform::Font::CreatePointFont(75, "Arial");
    dc.SelectBrush(platform::CreateSolidBrush(RowFill(k)));
    dc.SelectPen(platform::kWhitePen);
    dc.Rectangle(Row(k));
    dc.SelectFont(&font);
    dc.SetTextColor(RowText(k));
    dc.SetBkMode(platform::BkMode::Transparent);
    // The expected text is drawn literally, so "Tom&Jerry" keeps its ampersand here, while the
    // stored form has to double it.
    dc.DrawText(text, NameArea(k), kCentred | platform::kTextNoPrefix);
    return ref;
  }

  // Googletest builds a new fixture for each test, so names and scores written into the view do
  // not carry over.
  GameRig rig;
  std::uint32_t score = 0;
  std::uint32_t streak = 0;
};

struct BlockCase {
  int level;
  std::size_t entry;  // the only entry with a name
  int row;            // where it shows, 0 for nowhere
};

class FrameLevelBlock : public FrameText, public ::testing::WithParamInterface<BlockCase> {};

// Guards the level -> block mapping and the entry -> row order within the block.
TEST_P(FrameLevelBlock, ShowsTheLevelsTenEntries) {
  SetName(GetParam().entry, "Wendy");
  const auto frame = Paint(GetParam().level);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const Rect area = NameArea(k);
    // One pixel line is left out at the top and bottom because rows are outlined in white, which
    // is also the text colour of odd rows.
    const int written =
        InkedCount(*frame, {area.left, area.top + 1, area.right, area.bottom - 1}, RowFill(k), RowText(k));
    // k starts at 1, so a case with row 0 never matches and all ten rows must be blank.
    if (k == GetParam().row) {
      EXPECT_GT(written, 20);
    } else {
      EXPECT_EQ(written, 0);
    }
  }
}

// Row is entry minus the block's first entry plus 1: at level 500 the block starts at 10, so entry
// 13 shows in row 4. Entries 10, 20 and 19 probe the neighbouring blocks' edges. Level 123 matches
// no named level and still uses the block from 20.
INSTANTIATE_TEST_SUITE_P(FrameLevels, FrameLevelBlock,
                         ::testing::Values(BlockCase{750, 0, 1}, BlockCase{750, 9, 10}, BlockCase{750, 10, 0},
                                           BlockCase{500, 13, 4}, BlockCase{500, 5, 0}, BlockCase{500, 20, 0},
                                           BlockCase{350, 20, 1}, BlockCase{350, 29, 10}, BlockCase{350, 19, 0},
                                           BlockCase{123, 22, 3}));

struct TitleCase {
  int level;
  const char* title;
};

class FrameTitle : public FrameText, public ::testing::WithParamInterface<TitleCase> {};

// Guards the title band's text for each level, against the same words written on a white band.
TEST_P(FrameTitle, NamesTheLevel) {
  const auto frame = Paint(GetParam().level);
  const Rect band{W() - 160, 10, W() - 10, 25};
  auto reference = [&](const std::string& text) {
    auto ref = std::make_unique<platform::ImageDc>(W(), 100);
    const platform::Font font = platform::Font::CreatePointFont(75, "Arial Bold");
    ref->dc().SelectBrush(platform::kWhiteBrush);
    ref->dc().SelectPen(platform::kWhitePen);
    ref->dc().Rectangle(band);
    ref->dc().SelectFont(&font);
    ref->dc().SetBkMode(platform::BkMode::Transparent);
    ref->dc().DrawText(text, band, kCentred);
    return ref;
  };
  EXPECT_TRUE(SameArea(*frame, *reference(GetParam().title), band));
  // No case expects this title, so a match would mean the comparison cannot see the text.
  EXPECT_FALSE(SameArea(*frame, *reference("High Scores (Expert)"), band)) << "the comparison tells titles apart";
}

INSTANTIATE_TEST_SUITE_P(FrameLevels, FrameTitle,
                         ::testing::Values(TitleCase{750, "High Scores (Beginner)"},
                                           TitleCase{500, "High Scores (Intermediate)"},
                                           TitleCase{350, "High Scores (Advanced)"},
                                           TitleCase{0, "High Scores (NO LEVEL)"}));

struct NameCase {
  const char* label;
  std::string stored;  // the name's bytes
  // In the unterminated case this holds no zero byte, so a read running on from the name into the
  // score would not be stopped by it.
  std::uint32_t scoreBytes;
  std::string shown;  // UTF-8, literally
};

class FrameNames : public FrameText, public ::testing::WithParamInterface<NameCase> {};

// Guards how a stored name is shown: bounded by its first zero byte and its 20 bytes, decoded from
// Windows-1252, doubled ampersands shown once.
TEST_P(FrameNames, ShowTheStoredName) {
  const NameCase& c = GetParam();
  // The advanced block starts at entry 20, so entry 21 appears in row 2.
  SetName(20 + 1, c.stored);
  rig.view.HighScores()[21].score = c.scoreBytes;
  const auto frame = Paint(kLevelAdvanced);
  EXPECT_TRUE(SameArea(*frame, *RowReference(2, c.shown), NameArea(2)));
}

// The embedded zero needs the explicit length 5, since a plain C string would end at "ab". Byte
// 0x80 is the euro sign in Windows-1252 but a control code in Latin-1, so it tells the two
// decodings apart.
INSTANTIATE_TEST_SUITE_P(
    FrameStored, FrameNames,
    ::testing::Values(NameCase{"Plain", "Wendy", 0, "Wendy"}, NameCase{"DoubleAmpersand", "Tom&&Jerry", 0, "Tom&Jerry"},
                      NameCase{"StopsAtZeroByte", std::string("ab\0cd", 5), 0, "ab"},
                      NameCase{"TwentyBytesNoTerminator", std::string(20, 'i'), 0x41414141, std::string(20, 'i')},
                      NameCase{"Windows1252", "\xC9t\xE9 \x80", 0, "\xC3\x89t\xC3\xA9 \xE2\x82\xAC"}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return std::string(param.param.label); });

// Guards ampersand processing: "A&B" shows as "AB" plus an underline beneath the B, nothing else.
TEST_F(FrameText, SingleAmpersandUnderlinesTheNextCharacter) {
  SetName(21, "A&B");
  const auto frame = Paint();
  const auto plain = RowReference(2, "AB");
  // Starting values are inverted, so a reference without any ink leaves left above right and stops
  // the test at the assertion below.
  int left = W();
  int right = 0;
  AllPixels(*plain, NameArea(2), [&](int x, int, std::uint32_t p) {
    if (p != RowFill(2)) left = std::min(left, x), right = std::max(right, x);
    return true;
  });
  ASSERT_LT(left, right);
  int added = 0;
  int top = 1000;
  int bottom = 0;
  // Pixels equal to the plain "AB" pass; any other must be pure black and lie in the half where
  // the B stands, so an underline below the A fails.
  EXPECT_TRUE(AllPixels(*frame, NameArea(2), [&](int x, int y, std::uint32_t p) {
    if (p == plain->PixelAt(x, y)) return true;
    ++added;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    return p == kBlack && x > (left + right) / 2;
  })) << "only added text pixels, right of the middle";
  // Needed because with no underline at all bottom - top would be -1000 and the straightness check
  // would still pass.
  EXPECT_GE(added, 4);
  EXPECT_LE(bottom - top, 1) << "one straight line";
}

// Guards clipping: a long name is cut at the name area's edges, a long score at its cell's.
TEST_F(FrameText, LongNameAndScoreAreCutAtTheirAreas) {
  // Centred text wider than its area overflows on both sides, so ink must reach both edge strips
  // while the cells beside it stay clear.
  SetName(21, std::string(20, 'W'));
  // Entry 23 is row 4; ten digits do not fit its 30-pixel score cell.
  rig.view.HighScores()[23].score = 2147483647;
  const auto frame = Paint();
  const int l = W() - 160;
  const int r = W() - 10;
  const Rect name = NameArea(2);
  EXPECT_GT(InkedCount(*frame, {name.left, name.top, name.left + 3, name.bottom}, kMidGray, kBlack), 0);
  EXPECT_GT(InkedCount(*frame, {name.right - 3, name.top, name.right, name.bottom}, kMidGray, kBlack), 0);
  // Right of the rank's digits, whose smoothed edge reaches column l + 20.
  EXPECT_TRUE(AllOf(*frame, {l + 22, name.top + 1, l + 29, name.bottom - 1}, kMidGray)) << "rank cell";
  EXPECT_TRUE(AllOf(*frame, {r - 29, name.top + 1, r - 21, name.bottom - 1}, kMidGray)) << "score cell";

  const Rect cell = ScoreCell(4);
  EXPECT_GT(InkedCount(*frame, {cell.left, cell.top, cell.left + 3, cell.bottom}, kMidGray, kBlack), 0);
  EXPECT_GT(InkedCount(*frame, {cell.right - 3, cell.top, cell.right, cell.bottom}, kMidGray, kBlack), 0);
  EXPECT_TRUE(AllOf(*frame, {cell.left - 10, cell.top + 1, cell.left, cell.bottom - 1}, kMidGray)) << "name area";
  EXPECT_TRUE(AllOf(*frame, {r, cell.top, r + 4, cell.bottom}, kDarkGray)) << "the panel's shadow";
}

struct BarCase {
  std::uint32_t score;
  std::uint32_t streak;
  const char* scoreText;
  const char* streakText;
};

class FrameScoreBar : public FrameText, public ::testing::WithParamInterface<BarCase> {};

// Guards the two value cells against the numbers written in a green-edged black cell.
TEST_P(FrameScoreBar, ShowsScoreAndLongestStreak) {
  // Must be set before Paint, which copies both values into the view's state.
  score = GetParam().score;
  streak = GetParam().streak;
  const auto frame = Paint();
  platform::ImageDc ref(W(), 40);
  const platform::Font font = platform::Font::CreatePointFont(110, "Arial Bold");
  platform::Dc& dc = ref.dc();
  dc.SelectBrush(platform::kBlackBrush);
  dc.SelectPen(platform::CreatePen(kGreen));
  dc.SelectFont(&font);
  dc.SetTextColor(kLightGreen);
  dc.SetBkMode(platform::BkMode::Transparent);
  // These cells are placed from the left edge of the window, unlike the panel's rows, which are
  // placed from its right edge. The compared area includes the green outline.
  for (const auto& [cell, text] : {std::pair{Rect{70, 10, 130, 32}, GetParam().scoreText},
                                   std::pair{Rect{250, 10, 310, 32}, GetParam().streakText}}) {
    dc.Rectangle(cell);
    dc.DrawText(text, cell, kCentred);
    EXPECT_TRUE(SameArea(*frame, ref, cell)) << text;
  }
}

// 1234 and 56 differ, so swapped cells would fail; the zero case requires a drawn "0" rather than
// an empty cell.
INSTANTIATE_TEST_SUITE_P(FrameValues, FrameScoreBar,
                         ::testing::Values(BarCase{0, 0, "0", "0"}, BarCase{1234, 56, "1234", "56"},
                                           BarCase{7, 7, "7", "7"}));

}  // namespace
