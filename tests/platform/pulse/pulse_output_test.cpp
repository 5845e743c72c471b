// The program's own outputs on a sound server, libpulse's against private PulseAudio and PipeWire
// (through its PulseAudio server) and libpipewire's against PipeWire's own protocol: what reaches the
// sink, read back from its monitor, and how the output meets a stop, the next tone, an idle spell,
// a restarted, a frozen or a missing server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pipewire/pipewire_sound.h"
#include "platform/pulse/pulse_sound.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound_backend.h"
#include "res/app_names.h"
#include "support/private_pulse.h"
#include "support/real_time.h"
#include "support/recorded_tones.h"
#include "support/scoped_env.h"
#include "support/stderr_capture.h"
#include "support/wait_until.h"

namespace {

using platform::PipeWireSoundOutput;
using platform::PulseSoundOutput;
using namespace recorded_tones;
using namespace std::chrono_literals;

constexpr int kLamp1Tone = 201;
constexpr int kLamp8Tone = 194;
// Samples compared to find where a tone begins in the recording.
constexpr std::size_t kHead = 24;
// The most samples between a cut tone's last and the next one's first: 2.9 ms.
constexpr std::size_t kCutSpan = 128;

// Where `tone` begins in `recorded` at or after `from`: its first kHead samples there, each within 1
// (the mixer's rounding); npos when it does not.
std::size_t FindTone(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& tone,
                     std::size_t from) {
  for (std::size_t at = from; at + kHead <= recorded.size(); ++at) {
    std::size_t k = 0;
    while (k < kHead && std::abs(recorded[at + k] - tone[k]) <= 1) ++k;
    if (k == kHead) return at;
  }
  return std::string::npos;
}

// How many samples of `tone` the recording holds unbroken from `at`.
std::size_t MatchFrom(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& tone,
                      std::size_t at) {
  std::size_t k = 0;
  while (k < tone.size() && at + k < recorded.size() && std::abs(recorded[at + k] - tone[k]) <= 1) ++k;
  return k;
}

// A server, and whether the output reaches it on PipeWire's own protocol (libpipewire) or on
// PulseAudio's (libpulse).
struct Server {
  const char* name;
  PrivatePulse::Kind kind;
  bool own_protocol = false;
};

constexpr Server kPulseAudio{"PulseAudio", PrivatePulse::Kind::PulseAudio};
constexpr Server kPipeWirePulse{"PipeWirePulse", PrivatePulse::Kind::PipeWire};
constexpr Server kPipeWire{"PipeWire", PrivatePulse::Kind::PipeWire, true};

std::string ServerName(const ::testing::TestParamInfo<Server>& info) { return info.param.name; }
void PrintTo(const Server& server, std::ostream* out) { *out << server.name; }

using Output = platform::ServerSoundOutput;

template <class Made>
std::unique_ptr<Output> Make(int latency_frames, std::chrono::milliseconds idle_close) {
  Output::Options options;
  options.latency_frames = latency_frames;
  options.idle_close = idle_close;
  return std::make_unique<Made>(options);
}

constexpr int kDefaultLatency = Output::Options{}.latency_frames;

class ServerOutput : public ::testing::TestWithParam<Server> {
 protected:
  ServerOutput() : server_(GetParam().kind) {}

  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "no private " << GetParam().name << " server: " << server_.Why();
    if (GetParam().own_protocol) {
      server_.UseNativelyFromThisProcess();
    } else {
      server_.UseFromThisProcess();
    }
  }

  // The test closes it, unless `idle_close` is given.
  std::unique_ptr<Output> Open(int latency_frames = kDefaultLatency,
                               std::chrono::milliseconds idle_close = std::chrono::hours(1)) {
    auto output = GetParam().own_protocol ? Make<PipeWireSoundOutput>(latency_frames, idle_close)
                                          : Make<PulseSoundOutput>(latency_frames, idle_close);
    EXPECT_TRUE(output->HasServer());
    return output;
  }

  // The program's own output, as the factory made it; null when it made another kind.
  std::unique_ptr<Output> Adopt(std::unique_ptr<platform::SoundOutput> made) {
    if (GetParam().own_protocol) return AdoptAs<PipeWireSoundOutput>(std::move(made));
    return AdoptAs<PulseSoundOutput>(std::move(made));
  }

  template <class Made>
  static std::unique_ptr<Output> AdoptAs(std::unique_ptr<platform::SoundOutput> made) {
    if (!dynamic_cast<Made*>(made.get())) return nullptr;
    return std::unique_ptr<Output>(static_cast<Made*>(made.release()));
  }

