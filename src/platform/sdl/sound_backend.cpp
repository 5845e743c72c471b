// The SDL back end's sound output factory and the stream properties it prepares before any thread.
#include "platform/sound_backend.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/pulse/pulse_sound.h"
#include "platform/sdl/sdl_sound.h"
#include "res/app_names.h"

namespace platform {

namespace {

// The least that PipeWire's PulseAudio server lets the stream ask for at a time, as a fraction of a
// second. Its own floor, 256/48000, makes it keep about 16 ms queued before each tone (20 ms from a
// lamp to its sound); half of it takes 5 ms off and keeps the tones whole. PulseAudio ignores it.
constexpr const char* kPipeWireMinimumRequest = "128/48000";

// How many threads the process has now, from the kernel's list; 0 when it cannot be read.
int ThreadCount() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return 0;
  int count = 0;
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count;
}

}  // namespace

void PrepareSoundOutput() {
  // SDL's PulseAudio back end passes on neither the role hint (its PipeWire one does) nor an icon,
  // nor anything of its buffer but one size, but libpulse takes client properties, which its
  // streams inherit, from PULSE_PROP_* variables.
  // They are read when SDL connects, on the thread that opens the output.
  if (ThreadCount() != 1) return;
  setenv("PULSE_PROP_media.role", "game", 0);
  setenv("PULSE_PROP_application.icon_name", std::string(kAppIconName).c_str(), 0);
  setenv("PULSE_PROP_application.id", std::string(kAppId).c_str(), 0);
  setenv("PULSE_PROP_pulse.min.req", kPipeWireMinimumRequest, 0);
}

std::unique_ptr<SoundOutput> MakeSoundOutput() {
  // A server that speaks PulseAudio's protocol (PulseAudio, or PipeWire's server for it) takes each
  // tone whole from libpulse, which keeps it whole on a busy machine; SDL fills a small buffer
  // in time or leaves a hole. SDL plays wherever no such server answers, and wherever the user has
  // chosen one of SDL's other drivers.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || !*driver || std::string(driver) == "pulseaudio" || std::string(driver) == "pulse") {
    auto pulse = std::make_unique<PulseSoundOutput>();
    if (pulse->HasServer()) return pulse;
  }
  return std::make_unique<SdlSoundOutput>();
}

}  // namespace platform
