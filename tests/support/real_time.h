// Whether this process may give a thread real-time priority itself, as root or with an RLIMIT_RTPRIO
// may: a probe thread is raised, never the caller's.
#pragma once

#include <pthread.h>
#include <sched.h>

#include <thread>

inline bool MayTakeRealTimePriority() {
  bool permitted = false;
  std::thread probe([&permitted] {
    sched_param param{};
    param.sched_priority = 1;
    permitted = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
  });
  probe.join();
  return permitted;
}
