// SIGTERM, SIGINT and SIGHUP as a close request of the main window, handled in the event loop.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// While it lives, the three signals no longer end the process at once: each marks the program as
// closing (see IsClosing), ends the boxes and dialogs that are open as OK would, and then calls
// `close` from the event loop. Needs the window system's application object.
class TerminationWatch {
 public:
  explicit TerminationWatch(std::function<void()> close);
  ~TerminationWatch();
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;

 private:
  struct Notifier;
  std::unique_ptr<Notifier> notifier_;
};

}  // namespace platform
