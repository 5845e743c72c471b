// The languages the desktop's locale variables ask for, as gettext programs read them.
#include "platform/requested_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LocaleCase {
  platform::LocaleVariables variables;
  std::vector<std::string> wanted;
};

class RequestedLanguages : public ::testing::TestWithParam<LocaleCase> {};

// Guards the rule gettext programs follow: the first of LC_ALL, LC_MESSAGES and LANG that is set
// names the locale; LANGUAGE's list counts only when that locale is not C or POSIX.
TEST_P(RequestedLanguages, FollowTheLocaleVariables) {
  EXPECT_EQ(platform::RequestedLanguages(GetParam().variables), GetParam().wanted);
}

using Languages = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Variables, RequestedLanguages,
    ::testing::Values(LocaleCase{{"", "", "", ""}, {}}, LocaleCase{{"", "", "", "de"}, {}},
                      LocaleCase{{"C", "", "C", "de"}, {}}, LocaleCase{{"", "", "POSIX", "de:fr"}, {}},
                      LocaleCase{{"C", "", "de_DE.UTF-8", "de"}, {}},
                      LocaleCase{{"", "POSIX", "de_DE.UTF-8", "fr"}, {}},
                      LocaleCase{{"", "", "C.UTF-8", "de"}, Languages{"de"}},
                      LocaleCase{{"", "", "de_DE.UTF-8", ""}, Languages{"de_DE.UTF-8"}},
                      LocaleCase{{"fr_FR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", ""}, Languages{"fr_FR.UTF-8"}},
                      LocaleCase{{"", "es_ES.UTF-8", "de_DE.UTF-8", ""}, Languages{"es_ES.UTF-8"}},
                      LocaleCase{{"", "", "de_DE.UTF-8", "sv:fr::en"}, Languages{"sv", "fr", "en"}},
                      LocaleCase{{"", "", "de_DE.UTF-8", ":"}, Languages{"de_DE.UTF-8"}}));

}  // namespace
