// The texts the board's panel, score bar and buttons show, in the player's language.
#pragma once

#include <cstdint>
#include <string>

namespace board {

// Scores are shown as signed 32-bit numbers, as the score file's readers always have.
std::string ScoreText(std::uint32_t value);
// "01" to "10".
std::string RankText(int rank);
// "High Scores (Advanced)", for level `level` (its base interval).
std::string PanelHeading(int level);
std::string ButtonLabel(int index);
std::string ScoreLabel();
std::string LongestStreakLabel();

}  // namespace board
