// The sound back ends' output factory, built into the sound module with them.
#include "platform/sound_backend.h"

#include "platform/sdl/sdl_sound.h"

namespace platform {

std::unique_ptr<SoundOutput> MakeSoundOutput() { return std::make_unique<SdlSoundOutput>(); }

}  // namespace platform
