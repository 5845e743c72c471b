// The program's worker threads: kept for the next work, never holding one work behind another, and
// at the audio priority, which the processes they start do not inherit.
#include "platform/worker_threads.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>

#include "platform/audio_priority.h"
#include "support/latch.h"
#include "support/real_time.h"
#include "support/wait_until.h"

namespace {

using platform::CountWorkerThreads;
using platform::RunOnWorkerThread;

bool AllParked() {
  const platform::WorkerThreadCounts counts = CountWorkerThreads();
  return counts.parked == counts.made;
}

// A tone's worker comes every few hundred milliseconds all game long: each finds the thread the
// one before left parked, rather than a new one.
TEST(WorkerThreads, WorkAfterWorkFindsTheThreadParkedBefore) {
  ASSERT_TRUE(WaitUntil(AllParked));
  const std::size_t made_before = CountWorkerThreads().made;
  std::set<pid_t> threads;
  for (int i = 0; i < 16; ++i) {
    Latch done;
    pid_t thread = 0;
    RunOnWorkerThread([&] {
      thread = gettid();
      done.Set();
    });
    ASSERT_TRUE(done.Wait());
    threads.insert(thread);
    ASSERT_TRUE(WaitUntil(AllParked));
  }
  EXPECT_LE(CountWorkerThreads().made, made_before + 1);
  EXPECT_LE(threads.size(), CountWorkerThreads().made);
  for (pid_t thread : threads) {
    EXPECT_EQ(access(("/proc/self/task/" + std::to_string(thread)).c_str(), F_OK), 0)
        << "thread " << thread << " did not stay for the next work";
  }
}

// A tone's worker blocks until its tone is over or the next one cuts it off: the next worker must
// run meanwhile, so a work that waits for a later one still ends.
TEST(WorkerThreads, AWorkThatWaitsDoesNotHoldBackTheNext) {
  ASSERT_TRUE(WaitUntil(AllParked));
  Latch cut, first_done, second_done;
  RunOnWorkerThread([&] {
    if (cut.Wait()) first_done.Set();
  });
  RunOnWorkerThread([&] {
    cut.Set();
    second_done.Set();
  });
  EXPECT_TRUE(second_done.Wait()) << "the second work never ran";
  EXPECT_TRUE(first_done.Wait()) << "the first work was not released";
}

// A press has a thread parked for the tone that may follow it, the first tone of all included;
// with one spare already, presses make no more.
TEST(WorkerThreads, APressKeepsOneParkedForTheWorkThatFollows) {
  ASSERT_TRUE(WaitUntil(AllParked));
  // Every thread parked so far is kept busy, so that none is spare.
  const std::size_t busy = CountWorkerThreads().parked;
  Latch release;
  for (std::size_t i = 0; i < busy; ++i) RunOnWorkerThread([&] { release.Wait(); });
  ASSERT_TRUE(WaitUntil([] { return CountWorkerThreads().parked == 0; }));
  const std::size_t made_before = CountWorkerThreads().made;
  platform::KeepAWorkerThreadParked();
  platform::KeepAWorkerThreadParked();
  EXPECT_EQ(CountWorkerThreads().made, made_before + 1);
  EXPECT_TRUE(WaitUntil([] { return CountWorkerThreads().parked == 1; }));
  platform::KeepAWorkerThreadParked();
  Latch done;
  RunOnWorkerThread([&] { done.Set(); });
  EXPECT_TRUE(done.Wait());
  EXPECT_EQ(CountWorkerThreads().made, made_before + 1) << "the work did not find the parked thread";
  release.Set();
  EXPECT_TRUE(WaitUntil(AllParked));
}

TEST(WorkerThreads, RunAtTheAudioPriorityThatTheirChildrenDoNotInherit) {
  if (!MayTakeRealTimePriority()) {
    GTEST_SKIP() << "this process may not take real-time priority (no CAP_SYS_NICE or RLIMIT_RTPRIO)";
  }
  Latch done;
  int policy = -1, priority = -1, child_policy = -1;
  RunOnWorkerThread([&] {
    policy = sched_getscheduler(0);
    sched_param param{};
    sched_getparam(0, &param);
    priority = param.sched_priority;
    // A program the game starts (a browser for its help, say) must not run at this priority.
    const pid_t child = fork();
    if (child == 0) _exit(sched_getscheduler(0) & ~SCHED_RESET_ON_FORK);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) child_policy = WEXITSTATUS(status);
    done.Set();
  });
  ASSERT_TRUE(done.Wait());
  EXPECT_EQ(policy, SCHED_RR | SCHED_RESET_ON_FORK);
  EXPECT_EQ(priority, platform::kAudioThreadPriority);
  EXPECT_EQ(child_policy, SCHED_OTHER);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_RTTIME, &limit), 0);
  EXPECT_LE(limit.rlim_max, static_cast<rlim_t>(platform::kAudioThreadBudgetUs))
      << "a real-time thread that spins would hold its core for good";
}

}  // namespace
