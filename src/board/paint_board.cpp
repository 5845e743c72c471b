// The frame the client area shows, composed from what it shows: board, buttons, logo, panel, score bar.
#include "board/paint_board.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "board/board_layout.h"
#include "board/board_texts.h"
#include "platform/dc.h"
#include "platform/translate.h"
#include "scores/cp1252.h"

namespace {

using platform::Rect;

constexpr std::uint32_t kBlack = platform::Rgb(0, 0, 0);
constexpr std::uint32_t kWhite = platform::Rgb(255, 255, 255);
constexpr std::uint32_t kRowDark = platform::Rgb(64, 64, 64);
constexpr std::uint32_t kRowMid = platform::Rgb(128, 128, 128);
constexpr std::uint32_t kBarEdge = platform::Rgb(0, 128, 0);
constexpr std::uint32_t kBarValue = platform::Rgb(128, 255, 128);

constexpr unsigned kCentred = platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine;

// Fonts are sized as five times the pixel height of the rows they serve.
constexpr int kPanelFontSize = 5 * 15;
constexpr int kBarFontSize = 5 * 22;

// Given in English and drawn in the player's language.
constexpr const char kRightsNotice[] = GLOWTRACE_TRANSLATE_NOOP("Board", "Copyright (C) 2026 Glowtrace");

// Text is set inside its cell, but where it is not clipped a glyph's overhang and its smoothing may
// reach a little past it: each part of the frame counts as reaching this far beyond its rectangles.
constexpr int kInkReach = 4;

// The dark boxes behind the panel and the score bar, which show as their shadows.
Rect PanelBackRect(int w) { return {w - 155, 15, w - 5, 181}; }
Rect ScoreBarBackRect(int w) { return {15, 15, w - 165, 37}; }

Rect Reach(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left) - kInkReach, std::min(a.top, b.top) - kInkReach,
          std::max(a.right, b.right) + kInkReach, std::max(a.bottom, b.bottom) + kInkReach};
}

// The pixels that each part of the frame may set.
Rect PanelReach(int w) { return Reach(board::PanelRect(w), PanelBackRect(w)); }
Rect ScoreBarReach(int w) { return Reach(board::ScoreBarRect(w), ScoreBarBackRect(w)); }
Rect PictureReach(const platform::Picture& picture, const Rect& at) {
  return Reach(at, {at.left, at.top, at.left + picture.width, at.top + picture.height});
}
Rect LogoReach(const platform::Picture& logo, int w, int h) {
  const int left = w - logo.width + 10;
  const int top = h - 120 - logo.height - 5;
  return PictureReach(logo, {left, top, left, top});
}

}  // namespace

namespace {

using board::ScoreText;

void DrawHighScorePanel(platform::Dc& dc, int w, int level, const HighScoreTable& table) {
  dc.SelectBrush(platform::kDarkGrayBrush);
  dc.SelectPen(platform::kBlackPen);
  dc.Rectangle(PanelBackRect(w));

  dc.SelectBrush(platform::kBlackBrush);
  dc.SelectPen(platform::kWhitePen);
  dc.Rectangle(board::PanelRect(w));

  const platform::Font titleFont = platform::Font::CreatePointFont(kPanelFontSize, "Arial Bold");
  const platform::Font rowFont = platform::Font::CreatePointFont(kPanelFontSize, "Arial");
  const platform::Brush darkBrush = platform::CreateSolidBrush(kRowDark);
  const platform::Brush midBrush = platform::CreateSolidBrush(kRowMid);

  const Rect title = board::PanelTitleRect(w);
  dc.SelectBrush(platform::kWhiteBrush);
  dc.Rectangle(title);
  dc.SetTextColor(kBlack);
  const platform::Font* previousFont = dc.SelectFont(&titleFont);
  dc.DrawText(board::PanelHeading(level), title, kCentred);

  dc.SelectFont(&rowFont);
  dc.SelectPen(platform::kWhitePen);
  const std::size_t block = BlockBase(level);
  for (int k = 1; k <= 10; ++k) {
    const HighScoreEntry& entry = table[block + static_cast<std::size_t>(k - 1)];
    const bool dark = k % 2 == 1;
    dc.SelectBrush(dark ? darkBrush : midBrush);
    dc.SetTextColor(dark ? kWhite : kBlack);
    const Rect row = board::PanelRowRect(w, k);

    dc.Rectangle(row);
    const Rect rankCell = board::RankCell(row);
    dc.Rectangle(rankCell);
    dc.DrawText(board::RankText(k), rankCell, kCentred);

    // The name area lies on the row's own fill and has no outline of its own.
    dc.DrawText(Cp1252ToUtf8(NameBytes(entry)), board::NameCell(row), kCentred);

    const Rect scoreCell = board::ScoreCell(row);
    dc.Rectangle(scoreCell);
    dc.DrawText(ScoreText(entry.score), scoreCell, kCentred);
  }
  dc.SelectFont(previousFont);
  dc.SelectBrush(platform::kBlackBrush);
}

void DrawScoreBar(platform::Dc& dc, int w, std::uint32_t score, std::uint32_t longestStreak) {
  dc.SelectBrush(platform::kDarkGrayBrush);
  dc.SelectPen(platform::kBlackPen);
  dc.Rectangle(ScoreBarBackRect(w));

  const platform::Pen edge = platform::CreatePen(kBarEdge);
  dc.SelectBrush(platform::kBlackBrush);
  dc.SelectPen(edge);
  dc.Rectangle(board::ScoreBarRect(w));

  const platform::Font labelFont = platform::Font::CreatePointFont(kBarFontSize, "Arial");
  const platform::Font valueFont = platform::Font::CreatePointFont(kBarFontSize, "Arial Bold");
  struct Cell {
    Rect rect;
    std::string text;
    const platform::Font* font;
    std::uint32_t colour;
  };
  const std::array<Cell, 5> cells = {{
      {{10, 10, 70, 32}, board::ScoreLabel(), &labelFont, kWhite},
      {{70, 10, 130, 32}, ScoreText(score), &valueFont, kBarValue},
      {{130, 10, 250, 32}, board::LongestStreakLabel(), &labelFont, kWhite},
      {{250, 10, 310, 32}, ScoreText(longestStreak), &valueFont, kBarValue},
      {{310, 10, w - 170, 32}, platform::Translate("Board", kRightsNotice), &labelFont, kWhite},
  }};
  const platform::Font* previousFont = dc.SelectFont(nullptr);
  for (const Cell& cell : cells) {
    dc.SelectBrush(platform::kBlackBrush);
    dc.SelectPen(edge);
    dc.Rectangle(cell.rect);
    dc.SelectFont(cell.font);
    dc.SetTextColor(cell.colour);
    dc.DrawText(cell.text, cell.rect, kCentred);
  }
  dc.SelectFont(previousFont);
  dc.SetTextColor(kBlack);
}

}  // namespace

