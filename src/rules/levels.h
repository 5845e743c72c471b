// The game's levels in one table: the menu, the commands and their update rules, the panel heading
// and the high-score blocks all read it.
#pragma once

#include <array>
#include <cstddef>

#include "platform/translate.h"

// Each level is named in the code by its lamp time in milliseconds, which a game starts with.
inline constexpr int kLevelBeginner = 750;
inline constexpr int kLevelIntermediate = 500;
inline constexpr int kLevelAdvanced = 350;
// The level the game starts at.
inline constexpr int kDefaultLevel = kLevelAdvanced;

// The Level menu's commands.
inline constexpr int ID_LEVEL_BEGINNER = 32783;
inline constexpr int ID_LEVEL_INTERMEDIATE = 32784;
inline constexpr int ID_LEVEL_ADVANCED = 32785;

struct GameLevel {
  int interval;           // the lamp time in milliseconds, and the level's name in the code
  std::size_t block;      // which block of the high-score table keeps the level's ten best
  int command;            // the Level menu's command that chooses it
  const char* menuText;   // English; shown translated in the "Menu" context
  const char* boardText;  // English; the panel heading's level, translated in the "Board" context
};

// In menu order.
inline constexpr std::array<GameLevel, 3> kLevels = {{
    {kLevelBeginner, 0, ID_LEVEL_BEGINNER, GLOWTRACE_TRANSLATE_NOOP("Menu", "Beginner"),
     GLOWTRACE_TRANSLATE_NOOP("Board", "Beginner")},
    {kLevelIntermediate, 1, ID_LEVEL_INTERMEDIATE, GLOWTRACE_TRANSLATE_NOOP("Menu", "Intermediate"),
     GLOWTRACE_TRANSLATE_NOOP("Board", "Intermediate")},
    {kLevelAdvanced, 2, ID_LEVEL_ADVANCED, GLOWTRACE_TRANSLATE_NOOP("Menu", "Advanced"),
     GLOWTRACE_TRANSLATE_NOOP("Board", "Advanced")},
}};

// The row of level `interval`; null for a value that is no level.
constexpr const GameLevel* FindLevel(int interval) {
  for (const GameLevel& level : kLevels)
    if (level.interval == interval) return &level;
  return nullptr;
}

// The row whose menu command is `id`; null for any other command.
constexpr const GameLevel* LevelOfCommand(int id) {
  for (const GameLevel& level : kLevels)
    if (level.command == id) return &level;
  return nullptr;
}
