// A cache of parked worker threads, each at the audio priority where it may have it.
#include "platform/worker_threads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/audio_priority.h"

namespace platform {

namespace {

class WorkerThreads {
 public:
  void Run(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(work));
    if (parked_ > queued_.size() - 1) {
      work_came_.notify_one();
      return;
    }
    std::thread([this] { Serve(); }).detach();
    ++made_;
  }

  WorkerThreadCounts Count() {
    std::lock_guard lock(mutex_);
    return {made_, parked_};
  }

 private:
  void Serve() {
    bool prioritised = TakeAudioPriorityHere();
    std::unique_lock lock(mutex_);
    while (true) {
      ++parked_;
      work_came_.wait(lock, [this] { return !queued_.empty(); });
      --parked_;
      std::function<void()> work = std::move(queued_.front());
      queued_.pop_front();
      lock.unlock();
      work();
      work = nullptr;
      if (!prioritised) prioritised = AskRtkitForAudioPriority();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_came_;
  std::deque<std::function<void()>> queued_;
  std::size_t made_ = 0;
  std::size_t parked_ = 0;
};

WorkerThreads& Threads() {
  // Never destroyed: parked threads wait on it until the process ends.
  static auto* const threads = new WorkerThreads;
  return *threads;
}

}  // namespace

void RunOnWorkerThread(std::function<void()> work) { Threads().Run(std::move(work)); }

WorkerThreadCounts CountWorkerThreads() { return Threads().Count(); }

}  // namespace platform