  // The part of the server that a stopped server is, for this output.
  PrivatePulse::Part Heard() const {
    return GetParam().own_protocol ? PrivatePulse::Part::Graph : PrivatePulse::Part::PulseProtocol;
  }

  // A play on a thread of its own, started once the recorder holds `called_at` samples.
  struct Play {
    Play(Output& output, int tone)
        : thread([&output, tone, this] {
            output.PlayResource(tone);
            returned = true;
          }) {}
    ~Play() {
      if (thread.joinable()) thread.join();
    }
    std::atomic<bool> returned{false};
    std::thread thread;
  };

  // A play of `tone` that `end` cuts off once 45 ms of it have reached the sink, of its 95, as the
  // monitor recorded it: the samples, and how many had arrived as the play began; or what went
  // wrong, the play `ended` as it is told.
  struct EndedPlay {
    std::vector<std::int16_t> recorded;
    std::size_t called_at = 0;
    std::string fault;
  };
  EndedPlay RecordPlayEndedBy(Output& output, int tone, const std::function<void()>& end, const std::string& ended) {
    EndedPlay result;
    PrivatePulse::Recorder recorder(server_);
    if (!recorder.WaitRecording()) return {{}, 0, "the monitor records nothing"};
    result.called_at = recorder.Arrived();
    {
      Play play(output, tone);
      if (!WaitUntil([&] { return recorder.Arrived() > result.called_at + 2000; }))
        return {{}, 0, "the monitor stopped recording"};
      if (play.returned) return {{}, 0, "the play ended before its tone could be " + ended};
      end();
      if (!WaitUntil([&] { return play.returned.load(); })) return {{}, 0, "the " + ended + " play still waits"};
    }
    LetServerPlay(recorder, 0.3);
    recorder.Stop();
    result.recorded = recorder.Samples();
    return result;
  }

  PrivatePulse server_;
};

// Guards the tone as the player hears it: every sample of every lamp's tone, played while the
// stream stays open and right after it was opened again. A round with a broken tone is played once
// or twice more, as another process that takes the cores can starve the server itself; a fault of
// the output breaks them all. CTest runs it alone (SoundWholeTones).
TEST_P(ServerOutput, EveryToneArrivesWholeOnAnIdleMachine) {
  if (const std::string busy = Busy(); !busy.empty()) GTEST_SKIP() << busy;
  EXPECT_EQ(BrokenTonesOfThreeRounds(server_, [this] { return Open(); }), "")
      << "tones not whole in each of three rounds (the last round's)";
  // PulseAudio drops more of a new stream's head the shorter its latency: at half the latency, the
  // head of a stream's first tone went unless silence led it.
  if (GetParam().kind == PrivatePulse::Kind::PulseAudio) {
    EXPECT_EQ(BrokenTonesOfThreeRounds(server_, [this] { return Open(128); }), "")
        << "at a latency of 128 frames, tones not whole in each of three rounds (the last round's)";
  }
}

// Plays `round` until one finds nothing wrong, at most three times; what the last found, or "".
// A recorder that is a client of the server loses a quantum when a loaded machine wakes it late,
// which reads as a broken tone; a fault of the output breaks every round.
std::string FaultOfEveryRound(const std::function<std::string()>& round) {
  std::string fault;
  for (int played = 0; played < 3; ++played) {
    fault = round();
    if (fault.empty()) break;
  }
  return fault;
}

// The next tone cuts the one that sounds: the first play returns, the sink plays the first tone up
// to the sample where the second begins, the second whole from its first sample, and nothing of the
// first after it.
TEST_P(ServerOutput, TheNextToneCutsTheOneThatSounds) {
  auto output = Open();
  const auto first = Tone(kLamp8Tone), second = Tone(kLamp1Tone);
  EXPECT_EQ(FaultOfEveryRound([&]() -> std::string {
              const EndedPlay play = RecordPlayEndedBy(
                  *output, kLamp8Tone, [&] { output->PlayResource(kLamp1Tone); }, "cut");
              if (!play.fault.empty()) return play.fault;
              const auto& recorded = play.recorded;
              const std::size_t first_at = FindTone(recorded, first, play.called_at);
              if (first_at == std::string::npos) return "the first tone never began";
              const std::size_t second_at = FindTone(recorded, second, first_at);
              if (second_at == std::string::npos) return "the second tone never began";
              if (second_at - first_at >= first.size()) return "the first tone played to its end";
              // PulseAudio takes back what its sink has mixed ahead in steps; a few samples before
              // the cut may be neither tone.
              if (MatchFrom(recorded, first, first_at) + kCutSpan < second_at - first_at)
                return "the first tone broke before the cut";
              if (MatchFrom(recorded, second, second_at) != second.size()) return "the second tone is not whole";
              const std::size_t after = std::min(second_at + second.size(), recorded.size());
              if (!std::all_of(recorded.begin() + static_cast<std::ptrdiff_t>(after), recorded.end(),
                               [](std::int16_t sample) { return sample == 0; }))
                return "sound after the second tone";
              return "";
            }),
            "");
}

