// The real menu bar and keys under X: Ctrl+N, the Help menu's About box and File > Exit, by keyboard.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch_dir.h"
#include "xwin_support.h"

namespace {

// Guards the menu and keys end to end: Ctrl+N starts a game, Alt+H then A opens the About box
// over a running game and Enter closes it, and Alt+F then X exits at once with code 0.
TEST(MenuWindow, KeysAndMnemonicsDriveTheRealMenu) {
  ScratchDir dir;
  xwin::GameProcess game(dir.Path());
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "the main window did not appear";
  ASSERT_TRUE(xwin::WaitFor([&] { return xwin::WindowName(window) == "Waiting for new game - Glowtrace v1.0"; }, 5000));

  xwin::Focus(window);
  xwin::Xdotool("key --clearmodifiers ctrl+n");
  ASSERT_TRUE(xwin::WaitFor([&] { return xwin::WindowName(window) == "Game in progress - Glowtrace v1.0"; }, 5000))
      << xwin::WindowName(window);

  xwin::Focus(window);
  xwin::Xdotool("key --clearmodifiers alt+h");
  xwin::Xdotool("key a");
  unsigned long about = 0;
  ASSERT_TRUE(xwin::WaitFor([&] { return (about = xwin::WindowNamed(game.Pid(), "About Glowtrace")) != 0; }, 5000))
      << "Help > About did not open the About box";
  xwin::Focus(about);
  xwin::Xdotool("key Return");
  ASSERT_TRUE(xwin::WaitFor([&] { return xwin::WindowNamed(game.Pid(), "About Glowtrace") == 0; }, 5000))
      << "Enter did not close the About box";

  xwin::Focus(window);
  xwin::Xdotool("key --clearmodifiers alt+f");
  xwin::Xdotool("key x");
  const auto code = game.WaitExit();
  ASSERT_TRUE(code.has_value()) << "File > Exit did not end the program";
  EXPECT_EQ(*code, 0);
}

}  // namespace
