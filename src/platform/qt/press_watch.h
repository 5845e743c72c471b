// Calls made as the player presses a key, a mouse button or the screen, or moves the pointer,
// before the window handles the event.
#pragma once

#include <functional>

namespace platform {

// Calls `call` on the UI thread each time a key, mouse button, touch or stylus press reaches any
// of the application's windows (or one of their widgets), before the window handles it; the
// press still goes where it was meant. Does nothing when there is no application object.
void CallOnEachPress(std::function<void()> call);

// The same for each move of the mouse or a stylus over any of the application's windows, and the
// pointer's entering one. Moves come many to a second: `call` must be cheap.
void CallOnEachPointerMove(std::function<void()> call);

}  // namespace platform
