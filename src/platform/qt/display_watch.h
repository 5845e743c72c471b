// The connection to the X server or Wayland compositor, watched through the reports Qt gives of it.
#pragma once

#include <string_view>

namespace platform {

// From the call on, when Qt reports that the connection to the display broke (it would then end
// the process itself, with nothing kept), the program ends here instead: closing, with what the
// newest DisplayLossKeeper holds kept first, on the UI thread, and exit code 1 as before. Qt's
// report still goes on to the message handler installed before. Needs the application object.
void WatchDisplayConnection();

// Whether a message of Qt's says that the connection to the X server or the Wayland compositor broke.
bool IsDisplayLossReport(std::string_view message);

}  // namespace platform
