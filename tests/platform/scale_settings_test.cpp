// Which scale factors from the environment the game keeps: numbers it draws at sensibly, only.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/scale_settings.h"

namespace {

// Guards the range and the forms: finite numbers from 0.5 to 4 with blanks around them; signs,
// words, infinities, trailing letters and the empty text are refused.
TEST(ScaleSettings, KeepsOnlyFactorsTheGameDrawsAt) {
  struct Case {
    const char* value;
    bool drawable;
  };
  for (const Case& c : {
           Case{"1", true},
           Case{"2", true},
           Case{" 1.5 ", true},
           Case{"+1.25", true},
           Case{"0.5", true},
           Case{"4", true},
           Case{"4.01", false},
           Case{"0.49", false},
           Case{"0", false},
           Case{"-1", false},
           Case{"100", false},
           Case{"1e9", false},
           Case{"inf", false},
           Case{"nan", false},
           Case{"two", false},
           Case{"2x", false},
           Case{"1,5", false},
           Case{"", false},
       }) {
    EXPECT_EQ(platform::IsDrawableScale(c.value), c.drawable) << '"' << c.value << '"';
  }
}

// Guards the per-screen list: every entry, named or not, must be drawable; a trailing ';' is no entry.
TEST(ScaleSettings, ScreenListNeedsEveryEntryDrawable) {
  struct Case {
    const char* value;
    bool drawable;
  };
  for (const Case& c : {
           Case{"2", true},
           Case{"2;1", true},
           Case{"DP-1=2;HDMI-1=1.5", true},
           Case{"2;", true},
           Case{"odd=name=2", true},
           Case{"2;0", false},
           Case{"DP-1=-1", false},
           Case{"=2", false},
           Case{"DP-1=", false},
           Case{"2;x", false},
           Case{"DP-1=100;1", false},
       }) {
    EXPECT_EQ(platform::IsDrawableScreenScales(c.value), c.drawable) << '"' << c.value << '"';
  }
}

}  // namespace
