// The player's language: texts of the program looked up by their English source in the loaded translations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Marks an English text in a table for the translation tools; the table keeps the English, and
// Translate finds the player's text when it is shown. The context must be a literal, as the
// tools read it from the source.
#define GLOWTRACE_TRANSLATE_NOOP(context, text) text

namespace platform {

// The text for the English `source` in the player's language, UTF-8; `source` itself while no
// translation is in use or when the translation lacks it. Safe from any thread.
std::string Translate(const char* context, const char* source);

// `text` with its first `placeholder` ("%1", "%s") replaced by `value`: a translation may move the
// placeholder, so values go in after the lookup.
inline std::string FillIn(std::string text, std::string_view placeholder, std::string_view value) {
  if (const std::size_t at = text.find(placeholder); at != std::string::npos)
    text.replace(at, placeholder.size(), value);
  return text;
}

// The desktop's locale variables as the environment holds them; empty when unset.
struct LocaleVariables {
  std::string_view lcAll, lcMessages, lang, language;
};
// The languages to try, first choice first: LANGUAGE's list, or else the locale that LC_ALL,
// LC_MESSAGES or LANG (the first one set) names; none when that locale is C or POSIX, whatever
// LANGUAGE says.
std::vector<std::string> RequestedLanguages(const LocaleVariables& variables);

// Chooses the language from the desktop's settings (RequestedLanguages of the environment): the
// first language named there that has a translation, with Qt's own texts in the same language;
// English when English comes first or none has one. Until this is called every text is English.
void UsePlayerLanguage();
// The same for one language code ("de", "fr_FR"); "C", "en" and an empty code mean English.
void UseLanguage(std::string_view code);
// The language in use, as the code of its translation file ("de"); empty for English.
std::string CurrentLanguage();

// Hands the translations in use to the Qt application object, where Qt looks up its own texts
// (standard buttons, edit-box menus); the application calls it once that object exists.
void InstallTranslations();

// The languages the program has translations for, as codes ("de", "es", "fr").
std::vector<std::string> TranslatedLanguages();

}  // namespace platform
