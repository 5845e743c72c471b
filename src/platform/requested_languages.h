// Which languages the desktop's locale variables ask for, in the order gettext programs try them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The desktop's locale variables as the environment holds them; empty when unset.
struct LocaleVariables {
  std::string_view lcAll, lcMessages, lang, language;
};
// The languages to try, first choice first: LANGUAGE's list, or else the locale that LC_ALL,
// LC_MESSAGES or LANG (the first one set) names; none when that locale is C or POSIX, whatever
// LANGUAGE says.
std::vector<std::string> RequestedLanguages(const LocaleVariables& variables);

}  // namespace platform
