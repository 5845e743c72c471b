// The real window in each language: the German caption and menu bar by keyboard, English under
// the C locale, and the About box's caption as a window manager draws it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "real_game.h"
#include "support/scratch_dir.h"
#include "xwin_support.h"

// After Qt's headers, whose QDataStream refuses Xlib's Status macro.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Guards the language end to end: with LANGUAGE=de the caption is German, Alt+H then B (Hilfe,
// Über Glowtrace) opens the German About box, and Alt+D then B (Datei, Beenden) ends the game.
TEST(LanguageWindow, GermanMenuBarUnderLanguageDe) {
  ScratchDir dir;
  xwin::GameProcess game(dir.Path(), {}, {"env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "LANG=C.UTF-8", "LANGUAGE=de"});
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

// The rows of the title bar that the window manager drew over `window`, as 0xRRGGBB, row by row.
struct TitleBar {
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

TitleBar TitleBarOf(unsigned long window) {
  TitleBar bar;
  const xwin::Geometry frame = xwin::FrameGeometry(window);
  const xwin::Geometry client = xwin::WindowGeometry(window);
  bar.width = frame.width;
  bar.height = client.y - frame.y;
  if (bar.width <= 0 || bar.height <= 0) return {};
  std::vector<std::pair<int, int>> points;
  for (int y = 0; y < bar.height; ++y)
    for (int x = 0; x < bar.width; ++x) points.emplace_back(frame.x + x, frame.y + y);
  bar.pixels = xwin::ScreenPixels(points);
  return bar;
}

// A plain window of this test captioned `caption`, wide enough for any title bar to show it whole.
class CaptionedWindow {
 public:
  explicit CaptionedWindow(const std::string& caption) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 40, 40, 700, 80, 0, 0, 0xFFFFFF);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
    XMapWindow(display_, window_);
    XFlush(display_);
  }
  ~CaptionedWindow() {
    if (!display_) return;
    if (window_) XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  CaptionedWindow(const CaptionedWindow&) = delete;
  CaptionedWindow& operator=(const CaptionedWindow&) = delete;
  unsigned long Id() const { return window_; }

 private:
  Display* display_;
  Window window_ = 0;
};

// Where the caption's text, as drawn in `wide`'s title bar, stands whole in `bar`; nothing when it
// does not (cut short, with an ellipsis in it). The text is the run of columns that differ from
// the empty title bar's far right of the middle.
std::optional<int> FindCaption(const TitleBar& wide, const TitleBar& bar) {
  if (wide.height != bar.height || wide.width == 0) return std::nullopt;
  const int empty = wide.width * 7 / 8;
  int first = -1, last = -1;
  for (int x = wide.width / 8; x < empty; ++x) {
    for (int y = 0; y < wide.height; ++y) {
      if (wide.At(x, y) == wide.At(empty, y)) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  if (first < 0) return std::nullopt;
  for (int at = 0; at + (last - first) < bar.width; ++at) {
    bool same = true;
    for (int x = first; x <= last && same; ++x)
      for (int y = 0; y < bar.height && same; ++y) same = wide.At(x, y) == bar.At(at + x - first, y);
    if (same) return at;
  }
  return std::nullopt;
}

// Guards the About box's caption in every language under a window manager: its title bar shows
// the whole caption, drawn as the window manager draws it in a title bar wide enough for it, and
// beside it nothing but the window icon and the close button.
TEST(LanguageWindow, AboutCaptionReadsWholeInEveryLanguage) {
  if (xwin::WindowManagerName().empty()) GTEST_SKIP() << "no window manager draws title bars here";
  for (const char* language : {"en", "de", "fr", "es", "it", "pt_BR", "nl", "pl", "ru", "ja"}) {
    SCOPED_TRACE(language);
    ScratchDir dir;
    xwin::RealGame game(dir.Path(), 1.0, {{"LANG", "C.UTF-8"}, {"LANGUAGE", language}});
    ASSERT_TRUE(game.Shown());
    game.Click(790 - 85, 552 - 25);  // the About button on the board
    const unsigned long about = game.WaitForOtherWindow();
    ASSERT_NE(about, 0u) << "no About box";
    xwin::Focus(about);
    const std::string caption = xwin::WindowName(about);
    // LANGUAGE counts only in a named locale; in a test started with none the caption would stay
    // English and prove nothing of the translations.
    if (std::string(language) != "en") {
      EXPECT_NE(caption, "About Glowtrace");
    }
    TitleBar bar;
    ASSERT_TRUE(xwin::WaitFor(
        [&] {
          bar = TitleBarOf(about);
          return bar.height > 0;
        },
        5000));

    CaptionedWindow wide(caption);
    TitleBar reference;
    ASSERT_TRUE(xwin::WaitFor(
        [&] {
          xwin::Focus(wide.Id());
          reference = TitleBarOf(wide.Id());
          return reference.height == bar.height && reference.width > 600;
        },
        5000));
    // The box's own title bar again, active as the wide one was, now that the box has the focus back.
    xwin::Focus(about);
    std::optional<int> found;
    EXPECT_TRUE(xwin::WaitFor(
        [&] {
          found = FindCaption(reference, TitleBarOf(about));
          return found.has_value();
        },
        3000))
        << "\"" << caption << "\" does not stand whole in the About box's title bar";
    xwin::Xdotool("key Return");
    game.WaitGone(about);
    ASSERT_TRUE(xwin::RequestClose(game.Window()));
    EXPECT_EQ(game.Process().WaitExit(), 0);
  }
}

}  // namespace