bool FrameInputs::operator==(const FrameInputs& other) const {
  return level == other.level && hoverButton == other.hoverButton && score == other.score &&
         longestStreak == other.longestStreak &&
         std::memcmp(highScores.data(), other.highScores.data(), sizeof highScores) == 0;
}

std::array<Rect, 3> ButtonRects(int w, int h) {
  std::array<Rect, 3> buttons{};
  for (int i = 0; i < 3; ++i)
    buttons[static_cast<std::size_t>(i)] = {w - 160, h - 40 - 40 * i, w - 10, h - 10 - 40 * i};
  return buttons;
}

void ComposeFrame(platform::Dc& dc, const FrameArt& art, const FrameInputs& inputs, int w, int h) {
  const std::array<Rect, 3> buttons = ButtonRects(w, h);
  const platform::Brush initialBrush = dc.SelectBrush(platform::kBlackBrush);
  const platform::Pen initialPen = dc.SelectPen(platform::kBlackPen);
  // The board is opaque, so the black background shows only beside and below it; filling under
  // it as well would cost a screen's worth of writes on a fine screen.
  const Rect boardArea{0, 0, art.board.width, art.board.height};
  if (boardArea.IsEmpty()) {
    dc.Rectangle({0, 0, w, h});
  } else {
    dc.Rectangle({boardArea.right, 0, std::max(w, boardArea.right), h});
    dc.Rectangle({0, boardArea.bottom, boardArea.right, std::max(h, boardArea.bottom)});
  }

  // The parts a paint does not reach are left out: a lamp's repaint draws the board under it alone.
  if (dc.PaintsPartOf(boardArea)) dc.BitBlt(0, 0, art.board);

  dc.SetTextColor(kBlack);
  const platform::BkMode initialBkMode = dc.SetBkMode(platform::BkMode::Transparent);

  for (int i = 0; i < 3; ++i) {
    const Rect& button = buttons[static_cast<std::size_t>(i)];
    if (!dc.PaintsPartOf(PictureReach(art.button, button))) continue;
    dc.BitBlt(button.left, button.top, art.button);
    dc.SetTextColor(inputs.hoverButton == i ? kWhite : kBlack);
    dc.DrawText(board::ButtonLabel(i), button, kCentred);
    dc.SetTextColor(kBlack);
  }

  // The logo's right margin is black and hangs past the client's right edge.
  if (dc.PaintsPartOf(LogoReach(art.logo, w, h)))
    dc.BitBlt(w - art.logo.width + 10, h - 120 - art.logo.height - 5, art.logo);

  if (dc.PaintsPartOf(PanelReach(w))) DrawHighScorePanel(dc, w, inputs.level, inputs.highScores);
  if (dc.PaintsPartOf(ScoreBarReach(w))) DrawScoreBar(dc, w, inputs.score, inputs.longestStreak);

  dc.SetBkMode(initialBkMode);
  dc.SelectPen(initialPen);
  dc.SelectBrush(initialBrush);
}

std::array<Rect, 4> ChangedFrameParts(const FrameInputs& before, const FrameInputs& after, const FrameArt& art, int w,
                                      int h) {
  std::array<Rect, 4> parts{};
  if (before.score != after.score || before.longestStreak != after.longestStreak) parts[0] = ScoreBarReach(w);
  if (before.level != after.level ||
      std::memcmp(before.highScores.data(), after.highScores.data(), sizeof before.highScores) != 0) {
    parts[1] = PanelReach(w);
  }
  if (before.hoverButton != after.hoverButton) {
    const std::array<Rect, 3> buttons = ButtonRects(w, h);
    auto reach = [&](int i) {
      return i < 0 || i > 2 ? Rect{} : PictureReach(art.button, buttons[static_cast<std::size_t>(i)]);
    };
    parts[2] = reach(before.hoverButton);
    parts[3] = reach(after.hoverButton);
  }
  return parts;
}
