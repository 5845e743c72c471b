// The client size the board is laid out for and the lamps' fixed places on it.
#pragma once

#include <array>

#include "platform/geometry.h"
#include "platform/picture.h"
#include "res/resource_ids.h"

// The client area the board is laid out for, in pixels.
inline constexpr int kClientWidth = 790;
inline constexpr int kClientHeight = 552;

// Where the top-left pixel of each lamp's overlay lies on the board, lamps 1 to 8 clockwise from the top.
inline constexpr std::array<platform::Point, 8> kLampOrigins = {
    {{246, 60}, {366, 126}, {426, 227}, {374, 366}, {245, 439}, {138, 366}, {65, 233}, {125, 128}}};

// The area a lamp's lit picture covers when drawn at `origin`: the lamp's hit rectangle too, whatever
// size the picture was drawn at.
platform::Rect OverlayArea(platform::Point origin, const platform::Picture& overlay);
