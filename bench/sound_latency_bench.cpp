// Latency from a PlayResource call to its tone's first sample being handed to the audio device
// (the moment the audio callback copies it into the device's buffer), with a 256-frame buffer.
//
// The output uses the default SDL audio driver; where that opens no device (no sound server, as in
// CI) it falls back to SDL's `dummy` driver, which asks for a buffer every 5 ms as a device would,
// and the label says so. SDL_AUDIODRIVER chooses the driver outright (e.g. `disk`).
//
// Each iteration starts a tone and stops it from the voice-start observer as soon as its first
// buffer has gone, so iterations are short; a random pause before each start puts the play at a
// random point of the device's buffer period, as a lamp press is. Reported per benchmark: the
// median, 99th percentile and maximum in milliseconds (manual time is the latency itself). The
// last benchmark closes the device before each play, as ten idle seconds do, so its play opens it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_sound.h"

namespace {

using platform::SdlSoundOutput;
using Clock = std::chrono::steady_clock;

struct Rig {
  std::unique_ptr<SdlSoundOutput> output;
  std::string label;
};

Rig& TheRig() {
  static Rig rig = [] {
    Rig r;
    r.output = std::make_unique<SdlSoundOutput>();
    std::string note;
    if (!r.output->HasDevice() && !std::getenv("SDL_AUDIODRIVER")) {
      r.output.reset();
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      r.output = std::make_unique<SdlSoundOutput>();
      note = " (no device: SDL dummy driver)";
    }
    if (r.output->HasDevice()) {
      SdlSoundOutput* output = r.output.get();
      output->SetVoiceStartObserver([output](const SdlSoundOutput::VoiceStart&) { output->Stop(); });
      r.label = "driver=" + r.output->DriverName() + note + " buffer=" + std::to_string(r.output->BufferFrames());
    }
    return r;
  }();
  return rig;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// from_new_thread: the play runs on a thread started for it, as a lamp's worker does, and the
// latency includes starting that thread. after_idle_close: the device is closed before each play.
void Measure(benchmark::State& state, bool from_new_thread, bool after_idle_close = false) {
  Rig& rig = TheRig();
  if (!rig.output || !rig.output->HasDevice()) {
    state.SkipWithError("no audio device, not even SDL's dummy one");
    return;
  }
  SdlSoundOutput& output = *rig.output;
  const double period_ms = 1000.0 * output.BufferFrames() / platform::kToneSampleRate;
  std::mt19937 random(1);
  std::uniform_real_distribution<double> phase_ms(0.0, period_ms);
  std::vector<double> latencies_ms;
  int misses = 0;
  std::uint64_t last_generation = output.LastVoiceStart() ? output.LastVoiceStart()->generation : 0;

  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(phase_ms(random)));
    if (after_idle_close) output.CloseIfIdle(Clock::now() + std::chrono::hours(1));
    const Clock::time_point called = Clock::now();
    if (from_new_thread) {
      std::thread worker([&output] { output.PlayResource(194); });
      worker.join();
    } else {
      output.PlayResource(194);
    }
    const auto start = output.LastVoiceStart();
    if (!start || start->generation <= last_generation) {
      ++misses;  // the device did not ask for the tone before the play gave up
      state.SetIterationTime(0);
      continue;
    }
    last_generation = start->generation;
    const std::chrono::duration<double> latency = start->time - called;
    state.SetIterationTime(latency.count());
    latencies_ms.push_back(latency.count() * 1000.0);
  }

  state.counters["median_ms"] = Percentile(latencies_ms, 0.50);
  state.counters["p99_ms"] = Percentile(latencies_ms, 0.99);
  state.counters["max_ms"] = latencies_ms.empty() ? 0 : *std::max_element(latencies_ms.begin(), latencies_ms.end());
  state.counters["misses"] = misses;
  state.SetLabel(rig.label);
}

void BM_PlayToFirstSample(benchmark::State& state) { Measure(state, false); }
void BM_PlayToFirstSampleFromNewThread(benchmark::State& state) { Measure(state, true); }
void BM_PlayToFirstSampleAfterIdleClose(benchmark::State& state) { Measure(state, true, true); }

BENCHMARK(BM_PlayToFirstSample)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayToFirstSampleFromNewThread)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayToFirstSampleAfterIdleClose)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
