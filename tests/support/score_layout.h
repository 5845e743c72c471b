// The score file's bytes as tests build them, from the table's own constants: only the layout test
// (ScoreFileLayout) spells out the numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scores/high_score_table.h"

// A file of `kScoreFileSize` zero bytes: the empty table.
inline std::vector<std::uint8_t> EmptyScoreFile() { return std::vector<std::uint8_t>(kScoreFileSize, 0); }

// Where entry `index` of the table starts in the file.
inline std::ptrdiff_t EntryOffset(std::size_t index) {
  return static_cast<std::ptrdiff_t>(index * sizeof(HighScoreEntry));
}

// Writes entry `index`'s name bytes and its score, which must be below 256 (the score's low byte).
inline void PutEntryBytes(std::vector<std::uint8_t>& file, std::size_t index, const std::string& name,
                          std::uint8_t score) {
  std::copy(name.begin(), name.end(), file.begin() + EntryOffset(index));
  file[static_cast<std::size_t>(EntryOffset(index)) + offsetof(HighScoreEntry, score)] = score;
}
