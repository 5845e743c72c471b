// The game board: one scene of bronze star, frame, parchment disc and eight gems, rendered unlit
// for the board and with one lamp lit for each overlay, plus the About picture drawn from it.
#pragma once

#include <array>
#include <string>

#include "raster.h"

namespace art {

struct LampDesign {
  int originX, originY;  // top-left pixel of the overlay on the board
  int width, height;     // overlay size
  int gemX, gemY;        // pixel at the centre of the gem
  Rgb unlit, lit;        // gem centre colours
  Rgb wash;              // hue the lit point's bronze takes
  double washStrength;   // how far the lit bronze takes that hue
  double washGain;       // and how much brighter it gets
};

// Lamps 1 to 8, clockwise from the top point.
const std::array<LampDesign, 8>& Lamps();

inline constexpr int kBoardW = 611, kBoardH = 600;

struct BoardArt {
  Stored board;
  std::array<Stored, 8> overlays;
  Stored about;
};

// At `scale` picture pixels per board pixel (1, 2 or 3), from the same scene: with palettes at 1,
// in true colour above.
BoardArt RenderBoardArt(int scale);

}  // namespace art
