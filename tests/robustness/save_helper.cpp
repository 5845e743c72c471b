// The kill tests' helper: a program with nothing but the score file code in it, so that it starts a
// saving process in a fraction of the time the test program, with Qt loaded, would take.
// Usage, in the score file's directory:
//   glowtrace_save_helper <shared-memory fd> <socket fd> <test pid>   serves savers to the kill test
//   glowtrace_save_helper along <shared-memory fd> <saver> <first> <stride>   saves beside others
//   glowtrace_save_helper race <ready fd> <go fd> <saver>   merges its entry at the moment the others do
#include <signal.h>
#include <sys/mman.h>
#include <cstdlib>
#include <cstring>

#include "robustness/save_loop.h"

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "along") == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto saver = static_cast<std::size_t>(std::atol(argv[3]));
    void* shared = mmap(nullptr, sizeof(save_loop::SaverCounts) * (saver + 1), PROT_READ | PROT_WRITE, MAP_SHARED,
                        std::atoi(argv[2]), 0);
    if (shared == MAP_FAILED) return 2;
    save_loop::SaveAlongOthers(static_cast<save_loop::SaverCounts*>(shared) + saver,
                               static_cast<std::uint32_t>(std::atol(argv[4])),
                               static_cast<std::uint32_t>(std::atol(argv[5])));
  }
  if (argc == 5 && std::strcmp(argv[1], "race") == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    return save_loop::RaceOneMerge(std::atoi(argv[2]), std::atoi(argv[3]),
                                   static_cast<std::uint32_t>(std::atol(argv[4])));
  }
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
