// The frame of the client area, composed from the artwork and a value that holds what it shows.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dc.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "scores/high_score_table.h"

// Everything a composed frame shows besides the artwork, which never changes.
struct FrameInputs {
  int level = 0;
  int hoverButton = -1;  // the highlighted board button; -1 for none
  std::uint32_t score = 0;
  std::uint32_t longestStreak = 0;
  HighScoreTable highScores{};
  bool operator==(const FrameInputs& other) const;
};

// The pictures a frame is made of.
struct FrameArt {
  const platform::Picture& board;
  const platform::Picture& button;
  const platform::Picture& logo;
};

// The board buttons of a w by h client area: index 0 About, 1 New Game, 2 How to Play.
std::array<platform::Rect, 3> ButtonRects(int w, int h);

// Whether the frame's image already holds the board from an earlier composition of the same size
// and scale: nothing else is ever drawn over the board's pixels but what every composition redraws
// in full, so they need not be drawn again.
enum class BoardInFrame { Draw, AlreadyThere };

// Draws the whole frame of a w by h client area into `dc`: black background, board, the three
// buttons, the logo, the level's high-score panel and the score bar. The lit lamp is not part of it.
void ComposeFrame(platform::Dc& dc, const FrameArt& art, const FrameInputs& inputs, int w, int h,
                  BoardInFrame board = BoardInFrame::Draw);
