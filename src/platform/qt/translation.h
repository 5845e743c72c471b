// The player's language on Qt: which of the built-in translations Translate finds its texts in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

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
