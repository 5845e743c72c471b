// The process-wide sound output that tone workers play through.
#include "platform/sound_output.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<SoundOutput*> g_output{nullptr};
}

void SetSoundOutput(SoundOutput* output) { g_output.store(output); }
SoundOutput* GetSoundOutput() { return g_output.load(); }

}  // namespace platform