// A stop ends the tone at once and releases its play; the rest of the tone never sounds.
TEST_P(ServerOutput, StopEndsTheToneAndReleasesThePlay) {
  auto output = Open();
  const auto tone = Tone(kLamp8Tone);
  EXPECT_EQ(FaultOfEveryRound([&]() -> std::string {
              const EndedPlay play = RecordPlayEndedBy(
                  *output, kLamp8Tone, [&] { output->Stop(); }, "stopped");
              if (!play.fault.empty()) return play.fault;
              const auto& recorded = play.recorded;
              const std::size_t at = FindTone(recorded, tone, play.called_at);
              if (at == std::string::npos) return "the tone never began";
              const std::size_t played = MatchFrom(recorded, tone, at);
              if (played >= tone.size() * 3 / 4) return "the tone went on after the stop";
              if (!std::all_of(recorded.begin() + static_cast<std::ptrdiff_t>(at + played), recorded.end(),
                               [](std::int16_t sample) { return sample == 0; }))
                return "sound after the stop";
              return "";
            }),
            "");
}

// Guards the idle close of the output that the program makes where such a server runs: the stream
// it opens at start goes ten idle seconds later, no sooner; a tone opens it again and keeps it ten
// seconds after the tone, no less; the tone after the next close opens it once more and reaches the
// sink from its first sample. The times are the test's, handed to CloseIfIdle.
TEST_P(ServerOutput, TheProgramsOutputClosesItsStreamTenIdleSecondsAfterATone) {
  PrivatePulse::Recorder recorder(server_);
  ASSERT_TRUE(recorder.WaitRecording()) << "the monitor records nothing";
  const auto made_at = std::chrono::steady_clock::now();
  const std::unique_ptr<Output> output = Adopt(platform::MakeSoundOutput());
  ASSERT_NE(output, nullptr) << "the program plays through SDL where its own output reaches the server";
  EXPECT_TRUE(output->StreamOpen()) << "no stream ready for the first tone";
  EXPECT_FALSE(output->CloseIfIdle(made_at + 9900ms)) << "the stream of the start closed before ten idle seconds";
  const auto idle_from = std::chrono::steady_clock::now();
  EXPECT_TRUE(output->CloseIfIdle(idle_from + 10s)) << "the stream of the start still open after ten idle seconds";
  EXPECT_FALSE(output->StreamOpen());
  output->PlayResource(kLamp8Tone);
  const auto ended = std::chrono::steady_clock::now();
  EXPECT_TRUE(output->StreamOpen());
  EXPECT_FALSE(output->CloseIfIdle(ended + 9900ms)) << "closed before ten idle seconds";
  EXPECT_TRUE(output->CloseIfIdle(ended + 10s)) << "still open after ten idle seconds";
  EXPECT_FALSE(output->StreamOpen());
  LetServerPlay(recorder, 0.05);
  const std::size_t called_at = recorder.Arrived();
  output->PlayResource(kLamp1Tone);
  EXPECT_TRUE(output->StreamOpen());
  EXPECT_EQ(output->StreamsOpened(), 3u);
  LetServerPlay(recorder, 0.1);
  recorder.Stop();
  EXPECT_GE(MatchingLengths(recorder.Samples(), {kLamp1Tone}, {called_at})[0], kHead)
      << "the tone after the reopen does not begin with its first sample";
}

