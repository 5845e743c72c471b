// Which built-in WAVE resource each lamp sounds, and the count of the workers that play them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "res/resource_ids.h"

// Lamp n (1 to 8) sounds its own WAVE resource: lamp 1 is the lowest tone, lamp 8 the highest.
constexpr int ToneResourceId(std::uint8_t lamp) { return kLampToneIds[lamp - 1]; }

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
