// A save killed at any moment leaves the old table or the new one, whole, and nothing that outlives
// the next save.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "robustness/robust_support.h"
#include "scores/score_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 1000;
constexpr mode_t kFileMode = 0640;

// Table number k. Consecutive tables differ in every byte, so any mix of two shows, and k itself is
// the first score, so a file says which table it claims to be.
ScoreBytes Table(std::uint32_t k) {
  ScoreBytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + k * 7 + 1);
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(k >> (8 * i));
  return bytes;
}

std::uint32_t TableNumber(const robust::Bytes& bytes) {
  std::uint32_t k = 0;
  for (int i = 0; i < 4; ++i) k |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
  return k;
}

// What the saving process tells the test, in memory both share.
struct Progress {
  std::atomic<std::uint32_t> begun;  // number of the table whose save has started
  std::atomic<std::uint32_t> saved;  // number of the last table whose save has returned
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "shared between processes");

constexpr char kHelperVariable[] = "GLOWTRACE_SAVE_HELPER";

// Saves tables first, first + 1, ... until killed.
[[noreturn]] void SaveForever(Progress* progress, std::uint32_t first) {
  for (std::uint32_t k = first;; ++k) {
    progress->begun.store(k);
    if (!WriteScoreFile(kScoreFileName, Table(k))) _exit(3);
    progress->saved.store(k);
  }
}

// Over a socket, so that a peer that has gone makes a call fail instead of raising SIGPIPE.
template <typename T>
bool ReadValue(int socket, T& value) {
  return recv(socket, &value, sizeof value, MSG_WAITALL) == static_cast<ssize_t>(sizeof value);
}
template <typename T>
bool WriteValue(int socket, const T& value) {
  return send(socket, &value, sizeof value, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof value);
}

// The helper: this test program started again with kHelperVariable set, which never reaches the
// tests. Being small, it forks a saving process in a fraction of the time the test process would
// take: for each table number read from the test it starts one, tells its pid, and tells how it
// ended once the test has killed it.
[[noreturn]] void ServeSavers(const char* spec) {
  int memory = -1, channel = -1;
  pid_t test = 0;
  if (std::sscanf(spec, "%d,%d,%d", &memory, &channel, &test) != 3) _exit(2);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != test) _exit(2);
  void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
  if (shared == MAP_FAILED) _exit(2);
  auto* progress = static_cast<Progress*>(shared);
  // One save of what the file already holds, so the savers inherit a process that has run a save:
  // symbols bound, pages present. Their first save then costs what any other does.
  ScoreBytes bytes{};
  if (ReadScoreFile(kScoreFileName, bytes) != LoadResult::Loaded || !WriteScoreFile(kScoreFileName, bytes)) _exit(2);
  std::uint32_t first = 0;
  while (ReadValue(channel, first)) {
    const pid_t saver = fork();
    if (saver == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      SaveForever(progress, first);
    }
    int status = -1;
    if (!WriteValue(channel, saver)) break;
    if (saver > 0 && waitpid(saver, &status, 0) != saver) status = -1;
    if (!WriteValue(channel, status)) break;
  }
  _exit(0);
}

// Runs before main(), so a helper starts no application and no tests.
[[maybe_unused]] const bool kServedAsHelper = [] {
  if (const char* spec = std::getenv(kHelperVariable)) ServeSavers(spec);
  return false;
}();

// The test's end of the helper.
class SaverSpawner {
 public:
  SaverSpawner() {
    memory_ = memfd_create("glowtrace-save-progress", 0);
    if (memory_ < 0 || ftruncate(memory_, sizeof(Progress)) != 0) return;
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED, memory_, 0);
    if (shared == MAP_FAILED) return;
    progress_ = new (shared) Progress{};
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return;
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const std::string spec = std::string(kHelperVariable) + "=" + std::to_string(memory_) + "," +
                             std::to_string(ends[1]) + "," + std::to_string(getpid());
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(spec.c_str()));
    env.push_back(nullptr);
    char name[] = "glowtrace-save-helper";
    char* argv[] = {name, nullptr};
    if (posix_spawn(&helper_, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) helper_ = -1;
    close(ends[1]);
    channel_ = ends[0];
  }
  ~SaverSpawner() {
    if (channel_ >= 0) close(channel_);
    if (helper_ > 0) waitpid(helper_, nullptr, 0);
    if (progress_) munmap(progress_, sizeof(Progress));
    if (memory_ >= 0) close(memory_);
  }
  SaverSpawner(const SaverSpawner&) = delete;
  SaverSpawner& operator=(const SaverSpawner&) = delete;

  bool Ready() const { return helper_ > 0 && progress_ != nullptr; }
  Progress& Shared() { return *progress_; }
  // A process saving tables first, first + 1, ...; its pid, or -1.
  pid_t Start(std::uint32_t first) {
    pid_t pid = -1;
    if (!WriteValue(channel_, first) || !ReadValue(channel_, pid)) return -1;
    return pid;
  }
  // How the process last started ended (a waitpid status), or -1.
  int Reaped() {
    int status = -1;
    return ReadValue(channel_, status) ? status : -1;
  }

 private:
  int memory_ = -1, channel_ = -1;
  pid_t helper_ = -1;
  Progress* progress_ = nullptr;
};

void SpinFor(Clock::duration wait) {
  const auto until = Clock::now() + wait;
  while (Clock::now() < until) {
  }
}

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// A working directory in memory where there is one (/dev/shm), so a thousand saves and kills take
// seconds, not the minutes that syncing to a disk would; a kill acts the same on any file system.
class FastWorkingDir {
 public:
  FastWorkingDir() : previous_(fs::current_path()) {
    std::error_code error;
    std::string pattern = "/dev/shm/glowtrace-kill-XXXXXX";
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0 && mkdtemp(pattern.data())) {
      path_ = pattern;
      fs::current_path(path_);
    } else {
      fallback_.emplace();
      path_ = fallback_->Path();
    }
  }
  ~FastWorkingDir() {
    if (fallback_) return;
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }
  FastWorkingDir(const FastWorkingDir&) = delete;
  FastWorkingDir& operator=(const FastWorkingDir&) = delete;
  const fs::path& Path() const { return path_; }
  fs::path File(const std::string& name) const { return path_ / name; }

 private:
  fs::path previous_;
  fs::path path_;
  std::optional<ScratchDir> fallback_;
};

class RobustKill : public ::testing::Test {
 protected:
  FastWorkingDir dir;  // before the helper, which starts in it
  const fs::path file = dir.File(kScoreFileName);
};

// Guards the atomic save: a process saving in a loop is killed a thousand times at random moments
// spread over its saves. Each time the file holds exactly the table of the last save that returned
// or of the one in progress, keeps its permission bits, and has at most the one temporary file
// beside it, which the next save clears.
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

    const std::set<std::string> left = Entries(dir.Path());
    const std::string temp = std::string(kScoreFileName) + ".tmp";
    if (left.count(temp) != 0) ++killedMidSave;
    ASSERT_TRUE(left == std::set<std::string>({kScoreFileName}) || left == std::set<std::string>({kScoreFileName, temp}))
        << left.size() << " entries";

    current = k + 1;
    ASSERT_TRUE(WriteScoreFile(kScoreFileName, Table(current)));
    ASSERT_EQ(Entries(dir.Path()), std::set<std::string>({kScoreFileName})) << "the next save leaves no temporary file";
  }
  // Without kills in the middle of saves the loop above would prove nothing.
  EXPECT_GE(killedMidSave, kKills / 20);
  RecordProperty("kills_mid_save", killedMidSave);
}

}  // namespace
