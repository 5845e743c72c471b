// The count of running tone workers, which the view waits on before it goes.
#include "sound/worker_count.h"

#include <chrono>

void WorkerCount::Enter() {
  std::lock_guard lock(mutex_);
  ++running_;
}

void WorkerCount::Leave() {
  std::lock_guard lock(mutex_);
  if (--running_ == 0) idle_.notify_all();
}

bool WorkerCount::WaitIdle(unsigned timeoutMs) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return running_ == 0; });
}
