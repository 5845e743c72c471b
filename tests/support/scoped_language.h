// A language chosen for one test, with the texts English again afterwards.
#pragma once

#include <string_view>

#include "platform/qt/translation.h"
#include "platform/translate.h"

class ScopedLanguage {
 public:
  explicit ScopedLanguage(std::string_view code) { platform::UseLanguage(code); }
  ~ScopedLanguage() { platform::UseLanguage(""); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};
