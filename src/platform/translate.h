// The player's language: texts of the program looked up by their English source in the loaded translations.
#pragma once

#include <string>
#include <string_view>

// Marks an English text in a table for the translation tools; the table keeps the English, and
// Translate finds the player's text when it is shown. The context must be a literal, as the
// tools read it from the source.
#define GLOWTRACE_TRANSLATE_NOOP(context, text) text

namespace platform {

// The text for the English `source` in the player's language, UTF-8; `source` itself while no
// translation is in use or when the translation lacks it. Safe from any thread.
std::string Translate(const char* context, const char* source);

// Where Translate looks texts up: a back end's lookup, which must be safe from any thread, or null
// for English. The back end installs it when it loads a language.
using TranslateFunction = std::string (*)(const char* context, const char* source);
void SetTranslateFunction(TranslateFunction lookup);

// `text` with its first `placeholder` ("%1", "%s") replaced by `value`: a translation may move the
// placeholder, so values go in after the lookup.
inline std::string FillIn(std::string text, std::string_view placeholder, std::string_view value) {
  if (const std::size_t at = text.find(placeholder); at != std::string::npos)
    text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace platform
