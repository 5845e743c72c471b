// The sound back ends' output, made by one factory inside the sound module (sound_module.h), and the
// environment their libraries read, which the program itself prepares.
#pragma once

#include <memory>

#include "platform/sound_output.h"

namespace platform {

// Puts into the process's environment what the back end's sound streams are to carry for mixers
// (their role, the program's icon and id) and for PipeWire's PulseAudio server (the shortest request
// it should make), keeping a user's own settings. Call it first in main:
// it changes the environment only while the process has no other thread, and does nothing after,
// since a change of the environment beside a thread that reads it is a race.
void PrepareSoundOutput();

// A new sound output, which closes its device after ten idle seconds and opens it again for the
// next tone. Silent where no device can be opened. Finding a device can take a tenth of a second.
// Defined in the sound module, not in the program, which makes its output with
// MakeOnDemandSoundOutput.
std::unique_ptr<SoundOutput> MakeSoundOutput();

}  // namespace platform
