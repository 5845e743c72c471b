// One place of the high-score table, and the table: exactly the 720 bytes of the score file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct HighScoreEntry {
  std::array<std::uint8_t, 20> name;  // zero-padded 8-bit characters
  std::uint32_t score;                // little-endian in the file
};
static_assert(sizeof(HighScoreEntry) == 24, "a score record is 24 bytes with no gaps");

inline constexpr std::size_t kHighScoreCount = 30;
inline constexpr std::size_t kBlockSize = 10;
inline constexpr std::size_t kScoreFileSize = kHighScoreCount * sizeof(HighScoreEntry);
static_assert(kScoreFileSize == 720);

using HighScoreTable = std::array<HighScoreEntry, kHighScoreCount>;

// First entry of level `level`'s block (see kLevels): 0 for Beginner, 10 for Intermediate, 20 for
// Advanced, and the last block for a value that is no level.
std::size_t BlockBase(int level);

// The name's bytes up to its first zero byte, never beyond its 20 bytes.
std::string NameBytes(const HighScoreEntry& entry);

// Where a new `score` goes in the block that starts at `base`: below every entry with a greater
// score, so above the older entries with an equal one. base + kBlockSize when it does not qualify,
// which takes a score greater than the tenth place's.
std::size_t PlaceOf(const HighScoreTable& table, std::size_t base, std::uint32_t score);

// Puts `entry` at `rank` of the block at `base`, moving the entries below it down one place; the
// tenth place's entry is lost. No other entry changes.
void InsertEntry(HighScoreTable& table, std::size_t base, std::size_t rank, const HighScoreEntry& entry);
