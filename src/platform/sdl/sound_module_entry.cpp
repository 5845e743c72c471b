// The sound module's one entry point: the program finds it by name once the module is loaded.
#include "platform/sound_backend.h"
#include "platform/sound_module.h"

extern "C" __attribute__((visibility("default"))) platform::SoundOutput* glowtrace_make_sound_output() {
  return platform::MakeSoundOutput().release();
}
