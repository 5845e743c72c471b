// What the SDL sound output hands to the device, read back from SDL's `disk` driver, and how its
// plays and stops release one another. Orderings are checked, never durations: where a test needs
// the device to hold still it blocks the audio thread in the voice-start observer.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound_backend.h"
#include "platform/wave_builder.h"
#include "support/latch.h"
#include "support/scoped_env.h"
#include "support/stderr_capture.h"
#include "support/wait_until.h"

namespace {

using platform::SdlSoundOutput;
using namespace std::chrono_literals;

// Generous bounds that only keep a broken build from hanging; no test expects to come near them.
constexpr auto kSafety = 10s;
// A margin longer than the safety bound, so that a play that a test sees released cannot have
// been released by its deadline.
constexpr auto kNoDeadline = std::chrono::milliseconds(15s);

constexpr int kLamp1Tone = 201;  // the longest
constexpr int kLamp8Tone = 194;  // the shortest

std::vector<std::int16_t> Tone(int id) {
  auto samples = platform::ParseWave(platform::FindResource(platform::ResourceKind::Wave, id));
  return samples ? *samples : std::vector<std::int16_t>{};
}

std::filesystem::path TempPath(const std::string& stem) {
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         ("glowtrace-" + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
}

// A play on a thread of its own, remembering when it returned relative to the device's stream.
class PlayThread {
 public:
  PlayThread(SdlSoundOutput& output, int id)
      : thread_([this, &output, id] {
          output.PlayResource(id);
          frames_at_return_ = output.FramesHanded();
          returned_.store(true);
        }) {}
  ~PlayThread() { thread_.join(); }
  bool Returned() const { return returned_.load(); }
  bool WaitReturned() {
    return WaitUntil([this] { return Returned(); });
  }
  std::uint64_t FramesAtReturn() const { return frames_at_return_; }

 private:
  std::atomic<bool> returned_{false};
  std::uint64_t frames_at_return_ = 0;  // read only after Returned()
  std::thread thread_;
};

// Each test plays into a fresh file through SDL's disk driver, which writes every buffer that the
// callback fills; one buffer per millisecond keeps the tests quick.
class SoundOutputDisk : public ::testing::Test {
 protected:
  SoundOutputDisk()
      : file_(TempPath("sound") += ".raw"),
        driver_("SDL_AUDIODRIVER", "disk"),
        file_env_("SDL_DISKAUDIOFILE", file_.string()),
        delay_("SDL_DISKAUDIODELAY", "1") {}
  ~SoundOutputDisk() override {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }

  std::unique_ptr<SdlSoundOutput> Open(std::chrono::milliseconds margin = kNoDeadline,
                                       std::chrono::milliseconds idle_close = std::chrono::hours(1)) {
    SdlSoundOutput::Options options;
    options.stall_margin = margin;
    options.idle_close = idle_close;
    auto output = std::make_unique<SdlSoundOutput>(options);
    EXPECT_TRUE(output->HasDevice());
    EXPECT_EQ(output->DriverName(), "disk");
    EXPECT_EQ(output->BufferFrames(), 256);
    return output;
  }

  // What reached the device, once the output has been destroyed (which closes the file).
  std::vector<std::int16_t> Written() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  // The output stream as the callback filled it, frame 0 being the callback's first frame, given
  // the stream position of the first voice and that voice's samples. SDL opens a device paused and
  // its thread may already write a buffer or two of silence before the output unpauses it; those
  // come first in the file and are dropped here. The first voice's first buffer is the first
  // sound in the file, so it lies at `first_frame` plus the dropped buffers.
  std::vector<std::int16_t> Stream(std::uint64_t first_frame, const std::vector<std::int16_t>& first_tone) const {
    std::vector<std::int16_t> written = Written();
    const std::size_t buffer = 256;
    const std::size_t n = std::min(buffer, first_tone.size());
    for (std::size_t skip = 0; first_frame + skip + n <= written.size(); skip += buffer) {
      if (std::equal(first_tone.begin(), first_tone.begin() + static_cast<std::ptrdiff_t>(n),
                     written.begin() + static_cast<std::ptrdiff_t>(first_frame + skip))) {
        for (std::size_t i = 0; i < skip; ++i) EXPECT_EQ(written[i], 0) << "paused output at frame " << i;
        written.erase(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(skip));
        return written;
      }
    }
    ADD_FAILURE() << "the first voice is not in the output";
    return {};
  }

  // Lets the device hand over a few more buffers, so that what follows a sound is in the file.
  static void LetDeviceRun(const SdlSoundOutput& output) {
    const std::uint64_t now = output.FramesHanded();
    EXPECT_TRUE(WaitUntil([&] { return output.FramesHanded() >= now + 4 * 256; }));
  }

  std::filesystem::path file_;
  ScopedEnv driver_, file_env_, delay_;
};

// Expects `written[at, at + part.size())` to be `part`.
void ExpectAt(const std::vector<std::int16_t>& written, std::uint64_t at, const std::vector<std::int16_t>& part,
              const char* what) {
  ASSERT_LE(at + part.size(), written.size()) << what;
  std::vector<std::int16_t> got(written.begin() + static_cast<std::ptrdiff_t>(at),
                                written.begin() + static_cast<std::ptrdiff_t>(at + part.size()));
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (got[i] != part[i]) {
      ADD_FAILURE() << what << " at frame " << at << " differs from its sample " << i << " on: " << got[i]
                    << " written, " << part[i] << " expected";
      return;
    }
  }
}

// Expects silence in `written` outside the [from, to) ranges given.
void ExpectSilentOutside(const std::vector<std::int16_t>& written,
                         const std::vector<std::pair<std::uint64_t, std::uint64_t>>& sounding) {
  for (std::uint64_t i = 0; i < written.size(); ++i) {
    bool inside = false;
    for (const auto& [from, to] : sounding) inside = inside || (i >= from && i < to);
    if (!inside) {
      ASSERT_EQ(written[i], 0) << "sound at frame " << i << " outside the tones";
    }
  }
}

void ExpectSilentOutside(const std::vector<std::int16_t>& written, std::uint64_t from, std::uint64_t to) {
  ExpectSilentOutside(written, {{from, to}});
}

std::vector<std::int16_t> Prefix(const std::vector<std::int16_t>& tone, std::size_t n) {
  return {tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST_F(SoundOutputDisk, PlayHandsEachWholeToneToTheDeviceBeforeItReturns) {
  struct Played {
    int id;
    SdlSoundOutput::VoiceStart start;
    std::uint64_t frames_at_return;
  };
  std::vector<Played> played;
  {
    auto output = Open();
    for (int id = kLamp1Tone; id >= kLamp8Tone; --id) {
      output->PlayResource(id);
      const std::uint64_t frames = output->FramesHanded();
      auto start = output->LastVoiceStart();
      ASSERT_TRUE(start) << id;
      EXPECT_EQ(start->resource_id, id);
      if (!played.empty()) {
        EXPECT_GT(start->generation, played.back().start.generation);
      }
      played.push_back({id, *start, frames});
    }
    EXPECT_EQ(output->VoicesStarted(), 8u);
    LetDeviceRun(*output);
  }
  ASSERT_FALSE(played.empty());
  const auto written = Stream(played.front().start.frame, Tone(played.front().id));
  std::vector<std::pair<std::uint64_t, std::uint64_t>> sounding;
  for (const Played& p : played) {
    const auto tone = Tone(p.id);
    ASSERT_FALSE(tone.empty());
    EXPECT_EQ(p.start.frame % 256, 0u) << "a voice starts with a buffer";
    if (!sounding.empty()) {
      EXPECT_GE(p.start.frame, sounding.back().second);
    }
    ExpectAt(written, p.start.frame, tone, "tone");
    // Everything that the device had been handed when the play returned already held the tone.
    EXPECT_LE(p.start.frame + tone.size(), p.frames_at_return) << "tone " << p.id;
    sounding.emplace_back(p.start.frame, p.start.frame + tone.size());
  }
  ExpectSilentOutside(written, sounding);
}

TEST_F(SoundOutputDisk, StopFromAnotherThreadEndsTheSoundAndReleasesThePlay) {
  auto output = Open();
  Latch started, release;
  std::optional<SdlSoundOutput::VoiceStart> first;
  output->SetVoiceStartObserver([&](const SdlSoundOutput::VoiceStart& start) {
    if (started.IsSet()) return;
    first = start;
    started.Set();
    release.Wait();  // the device stalls after the tone's first buffer
  });
  bool released_while_stalled = false;
  {
    PlayThread play(*output, kLamp1Tone);
    ASSERT_TRUE(started.Wait());
    output->Stop();
    released_while_stalled = play.WaitReturned();
    release.Set();
  }
  EXPECT_TRUE(released_while_stalled) << "the stop did not release the play";
  LetDeviceRun(*output);
  output.reset();

  ASSERT_TRUE(first);
  const auto written = Stream(first->frame, Tone(kLamp1Tone));
  ExpectAt(written, first->frame, Prefix(Tone(kLamp1Tone), 256), "the tone's first buffer");
  EXPECT_GT(written.size(), first->frame + 256 + 3 * 256);
  ExpectSilentOutside(written, first->frame, first->frame + 256);  // and nothing of it afterwards
}

TEST_F(SoundOutputDisk, SecondPlayCutsOffTheFirstWhichReturnsAndTheSecondToneFollows) {
  auto output = Open();
  Latch first_started, release;
  std::optional<SdlSoundOutput::VoiceStart> first;
  output->SetVoiceStartObserver([&](const SdlSoundOutput::VoiceStart& start) {
    if (start.resource_id != kLamp1Tone || first_started.IsSet()) return;
    first = start;
    first_started.Set();
    release.Wait();
  });
  bool first_returned_before_second_sounded = false;
  bool second_returned_early = true;
  std::uint64_t second_frames_at_return = 0;
  {
    PlayThread play1(*output, kLamp1Tone);
    ASSERT_TRUE(first_started.Wait());
    {
      PlayThread play2(*output, kLamp8Tone);  // another thread, as another lamp's worker
      EXPECT_TRUE(WaitUntil([&] { return output->VoicesStarted() == 2; }));
      first_returned_before_second_sounded = play1.WaitReturned();
      second_returned_early = play2.Returned();
      release.Set();
      EXPECT_TRUE(play2.WaitReturned());
      second_frames_at_return = play2.FramesAtReturn();
    }
  }
  EXPECT_TRUE(first_returned_before_second_sounded) << "the cut-off play did not return";
  EXPECT_FALSE(second_returned_early) << "the second play returned before its tone could sound";
  const auto second = output->LastVoiceStart();
  LetDeviceRun(*output);
  output.reset();

  ASSERT_TRUE(first && second);
  const auto tone1 = Tone(kLamp1Tone), tone8 = Tone(kLamp8Tone);
  const auto written = Stream(first->frame, tone1);
  EXPECT_EQ(second->resource_id, kLamp8Tone);
  EXPECT_GT(second->generation, first->generation);
  ExpectAt(written, first->frame, Prefix(tone1, 256), "the first tone's first buffer");
  EXPECT_EQ(second->frame, first->frame + 256) << "the second tone follows the cut at once";
  ExpectAt(written, second->frame, tone8, "the second tone");
  EXPECT_LE(second->frame + tone8.size(), second_frames_at_return);
  ExpectSilentOutside(written, first->frame, second->frame + tone8.size());
}

TEST_F(SoundOutputDisk, StalledDeviceReleasesThePlayAndEndsTheTone) {
  auto output = Open(20ms);
  Latch started, returned;
  std::optional<SdlSoundOutput::VoiceStart> first;
  output->SetVoiceStartObserver([&](const SdlSoundOutput::VoiceStart& start) {
    first = start;
    started.Set();
    returned.Wait();  // the device stalls until the play has given up on it
  });
  bool gave_up = false;
  {
    std::thread play([&] {
      output->PlayResource(kLamp1Tone);
      returned.Set();
    });
    EXPECT_TRUE(started.Wait());
    gave_up = returned.Wait();
    returned.Set();  // unblock the device whatever happened
    play.join();
  }
  EXPECT_TRUE(gave_up) << "a play waited on a stalled device";
  LetDeviceRun(*output);
  output.reset();

  ASSERT_TRUE(first);
  const auto written = Stream(first->frame, Tone(kLamp1Tone));
  ExpectAt(written, first->frame, Prefix(Tone(kLamp1Tone), 256), "the tone's first buffer");
  ExpectSilentOutside(written, first->frame, first->frame + 256);  // the rest was dropped
}

TEST_F(SoundOutputDisk, DestructionReleasesABlockedPlay) {
  auto output = Open();
  Latch started, release;
  output->SetVoiceStartObserver([&](const SdlSoundOutput::VoiceStart&) {
    started.Set();
    release.Wait();
  });
  std::atomic<bool> returned{false};
  std::thread play([&] {
    output->PlayResource(kLamp1Tone);
    returned.store(true);
  });
  ASSERT_TRUE(started.Wait());
  SdlSoundOutput* raw = output.release();
  std::thread destroy([raw] { delete raw; });  // waits for the play to leave, then closes
  const bool released = WaitUntil([&] { return returned.load(); });
  release.Set();  // the device closes only after the audio thread comes back
  play.join();
  destroy.join();
  EXPECT_TRUE(released);
}

bool Contains(const std::vector<std::int16_t>& written, const std::vector<std::int16_t>& tone) {
  return std::search(written.begin(), written.end(), tone.begin(), tone.end()) != written.end();
}

// Guards the idle close: a device left running wakes the process for every buffer while the game
// waits. It closes only once the last play has been over for the idle period, and the next play
// opens it again and sounds in full (SDL's disk driver starts its file anew on opening).
// Guards the start-up's CPU: a device left running from construction woke the process for every
// buffer during the first idle period, though nothing had played. It is closed until the first
// play, which sounds in full; without idle closing it runs from the start, as before.
TEST_F(SoundOutputDisk, DeviceRestsClosedFromConstructionUntilTheFirstPlay) {
  auto output = Open(kNoDeadline, std::chrono::hours(1));
  EXPECT_TRUE(output->HasDevice());
  EXPECT_FALSE(output->DeviceOpen());
  EXPECT_EQ(output->FramesHanded(), 0u);
  output->PlayResource(kLamp1Tone);
  EXPECT_TRUE(output->DeviceOpen());
  const auto start = output->LastVoiceStart();
  LetDeviceRun(*output);
  output.reset();
  ASSERT_TRUE(start);
  ExpectAt(Stream(start->frame, Tone(kLamp1Tone)), start->frame, Tone(kLamp1Tone), "the first tone");

  SdlSoundOutput::Options options;
  options.idle_close = std::chrono::milliseconds(0);
  SdlSoundOutput running(options);
  EXPECT_TRUE(running.DeviceOpen());
}

TEST_F(SoundOutputDisk, IdleDeviceClosesAndTheNextPlayOpensItAgain) {
  auto output = Open(kNoDeadline, std::chrono::hours(1));
  output->PlayResource(kLamp8Tone);
  const auto now = std::chrono::steady_clock::now();
  EXPECT_FALSE(output->CloseIfIdle(now)) << "idle for less than the idle period";
  EXPECT_TRUE(output->DeviceOpen());
  EXPECT_TRUE(output->CloseIfIdle(now + std::chrono::hours(2)));
  EXPECT_FALSE(output->DeviceOpen());
  EXPECT_TRUE(output->HasDevice()) << "closed for idleness is not the same as having none";
  EXPECT_FALSE(output->CloseIfIdle(now + std::chrono::hours(2))) << "already closed";

  output->PlayResource(kLamp1Tone);
  EXPECT_TRUE(output->DeviceOpen());
  EXPECT_EQ(output->VoicesStarted(), 2u);
  LetDeviceRun(*output);
  output.reset();
  EXPECT_TRUE(Contains(Written(), Tone(kLamp1Tone))) << "the play after the close sounded in full";
}

// Guards the head of the first tone after a reopen: a sound server that starts a stream drops the
// first data it is sent, so every open hands over silence first and the tone follows whole. The
// file holds only what the reopened device was handed.
TEST_F(SoundOutputDisk, AfterAReopenSilenceLeadsAndTheToneFollowsFromItsFirstSample) {
  std::optional<SdlSoundOutput::VoiceStart> start;
  {
    auto output = Open(kNoDeadline, std::chrono::hours(1));
    output->PlayResource(kLamp8Tone);
    ASSERT_TRUE(output->CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2)));
    output->PlayResource(kLamp1Tone);
    start = output->LastVoiceStart();
    LetDeviceRun(*output);
  }
  ASSERT_TRUE(start);
  EXPECT_EQ(start->resource_id, kLamp1Tone);
  EXPECT_EQ(start->frame, static_cast<std::uint64_t>(platform::kOpenLeadFrames)) << "silence leads the voice";
  const auto tone = Tone(kLamp1Tone);
  const auto written = Stream(start->frame, tone);
  ExpectAt(written, start->frame, tone, "the tone after the reopen");
  ExpectSilentOutside(written, start->frame, start->frame + tone.size());
}

// A play in progress keeps the device, however long ago the one before it ended: closing under a
// stalled play would leave it waiting for a voice that can never start.
TEST_F(SoundOutputDisk, PlayInProgressKeepsTheDeviceOpen) {
  auto output = Open(kNoDeadline, std::chrono::hours(1));
  Latch started, release;
  output->SetVoiceStartObserver([&](const SdlSoundOutput::VoiceStart&) {
    started.Set();
    release.Wait();
  });
  PlayThread play(*output, kLamp1Tone);
  ASSERT_TRUE(started.Wait());
  const auto later = std::chrono::steady_clock::now() + std::chrono::hours(2);
  EXPECT_FALSE(output->CloseIfIdle(later));
  output->Stop();
  release.Set();
  ASSERT_TRUE(play.WaitReturned());
  EXPECT_TRUE(output->CloseIfIdle(later + std::chrono::hours(2)));
}

// Guards the idle close of the output that the program makes: a device left open wakes the process
// for every buffer, and an idle game cost 1.7 % to 2.1 % of a core against 0.01 %. That output rests
// closed until the first tone, keeps its device for ten seconds after a tone, no less, then closes
// it, and the next tone opens it again. The times are the test's, handed to CloseIfIdle.
TEST_F(SoundOutputDisk, TheProgramsOutputClosesItsDeviceTenIdleSecondsAfterATone) {
  const std::unique_ptr<platform::SoundOutput> made = platform::MakeSoundOutput();
  auto* const output = dynamic_cast<SdlSoundOutput*>(made.get());
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(output->HasDevice());
  EXPECT_FALSE(output->DeviceOpen()) << "open before the first tone";
  output->PlayResource(kLamp8Tone);
  const auto ended = std::chrono::steady_clock::now();
  EXPECT_TRUE(output->DeviceOpen());
  EXPECT_FALSE(output->CloseIfIdle(ended + 9900ms)) << "closed before ten idle seconds";
  EXPECT_TRUE(output->CloseIfIdle(ended + 10s)) << "still open after ten idle seconds";
  EXPECT_FALSE(output->DeviceOpen());
  output->PlayResource(kLamp1Tone);
  EXPECT_TRUE(output->DeviceOpen());
  EXPECT_EQ(output->VoicesStarted(), 2u);
}

// The output closes an idle device by itself when told to, and plays on afterwards.
TEST_F(SoundOutputDisk, ClosesByItselfAfterTheIdlePeriod) {
  auto output = Open(kNoDeadline, 1ms);
  output->PlayResource(kLamp8Tone);
  EXPECT_TRUE(WaitUntil([&] { return !output->DeviceOpen(); }));
  output->PlayResource(kLamp8Tone);
  EXPECT_EQ(output->VoicesStarted(), 2u);
  EXPECT_TRUE(WaitUntil([&] { return !output->DeviceOpen(); }));
}

// A device whose close never returns, as SDL's does while the sound server is stopped: neither the
// destructor nor the idle close waits for it past the close bound, and plays go on meanwhile.
class SoundOutputStuckClose : public SoundOutputDisk {
 protected:
  std::unique_ptr<SdlSoundOutput> OpenStuck() {
    SdlSoundOutput::Options options;
    options.stall_margin = kNoDeadline;
    options.idle_close = std::chrono::hours(1);
    options.close_bound = 20ms;
    options.close_device = [this](std::uint32_t device) {
      entered_.fetch_add(1);
      gate_.Wait();  // "never", as far as the test is concerned
      SDL_CloseAudioDevice(device);
      closed_.fetch_add(1);
    };
    return std::make_unique<SdlSoundOutput>(options);
  }
  // Lets the stuck closes finish, so that SDL is left as the next test expects it. The closes run
  // one after another and the last one ends SDL's audio, so none is still to come once it has.
  void TearDown() override {
    gate_.Set();
    EXPECT_TRUE(WaitUntil([] { return SDL_WasInit(SDL_INIT_AUDIO) == 0; }));
    EXPECT_TRUE(WaitUntil([this] { return closed_.load() == entered_.load(); }));
  }
  Latch gate_;
  std::atomic<int> entered_{0}, closed_{0};
};

TEST_F(SoundOutputStuckClose, DestructionReturnsWhileTheDeviceIsStillClosing) {
  auto output = OpenStuck();
  ASSERT_TRUE(output->HasDevice());
  output->PlayResource(kLamp8Tone);
  std::atomic<bool> destroyed{false};
  std::thread destroy([&] {
    output.reset();
    destroyed.store(true);
  });
  const bool returned = WaitUntil([&] { return destroyed.load(); });
  EXPECT_EQ(closed_.load(), 0) << "the close was not held";
  gate_.Set();
  destroy.join();
  EXPECT_TRUE(returned) << "the destructor waited for the device";
}

TEST_F(SoundOutputStuckClose, IdleCloseReturnsAndTheNextPlayOpensAnotherDevice) {
  auto output = OpenStuck();
  output->PlayResource(kLamp8Tone);
  const std::uint32_t first = output->DeviceId();
  EXPECT_TRUE(output->CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2)));
  EXPECT_EQ(closed_.load(), 0);
  output->PlayResource(kLamp1Tone);
  EXPECT_EQ(output->VoicesStarted(), 2u);
  EXPECT_NE(output->DeviceId(), first);
  gate_.Set();
}

