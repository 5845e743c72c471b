// A call made as the player presses a key, a mouse button or the screen, before the press is handled.
#pragma once

#include <functional>

namespace platform {

// Calls `call` on the UI thread each time a key, mouse button, touch or stylus press reaches any
// of the application's windows (or one of their widgets), before the window handles it; the
// press still goes where it was meant. Does nothing when there is no application object.
void CallOnEachPress(std::function<void()> call);

}  // namespace platform