// A press after the game stood idle opens the stream again before the tone it may bring: Prepare
// returns at once, the stream is made without a play, it is not made twice, it stays for another
// idle period, and the tone that follows uses it and begins with its first sample.
TEST_P(ServerOutput, PrepareOpensAgainTheStreamThatIdlenessClosed) {
  PrivatePulse::Recorder recorder(server_);
  ASSERT_TRUE(recorder.WaitRecording()) << "the monitor records nothing";
  auto output = Open();
  ASSERT_TRUE(output->StreamOpen());
  output->Prepare();
  EXPECT_EQ(output->StreamsOpened(), 1u) << "Prepare made a second stream beside an open one";
  ASSERT_TRUE(output->CloseIfIdle(std::chrono::steady_clock::now() + 1h));
  ASSERT_FALSE(output->StreamOpen());
  output->Prepare();
  const auto prepared = std::chrono::steady_clock::now();
  EXPECT_TRUE(output->StreamOpen()) << "Prepare did not open the stream";
  EXPECT_EQ(output->StreamsOpened(), 2u);
  EXPECT_TRUE(WaitUntil([&] { return server_.Pactl("list sink-inputs").find("Corked: yes") != std::string::npos; }))
      << "the server shows no resting stream after Prepare: " << server_.Pactl("list sink-inputs");
  EXPECT_FALSE(output->CloseIfIdle(prepared + 59min)) << "the prepared stream closed before an idle period";
  output->Prepare();
  EXPECT_EQ(output->StreamsOpened(), 2u) << "a second Prepare made another stream";
  LetServerPlay(recorder, 0.05);
  const std::size_t called_at = recorder.Arrived();
  output->PlayResource(kLamp1Tone);
  EXPECT_EQ(output->StreamsOpened(), 2u) << "the tone after Prepare opened a stream of its own";
  LetServerPlay(recorder, 0.1);
  recorder.Stop();
  EXPECT_GE(MatchingLengths(recorder.Samples(), {kLamp1Tone}, {called_at})[0], kHead)
      << "the tone after Prepare does not begin with its first sample";
}

// A game keeps the output ready: KeepReady opens again, at once and without a play, a stream that
// idleness closed; while kept no idle spell closes it, however long, before a tone or after one;
// released, it closes one idle period after the release (not after the last tone) and no sooner.
TEST_P(ServerOutput, KeptReadyTheStreamOutlastsAnyIdleSpellUntilAnIdlePeriodAfterTheRelease) {
  auto output = Open();
  ASSERT_TRUE(output->CloseIfIdle(std::chrono::steady_clock::now() + 1h));
  output->KeepReady(true);
  EXPECT_TRUE(output->StreamOpen()) << "KeepReady did not open the stream";
  EXPECT_EQ(output->StreamsOpened(), 2u);
  EXPECT_FALSE(output->CloseIfIdle(std::chrono::steady_clock::now() + 100h)) << "closed while kept ready";
  output->PlayResource(kLamp8Tone);
  EXPECT_FALSE(output->CloseIfIdle(std::chrono::steady_clock::now() + 100h)) << "closed after a tone while kept ready";
  const auto tone_done = std::chrono::steady_clock::now();
  output->KeepReady(false);
  const auto released = std::chrono::steady_clock::now();
  EXPECT_FALSE(output->CloseIfIdle(tone_done + 1h)) << "the idle period counted from the tone, not the release";
  EXPECT_FALSE(output->CloseIfIdle(released + 59min)) << "closed before an idle period after the release";
  EXPECT_TRUE(output->CloseIfIdle(released + 1h)) << "still open an idle period after the release";
  EXPECT_EQ(output->StreamsOpened(), 2u);
  EXPECT_EQ(output->VoicesStarted(), 1u);
}

// A kept stream rests as no stream does: after its tone, played out or stopped midway, the sink it
// plays to is suspended by the server's own policy (WirePlumber's on PipeWire, module-suspend-on-idle
// as a desktop's PulseAudio loads it), and the stream is still open for the next tone, however long
// a game's player thinks.
TEST_P(ServerOutput, AKeptStreamLetsTheSinkSuspend) {
  if (GetParam().kind == PrivatePulse::Kind::PulseAudio) {
    ASSERT_FALSE(server_.Pactl("load-module module-suspend-on-idle timeout=1").empty())
        << "PulseAudio did not load its module that suspends idle sinks";
  }
  auto output = Open();
  output->KeepReady(true);
  const auto sink_state = [&] {
    std::this_thread::sleep_for(50ms);  // a pactl a time
    return server_.Pactl("list sinks short");
  };
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "the tone stopped midway" : "the tone played out");
    output->PlayResource(kLamp8Tone);  // the sink runs for it, whatever it did before
    if (stopped) {
      const std::uint64_t started = output->VoicesStarted();
      Play play(*output, kLamp1Tone);
      ASSERT_TRUE(WaitUntil([&] { return output->VoicesStarted() > started; }));
      output->Stop();
    }
    EXPECT_TRUE(WaitUntil([&] { return sink_state().find("SUSPENDED") != std::string::npos; }, 30s))
        << "the sink still runs beside the resting stream: " << server_.Pactl("list sinks short");
    EXPECT_TRUE(output->StreamOpen());
  }
  EXPECT_EQ(output->StreamsOpened(), 1u) << "a tone after the sink's suspend made a stream of its own";
}

