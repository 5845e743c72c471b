// The SDL sound output against real sound servers of the test's own (PulseAudio; PipeWire through
// its PulseAudio server and through SDL's PipeWire driver): what reaches the server's sink, read back
// from its monitor, and how the output behaves when the server stops answering or restarts.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound_module.h"
#include "res/app_names.h"
#include "support/private_pulse.h"
#include "support/recorded_tones.h"

namespace {

using platform::SdlSoundOutput;
using namespace recorded_tones;
using namespace std::chrono_literals;

constexpr int kLamp1Tone = 201;
constexpr int kLamp8Tone = 194;
// The samples at a tone's head that the tests compare: a starting stream lost its first 30 to 65.
constexpr std::size_t kHead = 24;

// One way to a server: which server, and whether SDL reaches it through its PulseAudio driver or
// natively (PipeWire's own driver).
struct Path {
  const char* name;
  PrivatePulse::Kind kind;
  bool native;
};

constexpr Path kPulseAudio{"PulseAudio", PrivatePulse::Kind::PulseAudio, false};
constexpr Path kPipeWirePulse{"PipeWirePulse", PrivatePulse::Kind::PipeWire, false};
constexpr Path kPipeWireNative{"PipeWireNative", PrivatePulse::Kind::PipeWire, true};

std::string PathName(const ::testing::TestParamInfo<Path>& info) { return info.param.name; }
void PrintTo(const Path& path, std::ostream* out) { *out << path.name; }

class SoundOutputPulse : public ::testing::TestWithParam<Path> {
 protected:
  SoundOutputPulse() : server_(GetParam().kind) {}

  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "no private " << GetParam().name << " server: " << server_.Why();
    if (GetParam().native) {
      server_.UseNativelyFromThisProcess();
    } else {
      server_.UseFromThisProcess();
    }
  }

  std::string Driver() const { return GetParam().native ? "pipewire" : "pulseaudio"; }

  std::unique_ptr<SdlSoundOutput> Open() {
    SdlSoundOutput::Options options;
    options.idle_close = std::chrono::hours(1);  // the test closes it
    auto output = std::make_unique<SdlSoundOutput>(options);
    EXPECT_EQ(output->DriverName(), Driver());
    return output;
  }

  PrivatePulse server_;
};

// The servers reached through SDL's PulseAudio driver. (SDL's PipeWire driver tells no loss of its
// server, and its stream stays silent after a restart until the idle close.)
class SoundOutputPulseProtocol : public SoundOutputPulse {};

// The heads of tones each played on a freshly opened stream, held against the tones: an empty
// text where each began with its first sample, else which did not and how. The recorder's failures
// are the test's own and end it.
std::string HeadsLostAfterReopens(PrivatePulse& server, const std::function<std::unique_ptr<SdlSoundOutput>()>& open) {
  PrivatePulse::Recorder recorder(server);
  if (!recorder.WaitRecording()) {
    ADD_FAILURE() << "the monitor records nothing";
    return {};
  }
  const std::vector<int> plays = {kLamp8Tone, kLamp1Tone, kLamp8Tone, kLamp1Tone};
  std::vector<std::size_t> called_at;  // how much the recorder held when each play was called
  {
    auto output = open();
    for (std::size_t i = 0; i < plays.size(); ++i) {
      if (i > 0 && !output->CloseIfIdle(std::chrono::steady_clock::now() + std::chrono::hours(2))) {
        ADD_FAILURE() << "the output kept its device past the idle period";
        return {};
      }
      called_at.push_back(recorder.Arrived());
      output->PlayResource(plays[i]);
      LetServerPlay(recorder, 0.1);  // a gap of silence between the tones
    }
    LetServerPlay(recorder, 0.2);
  }
  recorder.Stop();
  const auto& recorded = recorder.Samples();
  const auto onsets = Onsets(recorded);
  std::string lost;
  for (std::size_t i = 0; i < plays.size(); ++i) {
    // A play's sound is the first to begin after it was called; a machine loaded enough to stall
    // the server for a while can split a tone, and the later part is not a head.
    const std::size_t next_call = i + 1 < plays.size() ? called_at[i + 1] : recorded.size();
    const auto found = std::find_if(onsets.begin(), onsets.end(),
                                    [&](std::size_t onset) { return onset >= called_at[i] && onset < next_call; });
    if (found == onsets.end()) {
      lost += " play " + std::to_string(i) + " sounded nothing;";
      continue;
    }
    const auto tone = Tone(plays[i]);
    // The tone itself may begin with zeros; its first sound lines up with the onset.
    const auto first_sound = static_cast<std::size_t>(
        std::find_if(tone.begin(), tone.end(), [](std::int16_t s) { return s != 0; }) - tone.begin());
    // The head, where the loss was: the tone began 30 to 65 samples in. A machine loaded enough to
    // starve the server may still break a tone further on, which is the buffer size's business
    // (measured by the sound benchmark), not this test's.
    if (*found < first_sound || *found - first_sound + kHead > recorded.size()) {
      lost += " play " + std::to_string(i) + " sounded only at the recording's edge;";
      continue;
    }
    const std::size_t start = *found - first_sound;
    std::size_t differing = 0, first_difference = kHead;
    for (std::size_t k = 0; k < kHead; ++k) {
      if (std::abs(recorded[start + k] - tone[k]) <= 1) continue;
      ++differing;
      first_difference = std::min(first_difference, k);
    }
    if (differing == 0) continue;
    lost += " play " + std::to_string(i) + " (tone " + std::to_string(plays[i]) + ") begins with " +
            std::to_string(recorded[*found]) + ", the tone with " + std::to_string(tone[first_sound]) +
            ", first difference at sample " + std::to_string(first_difference) + ";";
  }
  return lost;
}

