// The saving processes of the kill and race tests: numbered tables saved one after another until a
// kill comes, the server that starts them, and games that merge one entry each at the same moment;
// shared by the tests and their lean helper program.
#pragma once

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "rules/levels.h"
#include "scores/high_score_table.h"
#include "scores/score_file.h"

namespace save_loop {

// Table number k. Consecutive tables differ in every byte, so any mix of two shows, and k itself is
// the first score, so a file says which table it claims to be.
inline ScoreBytes Table(std::uint32_t k) {
  ScoreBytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + k * 7 + 1);
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(k >> (8 * i));
  return bytes;
}

// The number of the table whose bytes these are, if they are whole: its first score.
template <typename Bytes>
std::uint32_t TableNumber(const Bytes& bytes) {
  std::uint32_t k = 0;
  for (int i = 0; i < 4; ++i) k |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
  return k;
}

// What a saving process tells the test, in memory both share.
struct Progress {
  std::atomic<std::uint32_t> begun;  // number of the table whose save has started
  std::atomic<std::uint32_t> saved;  // number of the last table whose save has returned
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "shared between processes");

// Saves tables first, first + 1, ... into the working directory's score file until killed.
[[noreturn]] inline void SaveForever(Progress* progress, std::uint32_t first) {
  for (std::uint32_t k = first;; ++k) {
    progress->begun.store(k);
    if (!WriteScoreFile(kScoreFileName, Table(k))) _exit(3);
    progress->saved.store(k);
  }
}

// What one of several processes saving into one file at once tells the test.
struct SaverCounts {
  std::atomic<std::uint32_t> saved;   // saves that returned success
  std::atomic<std::uint32_t> failed;  // saves that reported failure
};

// A save's pause while another holds the lock: a real one, as the game's window sleeps.
inline void PauseFor(unsigned ms) {
  timespec pause{0, static_cast<long>(ms) * 1000000L};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

// Saves tables first, first + stride, first + 2 * stride, ... until killed, waiting for the other
// savers' turns as the game does; a save that fails is counted and the next one follows.
[[noreturn]] inline void SaveAlongOthers(SaverCounts* counts, std::uint32_t first, std::uint32_t stride) {
  for (std::uint32_t k = first;; k += stride) {
    if (WriteScoreFile(kScoreFileName, Table(k), PauseFor)) {
      counts->saved.fetch_add(1);
    } else {
      counts->failed.fetch_add(1);
    }
  }
}

// The entry game `saver` of a merge race adds to the Intermediate block: a name and a score of its
// own, so the file shows whose entry is missing.
inline HighScoreEntry RacerEntry(std::uint32_t saver) {
  HighScoreEntry entry{};
  const std::string name = "Racer " + std::to_string(saver);
  std::copy(name.begin(), name.end(), entry.name.begin());
  entry.score = 100 + saver;
  return entry;
}

// One game of a merge race: loads the working directory's score file as a game starting does, puts
// its entry into the table it loaded, says so with a byte on `ready`, waits until `go` is closed
// (which lets every racer go at once) and saves its entry as a game saves a new high score.
// Returns the exit status for the test: 0 saved, 2 not loaded, 3 not saved.
inline int RaceOneMerge(int ready, int go, std::uint32_t saver) {
  ScoreBytes bytes{};
  if (ReadScoreFile(kScoreFileName, bytes, PauseFor) == LoadResult::Unreadable) return 2;
  HighScoreTable table = DecodeScores(bytes);
  const std::size_t base = BlockBase(kLevelIntermediate);
  const HighScoreEntry entry = RacerEntry(saver);
  InsertEntry(table, base, PlaceOf(table, base, entry.score), entry);
  char byte = 1;
  if (write(ready, &byte, 1) != 1) return 2;
  close(ready);
  while (read(go, &byte, 1) < 0 && errno == EINTR) {
  }
  ScoreBytes saved{};
  return MergeIntoScoreFile(kScoreFileName, EncodeScores(table), NewScore{base, entry}, saved, PauseFor) ? 0 : 3;
}

// Starts `program` (the lean helper) with `args` after its name, giving it each descriptor of
// `fds` under the number paired with it, without close-on-exec. -1 when it cannot be started.
inline pid_t SpawnHelper(const std::string& program, const std::vector<std::pair<int, int>>& fds,
                         std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const auto& [from, to] : fds) posix_spawn_file_actions_adddup2(&actions, from, to);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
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

// For each table number read from `channel`: forks a process saving from that table on, answers
// its pid, and once the test has killed it, how it ended (a waitpid status). Returns when the test
// closes its end.
inline void ServeSavers(Progress* progress, int channel) {
  std::uint32_t first = 0;
  while (ReadValue(channel, first)) {
    const pid_t saver = fork();
    if (saver == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      SaveForever(progress, first);
    }
    int status = -1;
    if (!WriteValue(channel, saver)) return;
    if (saver > 0 && waitpid(saver, &status, 0) != saver) status = -1;
    if (!WriteValue(channel, status)) return;
  }
}

}  // namespace save_loop
