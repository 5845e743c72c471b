// The board's high-score panel and score bar: where they lie in a client area of width w.
#pragma once

#include "platform/geometry.h"

namespace board {

// The high-score panel: a title row and ten rows of rank, name and score.
inline platform::Rect PanelRect(int w) { return {w - 160, 10, w - 10, 176}; }
inline platform::Rect PanelTitleRect(int w) { return {w - 160, 10, w - 10, 25}; }
// Rank k is 1 to 10.
inline platform::Rect PanelRowRect(int w, int k) { return {w - 160, 10 + 15 * k, w - 10, 25 + 15 * k}; }
inline platform::Rect RankCell(const platform::Rect& row) { return {row.left, row.top, row.left + 30, row.bottom}; }
inline platform::Rect NameCell(const platform::Rect& row) {
  return {row.left + 30, row.top, row.right - 30, row.bottom};
}
inline platform::Rect ScoreCell(const platform::Rect& row) { return {row.right - 30, row.top, row.right, row.bottom}; }

// The score bar along the top, left of the panel.
inline platform::Rect ScoreBarRect(int w) { return {10, 10, w - 170, 32}; }

}  // namespace board
