// The sound output against a private PulseAudio server that the benchmark starts itself: from a
// lamp's lighting to its tone's first sample at the server's sink (its monitor, recorded with
// arrival stamps), whether every tone arrives whole, and the process's CPU while a showing at
// Advanced runs, while idle with the device open, and once the idle close has shut it.
//
// A lamp here is what the view does when it lights one: a tone worker run on a worker thread of
// the program's (stop, then play), then the lit paint; the time is taken just before the worker starts, a
// few microseconds ahead of the paint. The lamps follow an Advanced showing, 350 ms lit and 250 ms
// dark; every `--reopen-every`th lamp comes right after an idle close, and the first comes right
// after start-up. The onset is stamped when its monitor block reached the recorder, less the
// samples after it in that block, so the figures include the monitor's own short latency (the
// recorder asks for 2 ms). The recorder's reading thread is left out of the CPU figures.
// The server is PulseAudio, PipeWire through its PulseAudio server, or PipeWire on its own protocol,
// each started privately; with --load the benchmark also keeps twice the cores
// busy with processes of its own for the whole run.
// The output is the program's own for the server (libpulse on a PulseAudio-protocol server, each tone
// written whole; libpipewire on PipeWire's protocol, the graph's data thread copying each quantum)
// or SDL's (its PulseAudio or PipeWire driver filling a buffer of --buffer-frames); --latency-frames
// is the program's output's latency asked of the server. --press-before=MS: each lamp
// after an idle close comes MS milliseconds after a press, as a New Game's first lamp does (the
// program gets its output ready at every press); without it the lamp comes with no press before.
// --game-start-before=MS: the first lamp and each lamp after an idle close begin a game MS
// milliseconds before them, as New Game does (the output kept ready until the game ends, which it
// does before each idle close).
// --press-every=MS: the lamps come MS milliseconds apart, as an answering player's presses do after
// a think, where a showing's come 600 ms apart.
// --witness: a second recording of the monitor beside the first, and a tone counts as broken at
// the sink only where both recordings break it (a recording can lose sound, never make it up). On
// PipeWire the second is written by the graph itself, on the data thread that plays the sound: the
// first recorder is a stream of pipewire-pulse, whose thread, woken a quantum late by a loaded
// machine, loses that cycle's sound from the recording. On PulseAudio it is a second `parec`, the
// server keeping for each what it has not read. Each recording's shortfall against the sink's clock
// is told too.
// --desktop-priority: PulseAudio runs with the real-time priority a desktop's rtkit gives it (PipeWire
// takes it itself wherever it may, as it does here when run as root).
// --beside=COMMAND: a shell runs COMMAND beside the showing, with the environment that reaches the
// private server (pw-profiler or pw-top, say, to see the graph's own view of a broken tone), and is
// ended with the run; a broken tone's detail tells when it broke on CLOCK_MONOTONIC, to match.
// Usage: pulse_sound_bench [--server=pulseaudio|pipewire-pulse|pipewire] [--output=pulse|pipewire|sdl] [--load]
//                          [--lamps=N] [--reopen-every=K] [--buffer-frames=F] [--latency-frames=F]
//                          [--press-before=MS] [--game-start-before=MS] [--press-every=MS]
//                          [--desktop-priority] [--witness]
//                          [--beside=COMMAND]
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/pipewire/pipewire_sound.h"
#include "platform/pulse/pulse_sound.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound_backend.h"
#include "platform/wave.h"
#include "platform/worker_threads.h"
#include "sound/worker_count.h"
#include "sound_at_sink.h"
#include "support/private_pulse.h"