// The output closes an idle stream by itself, on its main loop's timer, and plays on afterwards.
TEST_P(ServerOutput, ClosesByItselfAfterTheIdlePeriodAndPlaysOn) {
  auto output = Open(kDefaultLatency, 1ms);
  EXPECT_TRUE(WaitUntil([&] { return !output->StreamOpen(); })) << "the stream of the start stays open";
  for (int tone : {kLamp8Tone, kLamp1Tone}) {
    output->PlayResource(tone);
    EXPECT_TRUE(WaitUntil([&] { return !output->StreamOpen(); })) << "tone " << tone << ": the stream stays open";
  }
  EXPECT_EQ(output->StreamsOpened(), 3u);
  EXPECT_EQ(output->VoicesStarted(), 2u);
}

// Between tones the stream rests corked, so that neither this process nor the server's sink is
// woken for it: an uncorked stream with nothing queued is sent a request at every turn of the sink.
TEST_P(ServerOutput, TheStreamRestsCorkedBetweenTones) {
  auto output = Open();
  EXPECT_TRUE(WaitUntil([&] { return server_.Pactl("list sink-inputs").find("Corked: yes") != std::string::npos; }))
      << "the stream of the start is not corked";
  output->PlayResource(kLamp8Tone);
  EXPECT_TRUE(WaitUntil([&] { return server_.Pactl("list sink-inputs").find("Corked: yes") != std::string::npos; }))
      << "the stream is not corked after the tone: " << server_.Pactl("list sink-inputs");
}

// The threads of this process that run at a real-time policy, by their ids.
std::vector<pid_t> RealTimeThreads() {
  std::vector<pid_t> found;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const pid_t tid = std::atoi(task.path().filename().c_str());
    const int policy = sched_getscheduler(tid) & ~SCHED_RESET_ON_FORK;
    if (policy == SCHED_FIFO || policy == SCHED_RR) found.push_back(tid);
  }
  return found;
}

// On a busy machine only a real-time thread copies each quantum in time: without one, a third of an
// Advanced showing's tones broke under load. libpipewire asks for it as audio clients do. libpulse's
// main loop sends every tone's write to the server, and waited behind the busy processes for a core:
// it asks for it too. Here the test's own rights grant it where the desktop's rtkit would.
TEST_P(ServerOutput, TheOutputsOwnThreadRunsAtRealTimePriority) {
  if (!MayTakeRealTimePriority())
    GTEST_SKIP() << "this process may not take real-time priority (no CAP_SYS_NICE or RLIMIT_RTPRIO)";
  const std::vector<pid_t> before = RealTimeThreads();
  auto output = Open();
  output->PlayResource(kLamp8Tone);
  EXPECT_GT(RealTimeThreads().size(), before.size()) << "no thread of the output runs at a real-time policy";
}

class PipeWireOutput : public ServerOutput {};

// After a tone, or a game's start half a second ahead of its first lamp (on a resting stream, or on
// one that an idle close had shut and the start makes again), the stream is awake for the spell it
// is given, between games or in one, so that the next tone of a showing or an answer needs no
// waking, and then rests: the server shows it running across several of its own reports with a
// spell of an hour, and corked again with none. The other spell is the opposite, so that the wrong
// one fails; a game's end puts the stream to rest on the between-games spell, not the game's hour.
TEST_P(PipeWireOutput, TheStreamStaysAwakeForItsSpellAfterAToneOrAGamesStart) {
  using Spell = std::chrono::milliseconds;
  struct Wake {
    const char* what;
    void (*wake)(PipeWireSoundOutput&);
    std::uint64_t streams;
    void (*give)(platform::PipeWireOutputOptions&, Spell spell, Spell other);
  };
  const auto between_games = [](platform::PipeWireOutputOptions& options, Spell spell, Spell other) {
    options.rest_after = spell;
    options.rest_after_in_game = other;
  };
  const auto in_game = [](platform::PipeWireOutputOptions& options, Spell spell, Spell other) {
    options.rest_after = other;
    options.rest_after_in_game = spell;
  };
  const Wake wakes[] = {
      {"a tone between games", [](PipeWireSoundOutput& output) { output.PlayResource(kLamp8Tone); }, 1, between_games},
      {"a game's start", [](PipeWireSoundOutput& output) { output.KeepReady(true); }, 1, in_game},
      {"a game's start after an idle close",
       [](PipeWireSoundOutput& output) {
         output.CloseIfIdle(std::chrono::steady_clock::now() + 2h);
         output.KeepReady(true);
       },
       2, in_game},
      {"a tone in a game",
       [](PipeWireSoundOutput& output) {
         output.KeepReady(true);
         output.PlayResource(kLamp8Tone);
       },
       1, in_game},
      {"a game's end after its last tone",
       [](PipeWireSoundOutput& output) {
         output.KeepReady(true);
         output.PlayResource(kLamp8Tone);
         output.KeepReady(false);
       },
       1,
       [](platform::PipeWireOutputOptions& options, Spell spell, Spell) {
         options.rest_after = spell;
         options.rest_after_in_game = 1h;
       }},
  };
  const auto shows = [&](const char* state) {
    return server_.Pactl("list sink-inputs").find(state) != std::string::npos;
  };
  for (const Wake& wake : wakes) {
    for (const auto spell : {Spell(1h), Spell(0)}) {
      SCOPED_TRACE(std::string(wake.what) + ", a spell of " + std::to_string(spell.count()) + " ms");
      platform::PipeWireOutputOptions options;
      options.idle_close = 1h;
      wake.give(options, spell, spell.count() > 0 ? Spell(0) : Spell(1h));
      PipeWireSoundOutput output(options);
      ASSERT_TRUE(output.HasServer());
      ASSERT_TRUE(WaitUntil([&] { return shows("Corked: yes"); }))
          << "the stream of the start does not rest: " << server_.Pactl("list sink-inputs");
      wake.wake(output);
      if (spell.count() > 0) {
        EXPECT_TRUE(WaitUntil([&] { return output.StreamActive(); })) << "the stream was left resting";
        EXPECT_TRUE(WaitUntil([&] { return shows("Corked: no"); })) << "the server shows the stream resting";
        for (int report = 0; report < 3; ++report) {
          EXPECT_TRUE(shows("Corked: no"))
              << "the stream rests within its spell: " << server_.Pactl("list sink-inputs");
        }
      } else {
        EXPECT_TRUE(WaitUntil([&] { return !output.StreamActive(); })) << "the stream stays awake past its spell";
        EXPECT_TRUE(WaitUntil([&] { return shows("Corked: yes"); }))
            << "the server shows the stream awake: " << server_.Pactl("list sink-inputs");
      }
      EXPECT_EQ(output.StreamsOpened(), wake.streams);
    }
  }
}

