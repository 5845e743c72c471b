// The real program's tones reach a sound device.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "real_game.h"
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

}  // namespace