// Guards the head of a tone played on a freshly opened stream: the server had already passed the
// first samples that the stream sent, so the tone began at full level some 50 samples in. Another
// process that takes the cores while a stream starts can starve it the same way (this runs beside
// the whole suite, and under a sanitizer), so a round with a lost head is played once or twice
// more; without the lead of silence every round loses heads.
TEST_P(SoundOutputPulse, EveryToneReachesTheSinkFromItsFirstSampleAfterAReopenToo) {
  std::string lost;
  for (int round = 0; round < 3; ++round) {
    lost = HeadsLostAfterReopens(server_, [this] { return Open(); });
    if (lost.empty() || HasFailure()) break;
  }
  EXPECT_EQ(lost, "") << "heads lost in each of three rounds (the last round's)";
}

// Guards the first tone of the program, whose sound back ends are loaded when a tone is first
// wanted: the module's load, the connection to the server and the device's open all come after the
// play was called, and the tone must still reach the sink from its first sample.
TEST_P(SoundOutputPulse, TheFirstToneThroughTheModuleLoadedForItBeginsWithItsFirstSample) {
  PrivatePulse::Recorder recorder(server_);
  ASSERT_TRUE(recorder.WaitRecording()) << "the monitor records nothing";
  std::size_t called_at = 0;
  {
    platform::OnDemandSoundOutput output([] { return platform::LoadSoundModule(GLOWTRACE_SOUND_MODULE); });
    called_at = recorder.Arrived();
    output.PlayResource(kLamp8Tone);
    LetServerPlay(recorder, 0.2);
  }
  recorder.Stop();
  const std::size_t matching = MatchingLengths(recorder.Samples(), {kLamp8Tone}, {called_at}).front();
  EXPECT_GE(matching, kHead) << "the tone's head did not reach the sink (0: nothing sounded)";
}

// Mixers show the stream as a game's, with the program's icon; PipeWire's PulseAudio server is
// asked for short requests.
TEST_P(SoundOutputPulseProtocol, TheStreamNamesItsRoleAndIcon) {
  auto output = Open();
  output->PlayResource(kLamp8Tone);  // the stream stays until the output closes it
  ASSERT_TRUE(output->DeviceOpen());
  const std::string inputs = server_.Pactl("list sink-inputs");
  EXPECT_NE(inputs.find("media.role = \"game\""), std::string::npos) << inputs;
  EXPECT_NE(inputs.find("application.icon_name = \"" + std::string(kAppIconName) + "\""), std::string::npos);
  EXPECT_NE(inputs.find("application.id = \"" + std::string(kAppId) + "\""), std::string::npos);
  EXPECT_NE(inputs.find("application.name = \"" + std::string(kAppName) + "\""), std::string::npos);
  // PipeWire's PulseAudio server takes the shortest request of the client's streams from there.
  const std::string clients = server_.Pactl("list clients");
  EXPECT_NE(clients.find("pulse.min.req = \"128/48000\""), std::string::npos) << clients;
}

// Reads one byte from `fd`, waiting at most `limit`; false on time-out or end of file.
bool ReadByte(int fd, std::chrono::milliseconds limit) {
  pollfd p{fd, POLLIN, 0};
  char byte = 0;
  return poll(&p, 1, static_cast<int>(limit.count())) == 1 && read(fd, &byte, 1) == 1;
}

