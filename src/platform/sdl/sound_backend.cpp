// The sound back ends' output factory, built into the sound module with them.
#include "platform/sound_backend.h"

#include <cstdlib>
#include <string>

#include "platform/pipewire/pipewire_sound.h"
#include "platform/pulse/pulse_sound.h"
#include "platform/sdl/sdl_sound.h"

namespace platform {

std::unique_ptr<SoundOutput> MakeSoundOutput() {
  // Where PipeWire plays the desktop's sound, the tones go straight to its graph, handed over a
  // quantum at a time by libpipewire's real-time thread: at the sink they begin sooner than through
  // PipeWire's server for PulseAudio's protocol, which is a client of the graph itself. A server
  // that speaks PulseAudio's protocol (PulseAudio, or that server of PipeWire's where PipeWire
  // itself has no sink) takes each tone whole from libpulse, which keeps it whole on a busy
  // machine; SDL fills a small buffer in time or leaves a hole. SDL plays wherever neither server
  // answers, and wherever the user has chosen one of SDL's other drivers.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string chosen = driver ? driver : "";
  if (chosen.empty() || chosen == "pipewire") {
    auto pipewire = std::make_unique<PipeWireSoundOutput>();
    if (pipewire->HasServer() && (pipewire->HasAudioSink() || !chosen.empty())) return pipewire;
  }
  if (chosen.empty() || chosen == "pulseaudio" || chosen == "pulse") {
    auto pulse = std::make_unique<PulseSoundOutput>();
    if (pulse->HasServer()) return pulse;
  }
  return std::make_unique<SdlSoundOutput>();
}

}  // namespace platform
