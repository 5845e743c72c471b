// A save killed at any moment leaves the old table or the new one, whole, and nothing that outlives
// the next save.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "robustness/fast_working_dir.h"
#include "robustness/robust_support.h"
#include "robustness/save_loop.h"
#include "scores/score_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 1000;
constexpr mode_t kFileMode = 0640;

using save_loop::Progress;
using save_loop::Table;
using save_loop::TableNumber;

// Where the helper finds the two descriptors it is given: above any this process is likely to hold,
// so that the copy always lands on a descriptor of its own.
constexpr int kHelperMemoryFd = 200;
constexpr int kHelperChannelFd = 201;

// Starts saving processes in the working directory and reaps them. They come from the lean helper
// program where the build provides it; otherwise this process forks them itself, which is slower
// but the same test.
class SaverSpawner {
 public:
  SaverSpawner() {
    memory_ = memfd_create("glowtrace-save-progress", MFD_CLOEXEC);
    if (memory_ < 0 || ftruncate(memory_, sizeof(Progress)) != 0) return;
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED, memory_, 0);
    if (shared == MAP_FAILED) return;
    progress_ = new (shared) Progress{};
#ifdef GLOWTRACE_SAVE_HELPER
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    channel_ = ends[0];
    helper_ = save_loop::SpawnHelper(
        GLOWTRACE_SAVE_HELPER, {{memory_, kHelperMemoryFd}, {ends[1], kHelperChannelFd}},
        {std::to_string(kHelperMemoryFd), std::to_string(kHelperChannelFd), std::to_string(getpid())});
    close(ends[1]);
#endif
  }
  ~SaverSpawner() {
    if (channel_ >= 0) close(channel_);
    if (helper_ > 0) waitpid(helper_, nullptr, 0);
    if (progress_) munmap(progress_, sizeof(Progress));
    if (memory_ >= 0) close(memory_);
  }
  SaverSpawner(const SaverSpawner&) = delete;
  SaverSpawner& operator=(const SaverSpawner&) = delete;

  bool Ready() const { return progress_ != nullptr && (channel_ < 0 || helper_ > 0); }
  Progress& Shared() { return *progress_; }
  // A process saving tables first, first + 1, ...; its pid, or -1.
  pid_t Start(std::uint32_t first) {
    pid_t pid = -1;
    if (channel_ >= 0) {
      if (!save_loop::WriteValue(channel_, first) || !save_loop::ReadValue(channel_, pid)) return -1;
      return pid;
    }
    pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      save_loop::SaveForever(progress_, first);
    }
    last_ = pid;
    return pid;
  }
  // How the process last started ended (a waitpid status), or -1.
  int Reaped() {
    int status = -1;
    if (channel_ >= 0) return save_loop::ReadValue(channel_, status) ? status : -1;
    return waitpid(last_, &status, 0) == last_ ? status : -1;
  }

 private:
  int memory_ = -1, channel_ = -1;
  pid_t helper_ = -1, last_ = -1;
  Progress* progress_ = nullptr;
};

void SpinFor(Clock::duration wait) {
  const auto until = Clock::now() + wait;
  while (Clock::now() < until) {
  }
}

// The name a save gives its temporary file: the score file's, ".tmp-" and six random characters.
bool IsTempName(const std::string& name) {
  const std::string prefix = std::string(kScoreFileName) + ".tmp-";
  return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

class RobustKill : public ::testing::Test {
 protected:
  FastWorkingDir dir;  // before the helper, which starts in it
  const fs::path file = dir.File(kScoreFileName);
};

// Guards the atomic save: a process saving in a loop is killed a thousand times at random moments
// spread over its saves. Each time the file holds exactly the table of the last save that returned
// or of the one in progress, keeps its permission bits, and has at most the one temporary file of
// the killed save beside it, which the next save clears.
TEST_F(RobustKill, KilledSaveLeavesTheOldOrTheNewTableAndTheNextSaveClearsUp) {
  std::uint32_t current = 1;
  ASSERT_TRUE(WriteScoreFile(kScoreFileName, Table(current)));
  ASSERT_EQ(chmod(file.c_str(), kFileMode), 0);

  // Kills land anywhere in the second and third saves of each process, whatever a save costs here:
  // the first one has run by then, so the process is as warm as one that has saved for long.
  const auto calibrationStart = Clock::now();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(WriteScoreFile(kScoreFileName, Table(++current)));
  const auto perSave = (Clock::now() - calibrationStart) / 20;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<Clock::rep> delay(0, 2 * perSave.count());

  SaverSpawner spawner;
  ASSERT_TRUE(spawner.Ready());
  Progress& progress = spawner.Shared();

  int killedMidSave = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const std::uint32_t first = current + 1;
    progress.begun.store(0);
    progress.saved.store(current);
    const pid_t pid = spawner.Start(first);
    ASSERT_GT(pid, 0);

    const auto startLimit = Clock::now() + std::chrono::seconds(10);
    while (progress.saved.load() < first && Clock::now() < startLimit) {
    }
    SpinFor(Clock::duration(delay(random)));
    ::kill(pid, SIGKILL);
    const int status = spawner.Reaped();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;

    const std::uint32_t saved = progress.saved.load();
    const robust::Bytes bytes = robust::ReadBytes(file);
    ASSERT_EQ(bytes.size(), kScoreFileSize);
    const std::uint32_t k = TableNumber(bytes);
    ASSERT_TRUE(k == saved || k == saved + 1) << "file holds table " << k << ", last saved " << saved;
    const ScoreBytes expected = Table(k);
    ASSERT_EQ(bytes, robust::Bytes(expected.begin(), expected.end())) << "table " << k << " is torn";
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    ASSERT_EQ(st.st_mode & 07777, kFileMode);

    std::set<std::string> left = Entries(dir.Path());
    ASSERT_EQ(left.erase(kScoreFileName), 1u);
    if (!left.empty()) ++killedMidSave;
    ASSERT_LE(left.size(), 1u) << left.size() << " files beside the score file";
    for (const std::string& temp : left) EXPECT_TRUE(IsTempName(temp)) << temp;

    current = k + 1;
    ASSERT_TRUE(WriteScoreFile(kScoreFileName, Table(current)));
    ASSERT_EQ(Entries(dir.Path()), std::set<std::string>({kScoreFileName})) << "the next save leaves no temporary file";
  }
  // Without kills in the middle of saves the loop above would prove nothing.
  EXPECT_GE(killedMidSave, kKills / 20);
  RecordProperty("kills_mid_save", killedMidSave);
}

}  // namespace
