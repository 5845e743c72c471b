// The boxes the game shows when the score file cannot be read or saved.
#pragma once

#include "platform/translate.h"

inline constexpr char kScoreSaveError[] =
    GLOWTRACE_TRANSLATE_NOOP("Messages", "Error while trying to save/create score file");
inline constexpr char kScoreReadError[] = GLOWTRACE_TRANSLATE_NOOP("Messages", "Error while trying to read score file");
