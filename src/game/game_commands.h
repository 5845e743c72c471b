// The commands of the game's own menus: How to Play, the levels and the sound switch.
#pragma once

inline constexpr int ID_HELP_HOWTOPLAY = 32782;
inline constexpr int ID_LEVEL_BEGINNER = 32783;
inline constexpr int ID_LEVEL_INTERMEDIATE = 32784;
inline constexpr int ID_LEVEL_ADVANCED = 32785;
inline constexpr int ID_SOUND_ON = 32786;
inline constexpr int ID_SOUND_OFF = 32787;