// A stream that PipeWire has made plays nothing until its session manager links it to a sink, some
// milliseconds on: the output is ready for its first tone, made at the player's first press, only
// once its stream is linked, and a stream opened again after an idle close is linked before its tone.
TEST_P(PipeWireOutput, TheStreamIsLinkedBeforeItsFirstTone) {
  PipeWireSoundOutput output;
  ASSERT_TRUE(output.HasServer());
  EXPECT_TRUE(output.StreamLinked()) << "the output was made with its stream not yet linked";
  ASSERT_TRUE(output.CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2)));
  EXPECT_FALSE(output.StreamLinked());
  output.PlayResource(kLamp8Tone);
  EXPECT_TRUE(output.StreamLinked());
}

INSTANTIATE_TEST_SUITE_P(Servers, PipeWireOutput, ::testing::Values(kPipeWire), ServerName);

// Nothing of libpulse's reaches standard error, with a server as without (below).
TEST_P(ServerOutput, KeepsStandardErrorQuiet) {
  StderrCapture capture;
  {
    auto output = Open();
    output->PlayResource(kLamp8Tone);
  }
  EXPECT_EQ(capture.Finish(), "");
}

// Mixers show the stream as a game's, with the program's name, icon and id.
TEST_P(ServerOutput, TheStreamNamesItsRoleAndIcon) {
  auto output = Open();
  output->PlayResource(kLamp8Tone);
  ASSERT_TRUE(output->StreamOpen());
  const std::string inputs = server_.Pactl("list sink-inputs");
  EXPECT_NE(inputs.find("media.role = \"game\""), std::string::npos) << inputs;
  EXPECT_NE(inputs.find("application.icon_name = \"" + std::string(kAppIconName) + "\""), std::string::npos);
  EXPECT_NE(inputs.find("application.id = \"" + std::string(kAppId) + "\""), std::string::npos);
  EXPECT_NE(inputs.find("application.name = \"" + std::string(kAppName) + "\""), std::string::npos);
}

// A restart of the sound server (as a desktop's when a headset connects) drops the context: the
// tone after it goes to the new server, from its first sample.
TEST_P(ServerOutput, AfterTheServerRestartsTheNextToneReachesIt) {
  auto output = Open();
  output->PlayResource(kLamp8Tone);
  ASSERT_TRUE(output->StreamOpen());
  ASSERT_TRUE(server_.Restart()) << server_.Why();
  PrivatePulse::Recorder after(server_);
  ASSERT_TRUE(after.WaitRecording()) << "the restarted server's monitor records nothing";
  const std::size_t called_at = after.Arrived();
  output->PlayResource(kLamp1Tone);
  LetServerPlay(after, 0.1);
  after.Stop();
  EXPECT_GE(MatchingLengths(after.Samples(), {kLamp1Tone}, {called_at})[0], kHead)
      << "the first tone after the restart";
}

