// The real window in German: the caption, and the menu bar's German titles and mnemonics by keyboard;
// English under the C locale.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch_dir.h"
#include "xwin_support.h"

namespace {

// Guards the language end to end: with LANGUAGE=de the caption is German, Alt+H then B (Hilfe,
// Über Glowtrace) opens the German About box, and Alt+D then B (Datei, Beenden) ends the game.
TEST(LanguageWindow, GermanMenuBarUnderLanguageDe) {
  ScratchDir dir;
  xwin::GameProcess game(dir.Path(), {}, {"env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "LANGUAGE=de"});
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "the main window did not appear";
  ASSERT_TRUE(
      xwin::WaitFor([&] { return xwin::WindowName(window) == "Warten auf ein neues Spiel - Glowtrace v1.0"; }, 5000))
      << xwin::WindowName(window);

  xwin::Focus(window);
  xwin::Xdotool("key --clearmodifiers alt+h");
  xwin::Xdotool("key b");
  unsigned long about = 0;
  ASSERT_TRUE(xwin::WaitFor([&] { return (about = xwin::WindowNamed(game.Pid(), "Über Glowtrace")) != 0; }, 5000))
      << "Hilfe > Über Glowtrace did not open the German About box";
  xwin::Focus(about);
  xwin::Xdotool("key Return");
  ASSERT_TRUE(xwin::WaitFor([&] { return xwin::WindowNamed(game.Pid(), "Über Glowtrace") == 0; }, 5000));

  xwin::Focus(window);
  xwin::Xdotool("key --clearmodifiers alt+d");
  xwin::Xdotool("key b");
  const auto code = game.WaitExit();
  ASSERT_TRUE(code.has_value()) << "Datei > Beenden did not end the program";
  EXPECT_EQ(*code, 0);
}

// Guards the C locale's English: LANGUAGE does not count there, so the caption stays English.
TEST(LanguageWindow, EnglishUnderTheCLocaleWhateverLanguageSays) {
  ScratchDir dir;
  xwin::GameProcess game(dir.Path(), {}, {"env", "-u", "LC_MESSAGES", "LC_ALL=C", "LANG=C", "LANGUAGE=de"});
  const unsigned long window = game.WaitForWindow();
  ASSERT_NE(window, 0u) << "the main window did not appear";
  EXPECT_TRUE(xwin::WaitFor([&] { return xwin::WindowName(window) == "Waiting for new game - Glowtrace v1.0"; }, 5000))
      << xwin::WindowName(window);
  ASSERT_TRUE(xwin::RequestClose(window));
  EXPECT_EQ(game.WaitExit(), 0);
}

}  // namespace
