// The commands of the game's own menus: How to Play, the levels and the sound switch.
#pragma once

#include "rules/levels.h"  // the Level menu's commands

inline constexpr int ID_HELP_HOWTOPLAY = 32782;
inline constexpr int ID_SOUND_ON = 32786;
inline constexpr int ID_SOUND_OFF = 32787;