TEST_F(SoundOutputDisk, RefusedAndMissingWavesPlayNothing) {
  using namespace sound_test;
  {
    auto output = Open();
    const std::vector<std::int16_t> samples = {100, 200, 300};
    // Stereo, a chunk running past the end, not a RIFF file, nothing at all, no such resource.
    FmtFields stereo;
    stereo.channels = 2;
    stereo.align = 4;
    stereo.byte_rate = 176400;
    output->PlayWave(Riff({Chunk("fmt ", FmtBody(stereo)), Chunk("data", PcmBody(samples))}));
    Bytes overrun = Riff({Chunk("fmt ", FmtBody({})), Chunk("data", PcmBody(samples))});
    Put32(overrun, 40, 1000);
    output->PlayWave(overrun);
    output->PlayWave(Bytes{'n', 'o', 'p', 'e'});
    output->PlayWave({});
    output->PlayResource(12345);
    EXPECT_EQ(output->VoicesStarted(), 0u);
    EXPECT_FALSE(output->LastVoiceStart());
    // A well-formed one of the caller's own plays, so the refusals above were the bytes' fault.
    output->PlayWave(Riff({Chunk("fmt ", FmtBody({})), Chunk("data", PcmBody(samples))}));
    EXPECT_EQ(output->VoicesStarted(), 1u);
    LetDeviceRun(*output);
  }
  const auto written = Written();
  std::size_t sounding = 0;
  for (std::int16_t s : written) sounding += s != 0;
  EXPECT_EQ(sounding, 3u);
}

