// What a program still does when its connection to the display breaks and it must end at once.
#pragma once

#include <functional>

namespace platform {

// Runs the newest keeper, if any, once; the back end calls it when the display has gone, on the UI
// thread, with the program closing (no box is shown), and then ends the process.
void KeepWhatDisplayLossWouldLose();

// While one lives, `keep` is what must not be lost should the connection to the window system
// break: the process then ends without going back to the event loop, where nothing could be shown
// any more, and whatever the keeper's scope would have done after it is not done. A keeper made
// while another lives stands in for it until it goes.
class DisplayLossKeeper {
 public:
  explicit DisplayLossKeeper(std::function<void()> keep);
  ~DisplayLossKeeper();
  DisplayLossKeeper(const DisplayLossKeeper&) = delete;
  DisplayLossKeeper& operator=(const DisplayLossKeeper&) = delete;

 private:
  friend void KeepWhatDisplayLossWouldLose();
  std::function<void()> keep_;
  DisplayLossKeeper* outer_;
};

}  // namespace platform
