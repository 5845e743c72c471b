// Eight games that loaded the same table save a new entry each at the same moment: every entry is
// in the file afterwards, whether the saves rename, rewrite in place or find no file at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "robustness/fast_working_dir.h"
#include "robustness/save_loop.h"
#include "scores/score_file.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRacers = 8;
constexpr int kTrials = 60;
// Where a helper finds its two pipe ends: above any descriptor this process is likely to hold.
constexpr int kHelperReadyFd = 210;
constexpr int kHelperGoFd = 211;

// How the racers' saves reach the file.
enum class Start {
  Rename,   // the file is the player's alone: each save renames a new file over it
  InPlace,  // the file has a second hard link: each save rewrites it where it stands
  NoFile,   // there is no file yet: the first save creates it, the others merge into that one
};

// The two entries the table holds before the race, so that merges keep old entries as well.
std::vector<HighScoreEntry> OldEntries() {
  std::vector<HighScoreEntry> old(2);
  for (std::size_t i = 0; i < old.size(); ++i) {
    const std::string name = "Old " + std::to_string(i);
    std::copy(name.begin(), name.end(), old[i].name.begin());
    old[i].score = static_cast<std::uint32_t>(90 - 10 * i);
  }
  return old;
}

// A racing game: from the lean helper program where the build has it, else forked from this one.
pid_t StartRacer(int ready, int go, std::uint32_t saver) {
#ifdef GLOWTRACE_SAVE_HELPER
  return save_loop::SpawnHelper(
      GLOWTRACE_SAVE_HELPER, {{ready, kHelperReadyFd}, {go, kHelperGoFd}},
      {"race", std::to_string(kHelperReadyFd), std::to_string(kHelperGoFd), std::to_string(saver)});
#else
  const pid_t pid = fork();
  if (pid == 0) _exit(save_loop::RaceOneMerge(ready, go, saver));
  return pid;
#endif
}

// The names of the Intermediate block's entries in the file, best first.
std::vector<std::string> BlockOnDisk(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
  ScoreBytes whole{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  const HighScoreTable table = DecodeScores(whole);
  std::vector<std::string> names;
  const std::size_t base = BlockBase(kLevelIntermediate);
  for (std::size_t i = base; i < base + kBlockSize; ++i) {
    if (table[i].score != 0) names.push_back(NameBytes(table[i]));
  }
  return names;
}

// Every entry, best first: the racers' (scores 100 and up) above the old ones, if there were any.
std::vector<std::string> EveryEntry(bool withOld) {
  std::vector<std::string> names;
  for (std::uint32_t saver = kRacers; saver-- > 0;) names.push_back(NameBytes(save_loop::RacerEntry(saver)));
  if (withOld) {
    for (const HighScoreEntry& old : OldEntries()) names.push_back(NameBytes(old));
  }
  return names;
}

const char* NameOf(Start start) {
  switch (start) {
    case Start::Rename: return "Rename";
    case Start::InPlace: return "InPlace";
    case Start::NoFile: return "NoFile";
  }
  return "";
}

void PrintTo(Start start, std::ostream* os) { *os << NameOf(start); }

class RobustMergeRace : public ::testing::TestWithParam<Start> {};

// Guards merges against each other: in each trial eight processes load the same table, add an entry
// of their own and save at the same moment; the file then holds all eight and the old entries, in
// order, and every save reports success. A save that merged into a file another one had just
// replaced, or a first save that replaced one made a moment before, would lose entries here.
TEST_P(RobustMergeRace, EightGamesSavingAtOnceLoseNoEntry) {
  FastWorkingDir dir;
  const fs::path file = dir.File(kScoreFileName);
  HighScoreTable start{};
  const std::vector<HighScoreEntry> old = OldEntries();
  std::copy(old.begin(), old.end(), start.begin() + static_cast<std::ptrdiff_t>(BlockBase(kLevelIntermediate)));
  const std::vector<std::string> every = EveryEntry(GetParam() != Start::NoFile);
  int lost = 0, failedSaves = 0, trialsLosing = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(dir.File("second-name"), ignored);
    if (GetParam() != Start::NoFile) {
      ASSERT_TRUE(WriteScoreFile(kScoreFileName, EncodeScores(start)));
    }
    if (GetParam() == Start::InPlace) fs::create_hard_link(file, dir.File("second-name"));

    std::array<int, 2> ready{}, go{};
    ASSERT_EQ(pipe2(ready.data(), O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(go.data(), O_CLOEXEC), 0);
    std::array<pid_t, kRacers> pids{};
    for (std::uint32_t saver = 0; saver < kRacers; ++saver) {
      pids[saver] = StartRacer(ready[1], go[0], saver);
      ASSERT_GT(pids[saver], 0);
    }
    close(ready[1]);
    close(go[0]);
    // Each racer says it has loaded; then closing the go pipe lets all of them save at once.
    char byte = 0;
    std::uint32_t loaded = 0;
    while (loaded < kRacers && read(ready[0], &byte, 1) == 1) ++loaded;
    close(ready[0]);
    close(go[1]);
    for (std::uint32_t saver = 0; saver < kRacers; ++saver) {
      int status = 0;
      ASSERT_EQ(waitpid(pids[saver], &status, 0), pids[saver]);
      ASSERT_TRUE(WIFEXITED(status)) << "racer " << saver << " died, status " << status;
      if (WEXITSTATUS(status) != 0) ++failedSaves;
    }
    ASSERT_EQ(loaded, kRacers) << "a racer ended before it loaded the table";
    const std::vector<std::string> onDisk = BlockOnDisk(file);
    const int missing = static_cast<int>(every.size()) - static_cast<int>(onDisk.size());
    lost += std::max(missing, 0);
    if (onDisk != every && trialsLosing++ == 0) {
      ADD_FAILURE() << "the first trial to lose entries left " << ::testing::PrintToString(onDisk);
    }
    EXPECT_EQ(fs::file_size(file), kScoreFileSize);
    if (GetParam() == Start::InPlace) {
      EXPECT_EQ(fs::hard_link_count(file), 2u) << "the file was rewritten where it stands";
    }
  }
  EXPECT_EQ(trialsLosing, 0) << lost << " of " << kTrials * static_cast<int>(every.size()) << " entries lost in "
                             << kTrials << " trials";
  EXPECT_EQ(failedSaves, 0);
  RecordProperty("entries_lost", lost);
}

INSTANTIATE_TEST_SUITE_P(Robust, RobustMergeRace, ::testing::Values(Start::Rename, Start::InPlace, Start::NoFile),
                         [](const ::testing::TestParamInfo<Start>& start) { return std::string(NameOf(start.param)); });

}  // namespace
