// The desktop's startup notification, as a launcher that honours StartupNotify sees it end under X.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/scratch_dir.h"
#include "xwin_support.h"

namespace {

// Guards the launch feedback: a game started with a startup id, as a desktop starts an entry with
// StartupNotify=true, tells the screen that its start is complete once its window is up, so the
// launcher's busy cursor ends then and not at its timeout.
TEST(StartupNotice, GameEndsTheLaunchFeedbackOnceItsWindowIsUp) {
  xwin::RootWatch watch;
  if (!watch.Open()) GTEST_SKIP() << "no X display to watch";
  const std::string id = "glowtrace-launch-4242_TIME0";
  ScratchDir dir;
  xwin::GameProcess game(dir.Path(), {}, {}, {{"DESKTOP_STARTUP_ID", id}});
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "the main window did not appear";
  const std::string wanted = "remove: ID=" + id;
  const bool removed = xwin::WaitFor(
      [&] {
        watch.Poll();
        const auto& seen = watch.StartupMessages();
        return std::find(seen.begin(), seen.end(), wanted) != seen.end();
      },
      5000);
  std::string seen;
  for (const std::string& message : watch.StartupMessages()) seen += "'" + message + "' ";
  EXPECT_TRUE(removed) << "messages seen: " << seen;
  ASSERT_TRUE(xwin::RequestClose(window));
  EXPECT_EQ(game.WaitExit(), 0);
}

}  // namespace
