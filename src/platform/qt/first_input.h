// A call made once, when the player first presses a key, a mouse button or the screen.
#pragma once

#include <functional>

namespace platform {

// Calls `call` once, on the UI thread, as the first key, mouse button, touch or stylus press of the
// session reaches any of the application's windows, before the window handles it. Does nothing
// when there is no application object.
void CallOnFirstInput(std::function<void()> call);

}  // namespace platform
