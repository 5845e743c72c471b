// What the sound benchmarks share: their private server, how a tone sounds in a sink's recording,
// a load of busy processes, and the percentiles they report.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/private_pulse.h"

namespace sound_at_sink {

// Points this process at the benchmark's private server, on PipeWire's own protocol where `native`
// and on PulseAudio's otherwise; false, with the skip said, where the server did not start.
inline bool UseServerOrSkip(PrivatePulse& server, bool native, const char* bench, const std::string& server_name) {
  if (!server.Running()) {
    std::printf("%s: skipped, no private %s server: %s\n", bench, server_name.c_str(), server.Why().c_str());
    return false;
  }
  if (native) {
    server.UseNativelyFromThisProcess();
  } else {
    server.UseFromThisProcess();
  }
  return true;
}

inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// How `tone` sounds in `recorded`, from the first sound at or after `from` (and before `end`).
struct Heard {
  bool sounded = false;
  std::size_t onset = 0;    // the first sound
  std::size_t start = 0;    // where the tone's first sample lies, its leading zeros before the onset
  std::size_t matched = 0;  // how many of its samples sound unbroken from there
  bool whole = false;
};

inline Heard Hear(const std::vector<std::int16_t>& recorded, std::size_t from, std::size_t end,
                  const std::vector<std::int16_t>& tone) {
  Heard heard;
  heard.onset = from;
  while (heard.onset < end && heard.onset < recorded.size() && recorded[heard.onset] == 0) ++heard.onset;
  if (heard.onset >= end || heard.onset >= recorded.size()) return heard;
  heard.sounded = true;
  const auto first_sound = static_cast<std::size_t>(
      std::find_if(tone.begin(), tone.end(), [](std::int16_t s) { return s != 0; }) - tone.begin());
  heard.start = heard.onset >= first_sound ? heard.onset - first_sound : 0;
  if (heard.start + tone.size() > recorded.size()) return heard;
  while (heard.matched < tone.size() && std::abs(recorded[heard.start + heard.matched] - tone[heard.matched]) <= 1)
    ++heard.matched;
  heard.whole = heard.matched == tone.size();
  return heard;
}

// Which sample of `tone` the heard sound begins with: 0 for a whole head, later where the head was
// dropped (the tone's length where no stretch of it matches).
inline std::size_t ToneSampleAtOnset(const std::vector<std::int16_t>& recorded, const Heard& heard,
                                     const std::vector<std::int16_t>& tone) {
  constexpr std::size_t kStretch = 8;
  std::size_t from = 0;
  while (from + kStretch < tone.size() && !std::equal(tone.begin() + static_cast<std::ptrdiff_t>(from),
                                                      tone.begin() + static_cast<std::ptrdiff_t>(from + kStretch),
                                                      recorded.begin() + static_cast<std::ptrdiff_t>(heard.onset)))
    ++from;
  return from;
}

// Busy processes, twice the cores, each spinning until the benchmark ends.
class Load {
 public:
  Load() {
    const unsigned n = 2 * std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        volatile unsigned long spin = 0;
        while (true) spin = spin + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~Load() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  std::size_t Size() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

}  // namespace sound_at_sink
