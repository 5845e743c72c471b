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
    // A thread still starting looks at the queue before it first parks.
    if (parked_ + starting_ >= queued_.size()) {
      if (parked_ > 0) work_came_.notify_one();
      return;
    }
    StartThreadLocked();
  }

  void KeepOneParked() {
    std::lock_guard lock(mutex_);
    if (parked_ + starting_ <= queued_.size()) StartThreadLocked();
  }

  WorkerThreadCounts Count() {
    std::lock_guard lock(mutex_);
    return {made_, parked_};
  }

 private:
  void StartThreadLocked() {
    std::thread([this] { Serve(); }).detach();
    ++made_;
    ++starting_;
  }

  void Serve() {
    // rtkit is asked once, after the first work, so that the round trip never holds a tone back.
    bool ask_rtkit = !TakeAudioPriorityHere();
    std::unique_lock lock(mutex_);
    --starting_;
    while (true) {
      ++parked_;
      work_came_.wait(lock, [this] { return !queued_.empty(); });
      --parked_;
      std::function<void()> work = std::move(queued_.front());
      queued_.pop_front();
      lock.unlock();
      work();
      work = nullptr;
      if (ask_rtkit) {
        AskRtkitForAudioPriority();
        ask_rtkit = false;
      }
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_came_;
  std::deque<std::function<void()>> queued_;
  std::size_t made_ = 0;
  std::size_t starting_ = 0;  // made, and not yet at the queue
  std::size_t parked_ = 0;
};

WorkerThreads& Threads() {
  // Never destroyed: parked threads wait on it until the process ends.
  static auto* const threads = new WorkerThreads;
  return *threads;
}

}  // namespace

void RunOnWorkerThread(std::function<void()> work) { Threads().Run(std::move(work)); }

void KeepAWorkerThreadParked() { Threads().KeepOneParked(); }

WorkerThreadCounts CountWorkerThreads() { return Threads().Count(); }

}  // namespace platform