TEST_F(SoundOutputDisk, KeepsStandardErrorQuiet) {
  StderrCapture capture;
  {
    auto output = Open();
    output->PlayResource(kLamp8Tone);
  }
  EXPECT_EQ(capture.Finish(), "");
}

TEST(SoundOutputNoDevice, PlayReturnsAtOnceAndNothingIsPrinted) {
  ScopedEnv driver("SDL_AUDIODRIVER", "glowtrace-no-such-driver");
  StderrCapture capture;
  {
    SdlSoundOutput::Options options;
    options.stall_margin = kNoDeadline;
    SdlSoundOutput output(options);
    EXPECT_FALSE(output.HasDevice());
    EXPECT_EQ(output.DriverName(), "");
    std::atomic<bool> returned{false};
    std::thread play([&] {
      output.PlayResource(kLamp1Tone);
      output.Stop();
      output.PlayResource(kLamp8Tone);
      returned.store(true);
    });
    const bool at_once = WaitUntil([&] { return returned.load(); });
    if (!at_once) output.Stop();
    play.join();
    EXPECT_TRUE(at_once);
    EXPECT_EQ(output.VoicesStarted(), 0u);
    EXPECT_EQ(output.FramesHanded(), 0u);
  }
  EXPECT_EQ(capture.Finish(), "");
}

