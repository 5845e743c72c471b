// Which languages the desktop's locale variables ask for, in the order gettext programs try them.
#include "platform/requested_languages.h"

namespace platform {
namespace {

std::string_view FirstSet(std::initializer_list<std::string_view> values) {
  for (const std::string_view value : values) {
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace

std::vector<std::string> RequestedLanguages(const LocaleVariables& variables) {
  const std::string_view locale = FirstSet({variables.lcAll, variables.lcMessages, variables.lang});
  // Under C and POSIX a program's messages are fixed (POSIX says what they are), so LANGUAGE is
  // ignored there, as gettext ignores it; C.UTF-8 and any other named locale let it count.
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::vector<std::string> languages;
  std::string_view rest = variables.language;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view name = rest.substr(0, colon);
    if (!name.empty()) languages.emplace_back(name);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  if (languages.empty()) languages.emplace_back(locale);
  return languages;
}

}  // namespace platform
