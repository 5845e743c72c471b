// Level blocks of the high-score table, the placing of new entries, the bounded reading of names.
#include "scores/high_score_table.h"

#include <algorithm>

#include "rules/levels.h"

std::size_t BlockBase(int level) {
  const GameLevel* found = FindLevel(level);
  return (found ? found->block : kLevels.back().block) * kBlockSize;
}

std::string NameBytes(const HighScoreEntry& entry) {
  const auto end = std::find(entry.name.begin(), entry.name.end(), std::uint8_t{0});
  return std::string(entry.name.begin(), end);
}

std::size_t PlaceOf(const HighScoreTable& table, std::size_t base, std::uint32_t score) {
  const std::size_t end = base + kBlockSize;
  // A tie with the tenth place is turned away here; the loop's >= alone would let it in. Above
  // that, with scores 90, 70, 70 at the top, a new 70 climbs to base + 1.
  if (score <= table[end - 1].score) return end;
  std::size_t index = end;
  while (index > base && score >= table[index - 1].score) --index;
  return index;
}

void InsertEntry(HighScoreTable& table, std::size_t base, std::size_t rank, const HighScoreEntry& entry) {
  const std::size_t last = base + kBlockSize - 1;
  // PlaceOf's answer for a score that does not qualify is one past `last`, so it can be passed
  // straight in and changes nothing.
  if (rank < base || rank > last) return;
  // The ranges overlap, so the copy runs from the end; at the tenth place it is empty.
  std::copy_backward(table.begin() + static_cast<std::ptrdiff_t>(rank),
                     table.begin() + static_cast<std::ptrdiff_t>(last),
                     table.begin() + static_cast<std::ptrdiff_t>(last + 1));
  table[rank] = entry;
}
