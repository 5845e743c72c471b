// A new entry of the high-score table, as a lost game puts it in.
#pragma once

#include <cstdint>
#include <string>

#include "scores/high_score_table.h"

// The entry for `score` with the player's `name` (UTF-8), stored as the file's Windows-1252 bytes and
// cut to the longest name the table takes.
HighScoreEntry EntryFor(std::uint32_t score, const std::string& name);
