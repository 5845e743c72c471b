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

}  // namespace

namespace {

using board::ScoreText;

void DrawHighScorePanel(platform::Dc& dc, int w, int level, const HighScoreTable& table) {
  dc.SelectBrush(platform::kDarkGrayBrush);
  dc.SelectPen(platform::kBlackPen);
  dc.Rectangle({w - 155, 15, w - 5, 181});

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
  dc.Rectangle({15, 15, w - 165, 37});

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

void ComposeFrame(platform::Dc& dc, const FrameArt& art, const FrameInputs& inputs, int w, int h, BoardInFrame board) {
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

  if (board == BoardInFrame::Draw) dc.BitBlt(0, 0, art.board);

  dc.SetTextColor(kBlack);
  const platform::BkMode initialBkMode = dc.SetBkMode(platform::BkMode::Transparent);

  for (int i = 0; i < 3; ++i) {
    const Rect& button = buttons[static_cast<std::size_t>(i)];
    dc.BitBlt(button.left, button.top, art.button);
    dc.SetTextColor(inputs.hoverButton == i ? kWhite : kBlack);
    dc.DrawText(board::ButtonLabel(i), button, kCentred);
    dc.SetTextColor(kBlack);
  }

  // The logo's right margin is black and hangs past the client's right edge.
  dc.BitBlt(w - art.logo.width + 10, h - 120 - art.logo.height - 5, art.logo);

  DrawHighScorePanel(dc, w, inputs.level, inputs.highScores);
  DrawScoreBar(dc, w, inputs.score, inputs.longestStreak);

  dc.SetBkMode(initialBkMode);
  dc.SelectPen(initialPen);
  dc.SelectBrush(initialBrush);
}
