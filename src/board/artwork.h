// Resource numbers of the built-in pictures and the lamps' fixed places on the board.
#pragma once

#include <array>

#include "platform/geometry.h"

inline constexpr int IDB_BOARD = 139;
inline constexpr int IDB_LAMP1 = 138;
inline constexpr int IDB_LAMP2 = 141;
inline constexpr int IDB_LAMP3 = 135;
inline constexpr int IDB_LAMP4 = 132;
inline constexpr int IDB_LAMP5 = 133;
inline constexpr int IDB_LAMP6 = 137;
inline constexpr int IDB_LAMP7 = 136;
inline constexpr int IDB_LAMP8 = 134;
inline constexpr int IDB_BUTTON = 153;
inline constexpr int IDB_LOGO = 202;
inline constexpr int IDB_ABOUT = 151;

// Overlay of lamps 1 to 8, in lamp order.
inline constexpr std::array<int, 8> kLampBitmapIds = {IDB_LAMP1, IDB_LAMP2, IDB_LAMP3, IDB_LAMP4,
                                                      IDB_LAMP5, IDB_LAMP6, IDB_LAMP7, IDB_LAMP8};

// Where the top-left pixel of each lamp's overlay lies on the board, lamps 1 to 8 clockwise from the top.
inline constexpr std::array<platform::Point, 8> kLampOrigins = {{
    {246, 60}, {366, 126}, {426, 227}, {374, 366}, {245, 439}, {138, 366}, {65, 233}, {125, 128}}};
