// Moving the high-score table between memory and "GLOWTRACE.DAT" in the working directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "scores/high_score_table.h"

inline constexpr char kScoreFileName[] = "GLOWTRACE.DAT";

using ScoreBytes = std::array<std::uint8_t, kScoreFileSize>;

ScoreBytes EncodeScores(const HighScoreTable& table);
HighScoreTable DecodeScores(const ScoreBytes& bytes);

enum class LoadResult {
  Loaded,      // the file's bytes (up to 720 of them) are in the table
  Missing,     // there is no such file
  Unreadable,  // the file exists but cannot be read (no permission, a directory)
};

// How a save waits for another game's save to end: called between attempts to take the lock,
// with the pause in milliseconds. Empty: a save finding the file locked gives up at once.
using SavePause = std::function<void(unsigned ms)>;

// How long a save waits, in all, for the lock before it reports failure.
inline constexpr unsigned kSaveLockWaitMs = 1000;

// Reads up to 720 bytes of `path` over the start of `bytes`; the rest keeps its content. With
// `pause`, a save that is rewriting the file in place is waited for (up to kSaveLockWaitMs) first.
// A symbolic link a save would not follow (see WriteScoreFile) makes the file Unreadable.
LoadResult ReadScoreFile(const std::string& path, ScoreBytes& bytes, const SavePause& pause = {});

// Replaces `path` with exactly these 720 bytes, or leaves it as it was. Saves of all processes
// take turns on an advisory lock on the file itself. The bytes go to a temporary file of a name
// no one else has, beside the file, which is flushed to disk and renamed over it; where the rename
// cannot be done or would change the file's owner or break its hard links, the file is rewritten
// in place instead. A symbolic link keeps pointing to the file. A link is followed only where the
// kernel's protected_symlinks rule would follow it; any other is a file that cannot be written.
// False on any failure, including a read-only file and a lock not taken within kSaveLockWaitMs.
bool WriteScoreFile(const std::string& path, const ScoreBytes& bytes, const SavePause& pause = {});

// A new high score: the record, and the first entry of its level's block.
struct NewScore {
  std::size_t base;
  HighScoreEntry entry;
};

// A save that keeps what other games saved meanwhile: under the lock the file is read again and
// `added` is placed into the table it holds now; that table is written and left in `saved`. Where
// the file cannot be read whole, `bytes` (the caller's table, holding `added`) is written instead.
bool MergeIntoScoreFile(const std::string& path, const ScoreBytes& bytes, const NewScore& added, ScoreBytes& saved,
                        const SavePause& pause = {});
