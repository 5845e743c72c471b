// What a private sound server's monitor recorded, held against the built-in tones: where sound
// begins, how much of each tone arrived unbroken, and whether the machine is too busy to tell.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources.h"
#include "platform/wave.h"
#include "support/private_pulse.h"

namespace recorded_tones {

// Keeps a broken build from hanging; nothing comes near it.
inline constexpr auto kSafety = std::chrono::seconds(20);

inline std::vector<std::int16_t> Tone(int id) {
  auto samples = platform::ParseWave(platform::FindResource(platform::ResourceKind::Wave, id));
  return samples ? *samples : std::vector<std::int16_t>{};
}

// Where sound begins in `recorded`: each first non-silent sample after at least `gap` silent ones.
inline std::vector<std::size_t> Onsets(const std::vector<std::int16_t>& recorded, std::size_t gap = 2000) {
  std::vector<std::size_t> onsets;
  std::size_t silent = gap;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    if (recorded[i] == 0) {
      ++silent;
      continue;
    }
    if (silent >= gap) onsets.push_back(i);
    silent = 0;
  }
  return onsets;
}

// The tone of each play, compared with what the sink played from the first sound after the play
// was called: the first sample that differs by more than 1 (the mixer's rounding), or the tone's
// length when none does; `tones` and `called_at` (how much the recorder held at each call) go pair
// by pair. A play that sounded nothing has the value 0.
inline std::vector<std::size_t> MatchingLengths(const std::vector<std::int16_t>& recorded,
                                                const std::vector<int>& tones,
                                                const std::vector<std::size_t>& called_at) {
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    const std::size_t end = i + 1 < tones.size() ? called_at[i + 1] : recorded.size();
    std::size_t onset = called_at[i];
    while (onset < end && recorded[onset] == 0) ++onset;
    const auto tone = Tone(tones[i]);
    const auto first_sound = static_cast<std::size_t>(
        std::find_if(tone.begin(), tone.end(), [](std::int16_t s) { return s != 0; }) - tone.begin());
    if (onset >= end || onset < first_sound) {
      lengths.push_back(0);
      continue;
    }
    const std::size_t start = onset - first_sound;
    std::size_t k = 0;
    while (k < tone.size() && start + k < recorded.size() && std::abs(recorded[start + k] - tone[k]) <= 1) ++k;
    lengths.push_back(k);
  }
  return lengths;
}

// Whether other work keeps tasks waiting for a core: for a tenth of the last ten seconds or more by
// the kernel's pressure figures or, where it keeps none, at a load of half the cores. The reason to
// skip, empty when the machine is free.
inline std::string Busy() {
  const std::string measured = "; tones under load are measured by pulse_sound_bench";
  std::ifstream pressure("/proc/pressure/cpu");
  std::string some, avg10;
  if (pressure >> some >> avg10 && avg10.rfind("avg10=", 0) == 0) {
    const double waiting = std::stod(avg10.substr(6));
    if (waiting < 10) return {};
    return "the machine is busy (tasks waited for a core " + std::to_string(waiting) + " % of the last ten seconds)" +
           measured;
  }
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  if (2 * load < cores) return {};
  return "the machine is loaded (load " + std::to_string(load) + " on " + std::to_string(cores) + " cores)" + measured;
}

// Waits until the monitor has passed on `seconds` more of sound time.
inline void LetServerPlay(PrivatePulse::Recorder& recorder, double seconds) {
  const std::size_t want = recorder.Arrived() + static_cast<std::size_t>(seconds * 44100);
  const auto until = std::chrono::steady_clock::now() + kSafety;
  while (recorder.Arrived() < want && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Plays the eight lamps' tones through an output made by `open` (the fifth right after an idle
// close, the seventh a tenth of a second after one) and compares what the sink played with each, in up to three rounds
// until every tone is whole: a process that takes the cores for a moment can starve the server itself, where a fault of
// the output breaks every round. What the last round broke ("lamp 3 from sample 1204;"), empty when every tone arrived
// whole.
template <class Open>
std::string BrokenTonesOfThreeRounds(const PrivatePulse& server, Open open) {
  std::string broken;
  for (int round = 0; round < 3; ++round) {
    PrivatePulse::Recorder recorder(server);
    if (!recorder.WaitRecording()) return "the monitor records nothing";
    std::vector<int> tones;
    std::vector<std::size_t> called_at;
    {
      auto output = open();
      for (int lamp = 1; lamp <= 8; ++lamp) {
        const int tone = 202 - lamp;
        if ((lamp == 5 || lamp == 7) && !output->CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2)))
          return "the output kept its stream past the idle period";
        // The sink runs on a while with no stream before this one opens, as after a player's pause.
        if (lamp == 7) LetServerPlay(recorder, 0.1);
        tones.push_back(tone);
        called_at.push_back(recorder.Arrived());
        output->Stop();  // as a tone worker does
        output->PlayResource(tone);
        LetServerPlay(recorder, 0.05);
      }
      LetServerPlay(recorder, 0.2);
    }
    recorder.Stop();
    const auto lengths = MatchingLengths(recorder.Samples(), tones, called_at);
    broken.clear();
    for (std::size_t i = 0; i < tones.size(); ++i) {
      if (lengths[i] != Tone(tones[i]).size()) {
        broken += " lamp " + std::to_string(i + 1) + " from sample " + std::to_string(lengths[i]) + ";";
      }
    }
    if (broken.empty()) break;
  }
  return broken;
}

}  // namespace recorded_tones
