// What a broken display connection keeps: the newest keeper only, once, and Qt's reports of the loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display_loss.h"
#include "platform/qt/display_watch.h"

namespace {

// Guards the nesting: the innermost keeper alive is the one run, one that is gone never runs, and
// a second loss runs nothing (the process has ended by then; nothing may run twice).
TEST(DisplayLoss, RunsTheNewestLivingKeeperOnce) {
  std::vector<std::string> ran;
  {
    const platform::DisplayLossKeeper outer([&] { ran.push_back("outer"); });
    {
      const platform::DisplayLossKeeper gone([&] { ran.push_back("gone"); });
    }
    {
      const platform::DisplayLossKeeper inner([&] { ran.push_back("inner"); });
      platform::KeepWhatDisplayLossWouldLose();
      platform::KeepWhatDisplayLossWouldLose();
    }
  }
  EXPECT_EQ(ran, std::vector<std::string>{"inner"});
  platform::KeepWhatDisplayLossWouldLose();
  EXPECT_EQ(ran, std::vector<std::string>{"inner"});

  const platform::DisplayLossKeeper outer([&] { ran.push_back("outer"); });
  {
    const platform::DisplayLossKeeper gone([&] { ran.push_back("gone"); });
  }
  platform::KeepWhatDisplayLossWouldLose();
  EXPECT_EQ(ran, (std::vector<std::string>{"inner", "outer"}));
}

// Guards what counts as the display going: Qt's reports for X11 and Wayland, and nothing else.
TEST(DisplayLoss, KnowsQtsReportsOfABrokenConnection) {
  struct Case {
    const char* message;
    bool loss;
  };
  for (const Case& c : {
           Case{"The X11 connection broke (error 1). Did the X11 server die?", true},
           Case{"The X11 connection broke: Maximum allowed requested length exceeded (code 4)", true},
           Case{"The Wayland connection broke. Did the Wayland compositor die?", true},
           Case{"The Wayland connection experienced a fatal error: Protocol error", true},
           Case{"QXcbConnection: XCB error: 3 (BadWindow)", false},
           Case{"Wayland connection broke", false},
           Case{"", false},
       }) {
    EXPECT_EQ(platform::IsDisplayLossReport(c.message), c.loss) << c.message;
  }
}

}  // namespace
