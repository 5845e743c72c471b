// The kill test's helper: a program with nothing but the score file code in it, so that it forks a
// saving process in a fraction of the time the test program, with Qt loaded, would take.
// Usage: glowtrace_save_helper <shared-memory fd> <socket fd> <test pid>, in the score file's directory.
#include <cstdlib>
#include <signal.h>
#include <sys/mman.h>

#include "robustness/save_loop.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const int memory = std::atoi(argv[1]);
  const int channel = std::atoi(argv[2]);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != static_cast<pid_t>(std::atol(argv[3]))) return 2;
  void* shared = mmap(nullptr, sizeof(save_loop::Progress), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
  if (shared == MAP_FAILED) return 2;
  // One save of what the file already holds, so the savers inherit a process that has run a save:
  // symbols bound, pages present. Their first save then costs what any other does.
  ScoreBytes bytes{};
  if (ReadScoreFile(kScoreFileName, bytes) != LoadResult::Loaded || !WriteScoreFile(kScoreFileName, bytes)) return 2;
  save_loop::ServeSavers(static_cast<save_loop::Progress*>(shared), channel);
  return 0;
}