// PulseAudio takes back what its sink has mixed ahead, so a resting stream's tone is led by silence
// there; PipeWire's server takes nothing back, and its tones go without the lead's 2.9 ms. The
// server's answer to what it is comes before the stream that the output waits for at its start.
class PulseOutput : public ServerOutput {};

TEST_P(PulseOutput, LeadsTonesWithSilenceOnlyWhereTheServerRewinds) {
  PulseSoundOutput output;
  EXPECT_EQ(output.LeadsTones(), GetParam().kind == PrivatePulse::Kind::PulseAudio);
  ASSERT_TRUE(server_.Restart()) << server_.Why();
  output.PlayResource(kLamp8Tone);  // connects to the restarted server, which is asked again
  EXPECT_EQ(output.LeadsTones(), GetParam().kind == PrivatePulse::Kind::PulseAudio);
}

INSTANTIATE_TEST_SUITE_P(Servers, PulseOutput, ::testing::Values(kPulseAudio, kPipeWirePulse), ServerName);

// The pointer's moves get the output ready many times a second: where the server has gone they must
// not connect again at each one, while a stream that idleness closed is still opened again at a
// move. A press (Prepare) connects to the server that answers now.
TEST_P(ServerOutput, MovesOpenAClosedStreamButDoNotConnectAgainAfterTheServerWent) {
  auto output = Open();
  ASSERT_TRUE(output->CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2)));
  output->PrepareCheaply();
  EXPECT_TRUE(WaitUntil([&] { return output->StreamOpen(); })) << "a move did not open the closed stream";
  ASSERT_TRUE(output->CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2)));
  const std::uint64_t connections = output->ConnectionsMade();
  ASSERT_TRUE(server_.Restart()) << server_.Why();
  ASSERT_TRUE(WaitUntil([&] { return !output->Connected(); })) << "the output did not see its server go";
  for (int move = 0; move < 50; ++move) output->PrepareCheaply();
  EXPECT_EQ(output->ConnectionsMade(), connections) << "moves connected again";
  EXPECT_FALSE(output->StreamOpen());
  output->Prepare();
  EXPECT_EQ(output->ConnectionsMade(), connections + 1) << "a press did not connect again";
  EXPECT_TRUE(WaitUntil([&] { return output->Connected(); })) << "the restarted server was not reached";
}

// A server that stops answering (frozen, as under a debugger or a machine thrashing) holds neither a
// play nor the output's end: a play returns, whether its stream is open or still to be opened, and
// the destructor returns while the server is still stopped.
TEST_P(ServerOutput, AFrozenServerHoldsNeitherAPlayNorTheEnd) {
  auto output = Open();
  output->PlayResource(kLamp8Tone);
  server_.Freeze(Heard());
  std::atomic<bool> done{false};
  std::thread player([&] {
    output->PlayResource(kLamp1Tone);
    ASSERT_TRUE(output->CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2)));
    output->PlayResource(kLamp8Tone);  // a stream to open, which the server does not answer
    output.reset();
    done = true;
  });
  const bool returned = WaitUntil([&] { return done.load(); });
  server_.Thaw(Heard());
  player.join();
  EXPECT_TRUE(returned) << "a play or the destructor waited for the frozen server";
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerOutput, ::testing::Values(kPulseAudio, kPipeWirePulse, kPipeWire), ServerName);

// Where no server answers, the output is silent and quiet: plays return at once, nothing reaches
// standard error, and the program's factory falls back to SDL. With the environment that points
// both at no server.
template <class Made>
void ExpectSilentAndTheProgramTakesSdl() {
  StderrCapture capture;
  {
    Made output;
    EXPECT_FALSE(output.HasServer());
    std::atomic<bool> returned{false};
    std::thread play([&] {
      output.PlayResource(kLamp1Tone);
      output.Stop();
      output.Prepare();
      output.PlayResource(kLamp8Tone);
      returned = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return returned.load(); }));
    play.join();
    EXPECT_EQ(output.VoicesStarted(), 0u);
    const std::unique_ptr<platform::SoundOutput> made = platform::MakeSoundOutput();
    EXPECT_NE(dynamic_cast<platform::SdlSoundOutput*>(made.get()), nullptr);
  }
  EXPECT_EQ(capture.Finish(), "");
}

