// The texts of the board's panel, score bar and buttons, in the player's language.
#include "board/board_texts.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/translate.h"
#include "rules/levels.h"

namespace {

// Board texts are given in English and drawn in the player's language.
constexpr std::array<const char*, 3> kButtonLabels = {GLOWTRACE_TRANSLATE_NOOP("Board", "About Glowtrace"),
                                                      GLOWTRACE_TRANSLATE_NOOP("Board", "New Game"),
                                                      GLOWTRACE_TRANSLATE_NOOP("Board", "How to Play")};

const char* LevelName(int level) {
  const GameLevel* found = FindLevel(level);
  return found ? found->boardText : GLOWTRACE_TRANSLATE_NOOP("Board", "NO LEVEL");
}

}  // namespace

namespace board {

std::string ScoreText(std::uint32_t value) { return std::to_string(static_cast<std::int32_t>(value)); }

std::string RankText(int rank) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", rank);
  return text;
}

std::string PanelHeading(int level) {
  return platform::FillIn(platform::Translate("Board", "High Scores (%s)"), "%s",
                          platform::Translate("Board", LevelName(level)));
}

std::string ButtonLabel(int index) {
  return platform::Translate("Board", kButtonLabels[static_cast<std::size_t>(index)]);
}

std::string ScoreLabel() { return platform::Translate("Board", "Score"); }
std::string LongestStreakLabel() { return platform::Translate("Board", "Longest Streak"); }

}  // namespace board