// Guards exit with a frozen server: SDL's close waited for the server for as long as it was
// stopped. A child process plays a tone, the server is stopped, and the child destroys its output
// and exits as the program does; it must be gone, with code 0, while the server is still stopped.
TEST_P(SoundOutputPulseProtocol, ExitWithTheServerStoppedEndsWithCodeZero) {
  int played[2], go[2];
  ASSERT_EQ(pipe(played), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SdlSoundOutput::Options options;
    auto output = std::make_unique<SdlSoundOutput>(options);
    if (output->DriverName() != "pulseaudio") {
      // libpulse refuses to work in the forked child of a process that has used it.
      if (write(played[1], "f", 1) != 1) _exit(3);
      _exit(0);
    }
    output->PlayResource(kLamp8Tone);
    const char byte = output->VoicesStarted() == 1 ? 'p' : 'n';
    if (write(played[1], &byte, 1) != 1) _exit(3);
    if (!ReadByte(go[0], std::chrono::duration_cast<std::chrono::milliseconds>(kSafety))) _exit(4);
    output.reset();
    std::exit(0);
  }
  close(played[1]);
  close(go[0]);
  char byte = 0;
  pollfd p{played[0], POLLIN, 0};
  const bool child_answered = poll(&p, 1, 20000) == 1 && read(played[0], &byte, 1) == 1;
  if (child_answered && byte == 'f') {
    waitpid(child, nullptr, 0);
    close(played[0]);
    close(go[1]);
    GTEST_SKIP() << "this process used libpulse before, which refuses a forked child; run the test on its own";
  }
  const bool child_played = child_answered && byte == 'p';
  server_.Freeze();
  EXPECT_EQ(write(go[1], "g", 1), 1);
  int status = -1;
  bool ended = false;
  const auto until = std::chrono::steady_clock::now() + kSafety;
  while (!ended && std::chrono::steady_clock::now() < until) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) std::this_thread::sleep_for(5ms);
  }
  server_.Thaw();
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(played[0]);
  close(go[1]);
  EXPECT_TRUE(child_played) << "the child could not play";
  EXPECT_TRUE(ended) << "the child was still exiting while the server was stopped";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Guards the tone as the player hears it: every sample of every lamp's tone, on each way to each
// server, played while the stream stays open and right after it was opened again. Another process
// that takes the cores for a moment can still starve a stream (the benchmark counts how often), so
// a round with a broken tone is played once or twice more; a fault of the output breaks them all.
// CTest runs it alone (SoundWholeTones).
TEST_P(SoundOutputPulse, EveryToneArrivesWholeOnAnIdleMachine) {
  if (const std::string busy = Busy(); !busy.empty()) GTEST_SKIP() << busy;
  EXPECT_EQ(BrokenTonesOfThreeRounds(server_, [this] { return Open(); }), "")
      << "tones not whole in each of three rounds (the last round's)";
}

// Guards a restart of the sound server (as a desktop's does when a headset connects): the output
// went on with the lost stream, and every tone was silent until ten idle seconds closed it. The
// tone after the restart must reach the new server from its first sample.
TEST_P(SoundOutputPulseProtocol, AfterTheServerRestartsTheNextToneReachesItWhole) {
  auto output = Open();
  {
    PrivatePulse::Recorder before(server_);
    ASSERT_TRUE(before.WaitRecording()) << "the monitor records nothing";
    const std::size_t called_at = before.Arrived();
    output->PlayResource(kLamp8Tone);
    LetServerPlay(before, 0.1);
    before.Stop();
    ASSERT_GT(MatchingLengths(before.Samples(), {kLamp8Tone}, {called_at})[0], 0u) << "the tone before the restart";
  }
  ASSERT_TRUE(output->DeviceOpen());
  ASSERT_TRUE(server_.Restart()) << server_.Why();
  PrivatePulse::Recorder after(server_);
  ASSERT_TRUE(after.WaitRecording()) << "the restarted server's monitor records nothing";
  const std::size_t called_at = after.Arrived();
  output->PlayResource(kLamp1Tone);
  LetServerPlay(after, 0.1);
  after.Stop();
  // From its first sample; a hole further on is a loaded machine's, which the benchmark counts.
  EXPECT_GE(MatchingLengths(after.Samples(), {kLamp1Tone}, {called_at})[0], kHead)
      << "the first tone after the restart";
}

INSTANTIATE_TEST_SUITE_P(Servers, SoundOutputPulse, ::testing::Values(kPulseAudio, kPipeWirePulse, kPipeWireNative),
                         PathName);
INSTANTIATE_TEST_SUITE_P(Servers, SoundOutputPulseProtocol, ::testing::Values(kPulseAudio, kPipeWirePulse), PathName);

}  // namespace
