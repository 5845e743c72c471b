// The sound output of the back end that the build links: made by one factory, so the application
// holds only a platform::SoundOutput.
#pragma once

#include <memory>

#include "platform/sound_output.h"

namespace platform {

// A new sound output, which closes its device after ten idle seconds and opens it again for the
// next tone. Silent where no device can be opened. Finding a device can take a tenth of a second.
std::unique_ptr<SoundOutput> MakeSoundOutput();

}  // namespace platform
