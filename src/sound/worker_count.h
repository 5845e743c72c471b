// The count of running tone workers, which the view waits on before it goes.
#pragma once

#include <condition_variable>
#include <mutex>

// Counts running tone workers, so the view can wait for them before it is destroyed.
class WorkerCount {
 public:
  void Enter();
  void Leave();
  // True when no worker runs any more; gives up after `timeoutMs`.
  bool WaitIdle(unsigned timeoutMs);

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  int running_ = 0;
};
