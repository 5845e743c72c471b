// The kill tests' saving processes: numbered tables saved one after another until a kill comes, and
// the server that starts them, shared by the tests and their lean helper program.
#pragma once

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>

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
