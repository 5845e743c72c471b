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

// Draws the frame of a w by h client area into `dc`, where `dc` paints: black background, board, the
// three buttons, the logo, the level's high-score panel and the score bar. The lit lamp is not part
// of it. Whatever part of the frame is painted, its pixels are those of the whole frame.
void ComposeFrame(platform::Dc& dc, const FrameArt& art, const FrameInputs& inputs, int w, int h);

// Where the frames of a w by h client area that show `before` and `after` may differ: the score
// bar, the panel and the buttons whose highlight moved, each empty when it did not change.
std::array<platform::Rect, 4> ChangedFrameParts(const FrameInputs& before, const FrameInputs& after,
                                                const FrameArt& art, int w, int h);