// Guards a leak that LeakSanitizer found once the game opened its output on a thread of its own:
// SDL keeps each thread's error text until SDL_Quit, but frees it only for the main thread and
// its own threads. An output made, played and dropped on threads of ours must hand it back.
TEST(SoundOutputNoDevice, ThreadsOfOursLeaveNoSdlStorageBehind) {
  ScopedEnv driver("SDL_AUDIODRIVER", "glowtrace-no-such-driver");  // sets an error in SDL
  std::unique_ptr<SdlSoundOutput> output;
  std::thread([&] { output = std::make_unique<SdlSoundOutput>(); }).join();
  ASSERT_NE(output, nullptr);
  std::thread([&] { output->PlayResource(kLamp8Tone); }).join();
  std::thread([&] { output.reset(); }).join();
}

// ALSA with no sound card prints a page of errors by itself; none of it may reach the player.
TEST(SoundOutputNoDevice, AlsaWithoutACardStaysQuiet) {
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  StderrCapture capture;
  {
    SdlSoundOutput output;
    if (!output.HasDevice()) output.PlayResource(kLamp8Tone);  // returns at once
  }
  EXPECT_EQ(capture.Finish(), "");
}

// Lamp workers playing and stopping over one another, as quick presses do: every call returns.
TEST(SoundOutputConcurrency, OverlappingPlaysAndStopsAllReturn) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlSoundOutput output;
  ASSERT_TRUE(output.HasDevice());
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 6; ++w) {
    workers.emplace_back([&, w] {
      std::minstd_rand random(static_cast<unsigned>(w));
      for (int i = 0; i < 12; ++i) {
        const auto pick = random() % 10;
        if (pick < 2)
          output.Stop();
        else if (pick == 2)
          output.PlayResource(999);
        else {
          output.Stop();
          output.PlayResource(194 + static_cast<int>(random() % 8));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
      }
      done.fetch_add(1);
    });
  }
  const bool all = WaitUntil([&] { return done.load() == 6; }, 30s);
  for (auto& t : workers) t.join();
  EXPECT_TRUE(all);
  EXPECT_GT(output.VoicesStarted(), 0u);
}

}  // namespace
