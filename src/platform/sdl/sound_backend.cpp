// The sound back ends' output factory, built into the sound module with them.
#include "platform/sound_backend.h"

#include <cstdlib>
#include <string>

#include "platform/pulse/pulse_sound.h"
#include "platform/sdl/sdl_sound.h"

namespace platform {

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
