// Two games saving into one file at once, killed at random, while a third reads it: the file is
// always one whole table, never short, never empty.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <random>
#include <set>
#include <string>

#include "robustness/fast_working_dir.h"
#include "robustness/save_loop.h"
#include "scores/score_file.h"

namespace {

namespace fs = std::filesystem;
using save_loop::SaverCounts;
using save_loop::Table;
using save_loop::TableNumber;

constexpr int kRounds = 300;
constexpr std::uint32_t kSavers = 2;
// Where a helper finds the shared counters: a descriptor of its own, above any this process holds.
constexpr int kHelperMemoryFd = 200;

// Counters in memory the savers share with the test, one pair per saver.
class SharedCounts {
 public:
  SharedCounts() {
    fd_ = memfd_create("glowtrace-savers", 0);
    if (fd_ < 0 || ftruncate(fd_, sizeof(SaverCounts) * kSavers) != 0) return;
    void* shared = mmap(nullptr, sizeof(SaverCounts) * kSavers, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (shared != MAP_FAILED) counts_ = new (shared) SaverCounts[kSavers]{};
  }
  ~SharedCounts() {
    if (counts_) munmap(counts_, sizeof(SaverCounts) * kSavers);
    if (fd_ >= 0) close(fd_);
  }
  SharedCounts(const SharedCounts&) = delete;
  SharedCounts& operator=(const SharedCounts&) = delete;
  bool Ready() const { return counts_ != nullptr; }
  int Fd() const { return fd_; }
  SaverCounts& operator[](std::uint32_t saver) { return counts_[saver]; }

 private:
  int fd_ = -1;
  SaverCounts* counts_ = nullptr;
};

// A process saving tables first, first + kSavers, ...; from the lean helper program where the build
// has it, else forked from this one.
pid_t StartSaver(SharedCounts& counts, std::uint32_t saver, std::uint32_t first) {
#ifdef GLOWTRACE_SAVE_HELPER
  return save_loop::SpawnHelper(GLOWTRACE_SAVE_HELPER, {{counts.Fd(), kHelperMemoryFd}},
                                {"along", std::to_string(kHelperMemoryFd), std::to_string(saver), std::to_string(first),
                                 std::to_string(kSavers)});
#else
  const pid_t pid = fork();
  if (pid == 0) save_loop::SaveAlongOthers(&counts[saver], first, kSavers);
  return pid;
#endif
}

// What a game starting now would load: the file's bytes over a table no save writes, so a short
// file shows.
std::vector<std::uint8_t> ReadAsAGameWould(const fs::path& file) {
  ScoreBytes bytes{};
  bytes.fill(0xEE);
  if (ReadScoreFile(file, bytes, save_loop::PauseFor) != LoadResult::Loaded) return {};
  return {bytes.begin(), bytes.end()};
}

// Empty when `bytes` are one whole table, else what is wrong with them.
std::string Fault(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return "unreadable";
  const ScoreBytes whole = Table(TableNumber(bytes));
  if (!std::equal(whole.begin(), whole.end(), bytes.begin())) return "not one whole table";
  return {};
}

// How the savers write: by renaming a new file into place, or, with a second hard link to the
// file, by rewriting it in place.
enum class Way { Rename, InPlace };

class RobustConcurrentSave : public ::testing::TestWithParam<Way> {};

// Guards saves against each other: two processes save whole tables into one file as fast as they
// can, a reader keeps loading it as a game starting would, and both are killed at a random moment,
// three hundred times. Every load and the file after every kill hold one whole table of 720 bytes;
// no save fails for waiting on the other; what killed saves leave behind goes with the next save.
TEST_P(RobustConcurrentSave, TwoSaversKilledAtRandomLeaveOneWholeTable) {
  FastWorkingDir dir;
  const fs::path file = dir.File(kScoreFileName);
  ASSERT_TRUE(WriteScoreFile(kScoreFileName, Table(0)));
  const bool inPlace = GetParam() == Way::InPlace;
  if (inPlace) fs::create_hard_link(file, dir.File("second-name"));
  const long filesOfTheTable = inPlace ? 2 : 1;
  SharedCounts counts;
  ASSERT_TRUE(counts.Ready());
  std::mt19937 random(20261225);
  // Each load may wait a moment for a save, so a few more loads spread the kills over many saves.
  std::uniform_int_distribution<int> extraReads(0, 8);

  std::uint32_t next = 1;
  long reads = 0, kills = 0, leftovers = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::array<std::uint32_t, kSavers> before{};
    std::array<pid_t, kSavers> pids{};
    for (std::uint32_t s = 0; s < kSavers; ++s) {
      before[s] = counts[s].saved.load();
      pids[s] = StartSaver(counts, s, next + s);
      ASSERT_GT(pids[s], 0);
    }
    next += 1u << 20;
    // Read until both have saved, then on for a random while, so the kills fall anywhere.
    int extra = extraReads(random);
    bool bothSaved = false;
    for (long attempt = 0; attempt < 50'000'000 && (!bothSaved || extra-- > 0); ++attempt) {
      const std::string fault = Fault(ReadAsAGameWould(file));
      ++reads;
      ASSERT_EQ(fault, "") << "a reader found the file torn";
      bothSaved = counts[0].saved.load() > before[0] && counts[1].saved.load() > before[1];
    }
    ASSERT_TRUE(bothSaved) << "the savers never both got to save";
    for (std::uint32_t s = 0; s < kSavers; ++s) {
      ::kill(pids[s], SIGKILL);
      int status = 0;
      ASSERT_EQ(waitpid(pids[s], &status, 0), pids[s]);
      ASSERT_TRUE(WIFSIGNALED(status)) << "saver " << s << " ended by itself, status " << status;
      ++kills;
    }
    ASSERT_EQ(Fault(ReadAsAGameWould(file)), "") << "after the kills";
    ASSERT_EQ(fs::file_size(file), kScoreFileSize);
    leftovers += std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()) - filesOfTheTable;
  }
  std::uint32_t saved = 0, failed = 0;
  for (std::uint32_t s = 0; s < kSavers; ++s) {
    saved += counts[s].saved.load();
    failed += counts[s].failed.load();
  }
  EXPECT_EQ(failed, 0u) << "of " << saved + failed << " saves";
  ASSERT_TRUE(WriteScoreFile(kScoreFileName, Table(next)));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), filesOfTheTable)
      << "a save clears what killed saves left";
  if (inPlace) {
    EXPECT_EQ(fs::hard_link_count(file), 2u);
  }
  RecordProperty("rounds", kRounds);
  RecordProperty("kills", static_cast<int>(kills));
  RecordProperty("saves", static_cast<int>(saved));
  RecordProperty("reads", static_cast<int>(reads));
  RecordProperty("files_left_by_kills", static_cast<int>(leftovers));
}

INSTANTIATE_TEST_SUITE_P(Robust, RobustConcurrentSave, ::testing::Values(Way::Rename, Way::InPlace),
                         [](const ::testing::TestParamInfo<Way>& way) {
                           return std::string(way.param == Way::Rename ? "Rename" : "InPlace");
                         });

}  // namespace
