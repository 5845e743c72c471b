// Level blocks of the high-score table and the bounded reading of a stored name.
#include "scores/high_score_entry.h"

#include <algorithm>

std::size_t BlockBase(int level) {
  switch (level) {
    case kLevelBeginner: return 0;
    case kLevelIntermediate: return kBlockSize;
    default: return 2 * kBlockSize;
  }
}

std::string NameBytes(const HighScoreEntry& entry) {
  const auto end = std::find(entry.name.begin(), entry.name.end(), std::uint8_t{0});
  return std::string(entry.name.begin(), end);
}