namespace {

using sound_at_sink::Hear;
using sound_at_sink::Heard;
using sound_at_sink::Load;
using sound_at_sink::Percentile;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kLit = 350ms;   // Advanced's first lit time
constexpr auto kDark = 250ms;  // between the lamps of a showing
constexpr int kFirstTone = 194;

std::vector<std::int16_t> Tone(int id) {
  auto samples = platform::ParseWave(platform::FindResource(platform::ResourceKind::Wave, id));
  return samples ? *samples : std::vector<std::int16_t>{};
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ThreadCpuSeconds(pthread_t thread) {
  clockid_t clock = 0;
  timespec t{};
  if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Lamp {
  int tone = 0;
  bool after_close = false;
  Clock::time_point lit{};
  std::size_t recorded_before = 0;   // what the recorder held when the lamp lit
  std::size_t witnessed_before = 0;  // the same for the second recorder, with --witness
};

// A shell command run beside the benchmark in a process group of its own, which is ended with it.
class Beside {
 public:
  Beside(const std::string& command, const std::vector<std::string>& env) {
    pid_ = fork();
    if (pid_ == 0) {
      // Its own group, so that what the shell starts in the background ends with it.
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);
  }
  ~Beside() {
    if (pid_ <= 0) return;
    // Politely first: a profiler writes out what it gathered when it is asked to end.
    kill(-pid_, SIGTERM);
    const auto until = Clock::now() + 5s;
    while (Clock::now() < until && waitpid(pid_, nullptr, WNOHANG) == 0) std::this_thread::sleep_for(10ms);
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;

 private:
  pid_t pid_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  // As the program does, while this is the only thread.
  platform::PrepareSoundOutput();
  int lamps = 120;
  int reopen_every = 10;
  int buffer_frames = platform::SdlSoundOutput::Options{}.buffer_frames;
  int latency_frames = platform::ServerSoundOutput::Options{}.latency_frames;
  std::string server_name = "pulseaudio";
  std::string output_name;
  bool loaded = false;
  bool desktop_priority = false;
  bool witness_wanted = false;
  std::chrono::milliseconds press_before{0};
  std::chrono::milliseconds game_start_before{0};
  // From one lamp's lighting to the next: a showing's pace, or an answering player's presses.
  std::chrono::milliseconds lamp_every = kLit + kDark;
  std::string beside_command;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--server=", 0) == 0) server_name = arg.substr(9);
    if (arg == "--load") loaded = true;
    if (arg == "--desktop-priority") desktop_priority = true;
    if (arg == "--witness") witness_wanted = true;
    if (arg.rfind("--lamps=", 0) == 0) lamps = std::max(1, std::atoi(arg.c_str() + 8));
    if (arg.rfind("--reopen-every=", 0) == 0) reopen_every = std::max(1, std::atoi(arg.c_str() + 15));
    if (arg.rfind("--buffer-frames=", 0) == 0) buffer_frames = std::max(16, std::atoi(arg.c_str() + 16));
    if (arg.rfind("--latency-frames=", 0) == 0) latency_frames = std::max(16, std::atoi(arg.c_str() + 17));
    if (arg.rfind("--output=", 0) == 0) output_name = arg.substr(9);
    if (arg.rfind("--beside=", 0) == 0) beside_command = arg.substr(9);
    if (arg.rfind("--press-before=", 0) == 0) press_before = std::chrono::milliseconds(std::atoi(arg.c_str() + 15));
    if (arg.rfind("--press-every=", 0) == 0) {
      lamp_every = std::chrono::milliseconds(std::max(1, std::atoi(arg.c_str() + 14)));
    }
    if (arg.rfind("--game-start-before=", 0) == 0) {
      game_start_before = std::chrono::milliseconds(std::atoi(arg.c_str() + 20));
    }
  }
  const bool native = server_name == "pipewire";
  // Each server gets the program's own output for it unless SDL's is asked for.
  if (output_name.empty()) output_name = native ? "pipewire" : "pulse";
  const bool sdl = output_name == "sdl";
  const std::string driver = !sdl ? (native ? "libpipewire" : "libpulse") : native ? "pipewire" : "pulseaudio";
  const bool on_pipewire = server_name != "pulseaudio";
  PrivatePulse server(
      on_pipewire ? PrivatePulse::Kind::PipeWire : PrivatePulse::Kind::PulseAudio,
      desktop_priority ? PrivatePulse::Priority::Desktop : PrivatePulse::Priority::Plain,
      witness_wanted && on_pipewire ? PrivatePulse::GraphRecording::On : PrivatePulse::GraphRecording::Off);
  if (!sound_at_sink::UseServerOrSkip(server, native, "pulse_sound_bench", server_name)) return 0;
  // The recorders ask the server for no less latency than the output does (256 frames: 6 ms), so
  // the sink runs as fast as the output alone would have it; asking less would make the sink, and
  // every onset, faster than on a desktop where only the game plays.
  const int recorder_latency_ms =
      sdl ? 2 : static_cast<int>(std::ceil(latency_frames * 1000.0 / platform::kToneSampleRate));
  PrivatePulse::Recorder recorder(server, PrivatePulse::Recorder::Source::Monitor, recorder_latency_ms);
  if (!recorder.WaitRecording()) {
    std::printf("pulse_sound_bench: skipped, the sink's monitor records nothing\n");
    return 0;
  }
  std::unique_ptr<PrivatePulse::Recorder> witness;
  if (witness_wanted) {
    witness = std::make_unique<PrivatePulse::Recorder>(
        server, on_pipewire ? PrivatePulse::Recorder::Source::Graph : PrivatePulse::Recorder::Source::Monitor,
        recorder_latency_ms);
    if (!witness->WaitRecording()) {
      std::printf("pulse_sound_bench: skipped, the second recording of the monitor records nothing\n");
      return 0;
    }
  }
  const double cpu_at_start = ProcessCpuSeconds();
  std::unique_ptr<platform::SoundOutput> output;
  std::function<void()> close_now;  // as ten idle seconds would
  if (sdl) {
    platform::SdlSoundOutput::Options options;
    options.buffer_frames = buffer_frames;
    auto made = std::make_unique<platform::SdlSoundOutput>(options);
    if (made->DriverName() != driver) {
      std::printf("pulse_sound_bench: skipped, SDL opened '%s', not %s\n", made->DriverName().c_str(), driver.c_str());
      return 0;
    }
    close_now = [out = made.get()] { out->CloseIfIdle(Clock::now() + std::chrono::hours(1)); };
    output = std::move(made);
  } else {
    platform::ServerSoundOutput::Options options;
    options.latency_frames = latency_frames;
    std::unique_ptr<platform::ServerSoundOutput> made;
    if (native) {
      made = std::make_unique<platform::PipeWireSoundOutput>(options);
    } else {
      made = std::make_unique<platform::PulseSoundOutput>(options);
    }
    if (!made->HasServer()) {
      std::printf("pulse_sound_bench: skipped, %s reached no server\n", driver.c_str());
      return 0;
    }
    close_now = [out = made.get()] { out->CloseIfIdle(Clock::now() + std::chrono::hours(1)); };
    output = std::move(made);
  }
  std::unique_ptr<Beside> beside;
  if (!beside_command.empty()) beside = std::make_unique<Beside>(beside_command, server.Environment());
  std::unique_ptr<Load> load;
  if (loaded) load = std::make_unique<Load>();
  const double cpu_opening = ProcessCpuSeconds() - cpu_at_start;

  // The showing, lamp by lamp; the workers run as the view's do, on threads of their own.
  std::vector<Lamp> shown;
  WorkerCount workers;
  double showing_cpu = 0, showing_seconds = 0;
  // New Game's start, game_start_before ahead of the lamp, and the game's end before an idle close.
  const auto start_game = [&] {
    if (game_start_before.count() == 0) return;
    output->KeepReady(true);
    std::this_thread::sleep_for(game_start_before);
  };
  const auto end_game = [&] {
    if (game_start_before.count() > 0) output->KeepReady(false);
  };
  start_game();
  double reader_cpu = ThreadCpuSeconds(recorder.ReaderThread());
  double cpu_mark = ProcessCpuSeconds();
  auto time_mark = Clock::now();
  auto next = Clock::now();
  for (int i = 0; i < lamps; ++i) {
    Lamp lamp;
    lamp.tone = kFirstTone + (i * 5) % 8;
    lamp.after_close = i == 0 || (i % reopen_every == 0);
    std::this_thread::sleep_until(next);
    if (i > 0 && lamp.after_close) {
      // As ten idle seconds would, once the last tone is over: the device closes, and the time
      // closed is not part of the showing.
      const double reader_now = ThreadCpuSeconds(recorder.ReaderThread());
      showing_cpu += ProcessCpuSeconds() - cpu_mark - (reader_now - reader_cpu);
      showing_seconds += std::chrono::duration<double>(Clock::now() - time_mark).count();
      end_game();
      close_now();
      std::this_thread::sleep_for(100ms);
      if (press_before.count() > 0) {
        output->Prepare();
        std::this_thread::sleep_for(press_before);
      }
      start_game();
      reader_cpu = ThreadCpuSeconds(recorder.ReaderThread());
      cpu_mark = ProcessCpuSeconds();
      time_mark = Clock::now();
    }
    lamp.recorded_before = recorder.Arrived();
    if (witness) lamp.witnessed_before = witness->Arrived();
    lamp.lit = Clock::now();
    platform::SoundOutput* out = output.get();
    const int tone = lamp.tone;
    workers.Enter();
    platform::RunOnWorkerThread([out, tone, &workers] {
      out->Stop();
      out->PlayResource(tone);
      workers.Leave();
    });
    shown.push_back(lamp);
    next = lamp.lit + lamp_every;
  }
  std::this_thread::sleep_until(next);
  workers.WaitIdle(60'000);
  {
    const double reader_now = ThreadCpuSeconds(recorder.ReaderThread());
    showing_cpu += ProcessCpuSeconds() - cpu_mark - (reader_now - reader_cpu);
    showing_seconds += std::chrono::duration<double>(Clock::now() - time_mark).count();
  }

  // Idle with the device open (the idle period after the last tone), then closed.
  auto measure_idle = [&](std::chrono::seconds span) {
    const double reader_before = ThreadCpuSeconds(recorder.ReaderThread());
    const double before = ProcessCpuSeconds();
    const auto from = Clock::now();
    std::this_thread::sleep_for(span);
    const double reader_after = ThreadCpuSeconds(recorder.ReaderThread());
    const double cpu = ProcessCpuSeconds() - before - (reader_after - reader_before);
    return 100.0 * cpu / std::chrono::duration<double>(Clock::now() - from).count();
  };
  const double idle_open = measure_idle(4s);
  end_game();
  close_now();
  const double idle_closed = measure_idle(4s);
  output.reset();
  recorder.Stop();
  if (witness) witness->Stop();
  const std::size_t load_processes = load ? load->Size() : 0;
  load.reset();
  beside.reset();

  // Each lamp's tone: the first sound after it lit, compared with the tone sample by sample.
  const auto& recorded = recorder.Samples();
  std::vector<double> delays, delays_after_close;
  int silent = 0, damaged = 0;
  int witness_damaged = 0, damaged_in_both = 0;
  std::vector<double> graph_delays, graph_delays_after_close;  // onsets in the graph's own recording
  double graph_first_ms = -1;
  double first_tone_ms = -1;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::size_t end = i + 1 < shown.size() ? shown[i + 1].recorded_before : recorded.size();
    const auto tone = Tone(shown[i].tone);
    const Heard heard = Hear(recorded, shown[i].recorded_before, end, tone);
    if (!heard.sounded) {
      ++silent;
      continue;
    }
    const std::size_t onset = heard.onset, start = heard.start;
    const bool whole = heard.whole;
    damaged += !whole;
    if (witness) {
      const auto& witnessed = witness->Samples();
      const std::size_t witness_end = i + 1 < shown.size() ? shown[i + 1].witnessed_before : witnessed.size();
      const Heard witnessed_heard = Hear(witnessed, shown[i].witnessed_before, witness_end, tone);
      const bool witnessed_whole = witnessed_heard.whole;
      // The graph's own recording has the sound in the cycle that plays it: the onset at the sink
      // itself, where the first recorder's adds the way to a client.
      if (on_pipewire && witnessed_heard.sounded) {
        const double at_sink_ms =
            std::chrono::duration<double, std::milli>(witness->ArrivalOf(witnessed_heard.onset) - shown[i].lit).count();
        (shown[i].after_close ? graph_delays_after_close : graph_delays).push_back(at_sink_ms);
        if (i == 0) graph_first_ms = at_sink_ms;
      }
      witness_damaged += !witnessed_whole;
      damaged_in_both += !whole && !witnessed_whole;
      if (!whole && std::getenv("GLOWTRACE_BENCH_DETAIL"))
        std::printf("  lamp %zu: the second recording holds it %s\n", i, witnessed_whole ? "whole" : "broken too");
    }
    if (!whole && std::getenv("GLOWTRACE_BENCH_DETAIL")) {
      // Where the first sound came from in the tone: a head dropped shows as a later sample.
      const std::size_t from = sound_at_sink::ToneSampleAtOnset(recorded, heard, tone);
      std::printf("  lamp %zu (tone %d%s) differs from sample %zu of %zu; its sound begins at tone sample %zu\n", i,
                  shown[i].tone, shown[i].after_close ? ", after a close" : "", heard.matched, tone.size(), from);
      const auto broke_at = recorder.ArrivalOf(start + heard.matched).time_since_epoch();
      std::printf("    it broke where the recorder had it at %.4f s of CLOCK_MONOTONIC\n",
                  std::chrono::duration<double>(broke_at).count());
      // Where the tone goes on after the break, and how: later in the recording than in the tone is
      // a hole the sink played; earlier is sound missing from the recording, or skipped at the sink.
      // The tones repeat their waves, so of the places that match, the nearest shift is told.
      const std::size_t broke = heard.matched;
      constexpr std::size_t kMatch = 64, kReach = 4096;
      bool found = false;
      for (std::size_t at = start + broke; !found && at + kMatch <= recorded.size() && at < start + broke + kReach;
           ++at) {
        long long nearest = 0;
        for (std::size_t q = broke > kReach ? broke - kReach : 0; q + kMatch <= tone.size() && q < broke + kReach;
             ++q) {
          if (!std::equal(tone.begin() + static_cast<std::ptrdiff_t>(q),
                          tone.begin() + static_cast<std::ptrdiff_t>(q + kMatch),
                          recorded.begin() + static_cast<std::ptrdiff_t>(at),
                          [](std::int16_t a, std::int16_t b) { return std::abs(a - b) <= 1; }))
            continue;
          const auto shift = static_cast<long long>(at - start) - static_cast<long long>(q);
          if (!found || std::llabs(shift) < std::llabs(nearest)) nearest = shift;
          found = true;
        }
        if (found) {
          std::printf("    it goes on %zu samples later in the recording, %lld samples %s\n", at - start - broke,
                      std::llabs(nearest),
                      nearest > 0   ? "late (a hole at the sink)"
                      : nearest < 0 ? "early (missing from the recording, or skipped at the sink)"
                                    : "in place (samples changed)");
        }
      }
      if (!found) std::printf("    it does not go on within %zu samples\n", kReach);
    }
    const double ms = std::chrono::duration<double, std::milli>(recorder.ArrivalOf(onset) - shown[i].lit).count();
    (shown[i].after_close ? delays_after_close : delays).push_back(ms);
    if (i == 0) first_tone_ms = ms;
  }
  std::vector<double> all = delays;
  all.insert(all.end(), delays_after_close.begin(), delays_after_close.end());

  if (sdl) {
    std::printf("Private %s (null sink, 44.1 kHz stereo), SDL driver %s, buffer %d frames, load: %zu busy processes\n",
                server_name.c_str(), driver.c_str(), buffer_frames, load_processes);
  } else {
    std::printf(
        "Private %s (null sink, 44.1 kHz stereo), native output (%s), latency %d frames, load: %zu busy "
        "processes\n",
        server_name.c_str(),
        native ? "libpipewire, each quantum copied on the graph's thread" : "libpulse, tones written whole",
        latency_frames, load_processes);
  }
  if (desktop_priority) std::printf("  PulseAudio with a desktop's real-time priority\n");
  std::printf(
      "  lamps: %zu (%zu right after an idle close, the first right after start-up); silent %d, "
      "not whole %d\n",
      shown.size(), delays_after_close.size(), silent, damaged);
  // The null sink's clock is the system's: a recording holding fewer samples than its time of
  // arrival spans lost whole cycles of the graph on its way, in silence as in tones.
  auto print_shortfall = [](const char* which, const PrivatePulse::Recorder& r) {
    const auto& blocks = r.Blocks();
    if (blocks.size() < 2) return;
    const double span = std::chrono::duration<double>(blocks.back().arrived - blocks.front().arrived).count();
    const double expected = span * 44100.0;
    const double held = static_cast<double>(blocks.back().first_sample - blocks.front().first_sample);
    std::printf("  %s: %.0f samples over %.1f s of arrivals, %.0f fewer than the sink's clock played\n", which, held,
                span, expected - held);
  };
  print_shortfall("the recording", recorder);
  if (witness) print_shortfall("the second recording", *witness);
  if (witness) {
    std::printf(
        "  a second recording of the monitor (%s), side by side: not whole %d; not whole in both, as the "
        "sink played them: %d (the CPU figures include its reader)\n",
        on_pipewire ? "the graph's own" : "a second parec", witness_damaged, damaged_in_both);
  }
  if (!graph_delays.empty()) {
    std::printf(
        "  lit to onset in the graph's own recording: while the device is open median %.1f ms, p99 %.1f ms; right "
        "after an idle close median %.1f ms, p99 %.1f ms; the first tone after start-up %.1f ms\n",
        Percentile(graph_delays, 0.5), Percentile(graph_delays, 0.99), Percentile(graph_delays_after_close, 0.5),
        Percentile(graph_delays_after_close, 0.99), graph_first_ms);
  }
  std::printf("  lit to onset at the sink, all lamps: median %.1f ms, p99 %.1f ms, max %.1f ms (goal: p99 <= 10)\n",
              Percentile(all, 0.5), Percentile(all, 0.99), Percentile(all, 1.0));
  std::printf("  while the device is open: median %.1f ms, p99 %.1f ms\n", Percentile(delays, 0.5),
              Percentile(delays, 0.99));
  std::printf("  right after an idle close: median %.1f ms, p99 %.1f ms\n", Percentile(delays_after_close, 0.5),
              Percentile(delays_after_close, 0.99));
  std::printf("  first tone after start-up: %.1f ms; CPU of start-up's device check: %.1f ms\n", first_tone_ms,
              cpu_opening * 1000);
  std::printf("  CPU while an Advanced showing runs: %.2f %% of one core (goal: <= 2 %%)\n",
              100.0 * showing_cpu / std::max(showing_seconds, 1e-9));
  std::printf("  CPU idle, device open: %.2f %%; idle, device closed: %.2f %%\n", idle_open, idle_closed);
  return 0;
}
