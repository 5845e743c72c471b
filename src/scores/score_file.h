// Moving the high-score table between memory and "GLOWTRACE.DAT" in the working directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "scores/high_score_entry.h"

inline constexpr char kScoreFileName[] = "GLOWTRACE.DAT";
inline constexpr char kScoreSaveError[] = "Error while trying to save/create score file";
inline constexpr char kScoreReadError[] = "Error while trying to read score file";

using ScoreBytes = std::array<std::uint8_t, kScoreFileSize>;

ScoreBytes EncodeScores(const HighScoreTable& table);
HighScoreTable DecodeScores(const ScoreBytes& bytes);

enum class LoadResult {
  Loaded,      // the file's bytes (up to 720 of them) are in the table
  Missing,     // there is no such file
  Unreadable,  // the file exists but cannot be read (no permission, a directory)
};

// Reads up to 720 bytes of `path` over the start of `bytes`; the rest keeps its content.
LoadResult ReadScoreFile(const std::string& path, ScoreBytes& bytes);

// Replaces `path` with exactly these 720 bytes, or leaves it as it was: the bytes go to a temporary
// file beside it, which is flushed to disk and renamed over it. A symbolic link keeps pointing to
// the file, which is replaced; the file keeps its permission bits. False on any failure, including
// a read-only file.
bool WriteScoreFile(const std::string& path, const ScoreBytes& bytes);
