// The sound back ends' output factory, built into the sound module with them.
#include "platform/sound_backend.h"

#include <cstdlib>
#include <string>

#include "platform/pipewire/pipewire_sound.h"
#include "platform/pulse/pulse_sound.h"
#include "platform/sdl/sdl_sound.h"

namespace platform {

std::unique_ptr<SoundOutput> MakeSoundOutput() {
  // A server that speaks PulseAudio's protocol (PulseAudio, or PipeWire's server for it) takes each
  // tone whole from libpulse, which keeps it whole on a busy machine; SDL fills a small buffer
  // in time or leaves a hole. Where PipeWire runs without its PulseAudio server, the tones go
  // straight to its graph from libpipewire's real-time thread. SDL plays wherever neither server
  // answers, and wherever the user has chosen one of SDL's other drivers.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string chosen = driver ? driver : "";
  if (chosen.empty() || chosen == "pulseaudio" || chosen == "pulse") {
    auto pulse = std::make_unique<PulseSoundOutput>();
    if (pulse->HasServer()) return pulse;
  }
  if (chosen.empty() || chosen == "pipewire") {
    auto pipewire = std::make_unique<PipeWireSoundOutput>();
    if (pipewire->HasServer()) return pipewire;
  }
  return std::make_unique<SdlSoundOutput>();
}

}  // namespace platform
