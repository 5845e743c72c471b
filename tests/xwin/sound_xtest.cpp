// The real program's tones reach a sound device.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "real_game.h"
#include "res/app_names.h"
#include "support/private_pulse.h"
#include "support/scratch_dir.h"

namespace {

// How many 16-bit samples of a raw sound file are not silence.
std::size_t SoundingSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t sounding = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (sample != 0) ++sounding;
  }
  return sounding;
}

// Guards the sound of the real program, which opens its output on a thread of its own beside the
// first show: a program whose output never came up would show its board and stay silent. Through
// SDL's disk driver, the first lamp of a game writes its tone to the device's file.
TEST(SoundWindow, FirstLampOfAGameReachesTheDevice) {
  ScratchDir dir;
  const std::filesystem::path device = dir.File("device.raw");
  xwin::RealGame game(dir.Path(), 1.0, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", device.string()}});
  ASSERT_TRUE(game.Shown());
  game.ClickNewGame();
  ASSERT_EQ(game.Watch(1).size(), 1u);
  // A lamp's tone is a third of a second: thousands of samples.
  EXPECT_TRUE(xwin::WaitFor([&] { return SoundingSamples(device) > 4000; }, 10000)) << "no tone reached the device";
  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The options that let a sanitizer build of the program start with a library preloaded before its
// runtime; empty in other builds.
std::vector<std::pair<std::string, std::string>> SanitizerEnvironment() {
#if defined(__SANITIZE_ADDRESS__)
  const char* options = std::getenv("ASAN_OPTIONS");
  return {{"ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0"}};
#else
  return {};
#endif
}

// Guards start-up against a race that crashed about one start in 150: the thread that opens the
// sound output set PULSE_PROP_* variables while the UI thread read the environment building the
// menu bar. A guard preloaded into the real program aborts it at any change of the environment made
// once a second thread exists; a start, a game's first tone through the sound output and a close
// must pass it, ending only when told to, with code 0.
TEST(SoundWindow, NothingChangesTheEnvironmentOnceASecondThreadRuns) {
  ScratchDir dir;
  const std::filesystem::path log = dir.File("environment-changes.log");
  const std::filesystem::path device = dir.File("device.raw");
  auto environment = SanitizerEnvironment();
  environment.insert(environment.end(), {{"LD_PRELOAD", GLOWTRACE_ENV_GUARD},
                                         {"GLOWTRACE_ENV_GUARD_LOG", log.string()},
                                         {"SDL_AUDIODRIVER", "disk"},
                                         {"SDL_DISKAUDIOFILE", device.string()}});
  xwin::RealGame game(dir.Path(), 1.0, environment);
  ASSERT_TRUE(game.Shown()) << ReadText(log);
  game.ClickNewGame();
  ASSERT_EQ(game.Watch(1).size(), 1u) << ReadText(log);
  EXPECT_TRUE(xwin::WaitFor([&] { return SoundingSamples(device) > 4000; }, 10000)) << "no tone reached the device";
  EXPECT_FALSE(game.Process().WaitExit(0)) << "ended by itself: " << ReadText(log);
  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
  EXPECT_EQ(ReadText(log), "");
}

// The real program's stream as mixers see it on a real PulseAudio: a game's, with the program's
// icon and id, which libpulse takes from the environment that the program sets before any thread.
TEST(SoundWindow, TheProgramsStreamOnAPulseAudioServerNamesItsRoleAndIcon) {
  PrivatePulse server;
  if (!server.Running()) GTEST_SKIP() << "no private PulseAudio server: " << server.Why();
  server.UseFromThisProcess();
  ScratchDir dir;
  xwin::RealGame game(dir.Path());
  ASSERT_TRUE(game.Shown());
  game.ClickNewGame();
  ASSERT_EQ(game.Watch(1).size(), 1u);
  // The stream stays for ten idle seconds after the tone.
  std::string inputs;
  EXPECT_TRUE(xwin::WaitFor(
      [&] { return (inputs = server.Pactl("list sink-inputs")).find("media.role") != std::string::npos; }, 10000))
      << "no stream reached the server";
  EXPECT_NE(inputs.find("media.role = \"game\""), std::string::npos) << inputs;
  EXPECT_NE(inputs.find("application.icon_name = \"" + std::string(kAppIconName) + "\""), std::string::npos);
  EXPECT_NE(inputs.find("application.id = \"" + std::string(kAppId) + "\""), std::string::npos);
  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

}  // namespace
