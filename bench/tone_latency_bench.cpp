// Latency from LightLamp (a lamp pressed in the real view code) to that lamp's tone's first sample
// being handed to the audio device, through a real tone worker thread and the SDL sound output.
//
// The view runs on the virtual-time platform except for its threads, which are real. Without a sound
// server the output falls back to SDL's dummy driver, which asks for a buffer every 5.8 ms (256
// frames) as a device does. Prints the median, 99th percentile and maximum over 500 presses.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_sound.h"
#include "support/game_rig.h"
#include "support/threaded_rig.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main() {
  auto output = std::make_unique<platform::SdlSoundOutput>();
  std::string driver = output->DriverName();
  if (!output->HasDevice()) {
    output.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    output = std::make_unique<platform::SdlSoundOutput>();
    driver = "dummy (no device)";
  }
  platform::SetSoundOutput(output.get());

  std::mutex mutex;
  std::condition_variable started;
  Clock::time_point firstSample{};
  bool seen = false;
  output->SetVoiceStartObserver([&](const platform::SdlSoundOutput::VoiceStart& start) {
    {
      std::lock_guard lock(mutex);
      firstSample = start.time;
      seen = true;
    }
    started.notify_all();
  });

  std::vector<double> latencies;
  {
    ThreadedRig rig;
    rig.view.OnInitialUpdate();
    rig.view.OnNewGame();
    rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; });
    std::mt19937 random(7);
    for (int press = 0; press < 500; ++press) {
      // A random point of the device's buffer period, as a player's press is.
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(random)));
      const std::uint8_t lamp = static_cast<std::uint8_t>(press % 8 + 1);
      {
        std::lock_guard lock(mutex);
        seen = false;
      }
      const Clock::time_point pressed = Clock::now();
      rig.view.OnLButtonDown(0, LampPoint(lamp));
      std::unique_lock lock(mutex);
      if (started.wait_for(lock, std::chrono::seconds(1), [&] { return seen; })) {
        latencies.push_back(std::chrono::duration<double, std::milli>(firstSample - pressed).count());
      }
      lock.unlock();
      rig.view.OnLButtonDown(0, LampPoint(lamp));  // put it out again, without answering
      output->Stop();
    }
    output->Stop();
    rig.view.WaitForToneWorkers(2000);
  }
  platform::SetSoundOutput(nullptr);
  if (latencies.empty()) {
    std::printf("tone latency: no tone reached the device (driver %s)\n", driver.c_str());
    return 1;
  }
  std::printf("LightLamp to first tone sample at the device, driver %s, buffer %d frames, %zu presses:\n",
              driver.c_str(), 256, latencies.size());
  std::printf("  median %.2f ms   p99 %.2f ms   max %.2f ms\n", Percentile(latencies, 0.5), Percentile(latencies, 0.99),
              *std::max_element(latencies.begin(), latencies.end()));
  return 0;
}