TEST(PulseOutputNoServer, IsSilentAndTheProgramTakesSdl) {
  const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "glowtrace-no-pulse-server";
  ScopedEnv server("PULSE_SERVER", "unix:" + nowhere.string());
  ScopedEnv driver("SDL_AUDIODRIVER", "pulseaudio");
  ExpectSilentAndTheProgramTakesSdl<PulseSoundOutput>();
}

TEST(PipeWireOutputNoServer, IsSilentAndTheProgramTakesSdl) {
  const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "glowtrace-no-pipewire-server";
  ScopedEnv runtime("PIPEWIRE_RUNTIME_DIR", nowhere.string());
  ScopedEnv remote("PIPEWIRE_REMOTE", "pipewire-0");
  ScopedEnv driver("SDL_AUDIODRIVER", "pipewire");
  ExpectSilentAndTheProgramTakesSdl<PipeWireSoundOutput>();
}

// With no driver chosen the factory asks PipeWire first, then a PulseAudio-protocol server: where
// neither answers, it falls back to SDL with nothing on standard error from either attempt.
TEST(SoundOutputFactoryNoServer, TheProgramTakesSdlQuietlyWhereNeitherServerAnswers) {
  const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "glowtrace-no-sound-server";
  ScopedEnv pulse_server("PULSE_SERVER", "unix:" + nowhere.string());
  ScopedEnv runtime("PIPEWIRE_RUNTIME_DIR", nowhere.string());
  ScopedEnv remote("PIPEWIRE_REMOTE", "pipewire-0");
  ScopedEnv driver("SDL_AUDIODRIVER", "");  // none chosen
  StderrCapture capture;
  {
    const std::unique_ptr<platform::SoundOutput> made = platform::MakeSoundOutput();
    EXPECT_NE(dynamic_cast<platform::SdlSoundOutput*>(made.get()), nullptr);
  }
  EXPECT_EQ(capture.Finish(), "");
}

// Where PipeWire plays the sound, the program's factory takes libpipewire, whether PipeWire's
// server for PulseAudio's protocol runs beside it (a Debian 12 GNOME desktop) or not: the tones
// reach the sink sooner that way than through that server, itself a client of the graph.
TEST(PipeWireOutputFactory, TheProgramTakesLibpipewireWherePipeWirePlaysTheSound) {
  PrivatePulse server(PrivatePulse::Kind::PipeWire);
  if (!server.Running()) GTEST_SKIP() << "no private PipeWire server: " << server.Why();
  server.UseNativelyFromThisProcess();
  server.UseFromThisProcess();
  const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "glowtrace-no-pulse-server";
  for (const bool pulse_protocol_too : {false, true}) {
    SCOPED_TRACE(pulse_protocol_too ? "pipewire-pulse answers too" : "PipeWire alone answers");
    std::optional<ScopedEnv> no_pulse_server;
    if (!pulse_protocol_too) no_pulse_server.emplace("PULSE_SERVER", "unix:" + nowhere.string());
    ScopedEnv driver("SDL_AUDIODRIVER", "");  // none chosen
    const std::unique_ptr<platform::SoundOutput> made = platform::MakeSoundOutput();
    auto* const output = dynamic_cast<PipeWireSoundOutput*>(made.get());
    ASSERT_NE(output, nullptr) << "the program did not take libpipewire";
    EXPECT_TRUE(output->StreamOpen());
  }
}

// PipeWire may run with no sink of its own, for screen sharing, where PulseAudio plays the sound:
// there the factory takes libpulse, and libpipewire's output makes no stream to wait on a link that
// no session manager would make.
TEST(PipeWireOutputFactory, TheProgramTakesLibpulseWherePipeWireHasNoSink) {
  const std::unique_ptr<PrivatePulse> pipewire = PrivatePulse::PipeWireWithoutSink();
  if (!pipewire->Running()) GTEST_SKIP() << "no private PipeWire server: " << pipewire->Why();
  PrivatePulse pulseaudio(PrivatePulse::Kind::PulseAudio);
  if (!pulseaudio.Running()) GTEST_SKIP() << "no private PulseAudio server: " << pulseaudio.Why();
  pipewire->UseNativelyFromThisProcess();
  pulseaudio.UseFromThisProcess();
  ScopedEnv driver("SDL_AUDIODRIVER", "");  // none chosen
  {
    PipeWireSoundOutput alone;
    EXPECT_TRUE(alone.HasServer());
    EXPECT_FALSE(alone.HasAudioSink());
    EXPECT_FALSE(alone.StreamOpen()) << "a stream made where nothing can link it";
  }
  const std::unique_ptr<platform::SoundOutput> made = platform::MakeSoundOutput();
  EXPECT_NE(dynamic_cast<PulseSoundOutput*>(made.get()), nullptr) << "the program did not take libpulse";
}

}  // namespace
