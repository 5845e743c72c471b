// Translations on Qt: our compiled catalogues built into the program, Qt's own from its installed ones.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "platform/qt/translation.h"
#include "platform/requested_languages.h"
#include "platform/translate.h"

namespace platform {
namespace {

// Where the build puts the compiled catalogues, one "glowtrace_<code>.qm" per language.
const QString kCatalogueDir = QStringLiteral(":/i18n");
const QString kCataloguePrefix = QStringLiteral("glowtrace_");

struct Translations {
  QString code;
  QTranslator own;
  QTranslator qt;  // empty when Qt has no catalogue for the language
};

std::shared_mutex g_lock;
std::unique_ptr<Translations> g_current;  // null while the texts are English
bool g_installed = false;                 // g_current's translators are in the application object

bool IsEnglish(const QString& name) {
  if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) return true;
  return QLocale(name).language() == QLocale::English;
}

// Loads the catalogue of the first language in `names` that has one; null when English comes first
// or none has one. Qt's loader falls back from "de_AT" to "de".
std::unique_ptr<Translations> LoadFirst(const QStringList& names) {
  for (const QString& name : names) {
    if (IsEnglish(name)) return nullptr;
    const QString code = name.section(QLatin1Char('.'), 0, 0)
                             .section(QLatin1Char('@'), 0, 0)
                             .replace(QLatin1Char('-'), QLatin1Char('_'));
    auto loaded = std::make_unique<Translations>();
    if (!loaded->own.load(kCataloguePrefix + code, kCatalogueDir)) continue;
    // The code of the file found, which may be shorter than the one asked for.
    loaded->code = QFileInfo(loaded->own.filePath()).completeBaseName().mid(kCataloguePrefix.size());
    static_cast<void>(
        loaded->qt.load(QStringLiteral("qtbase_") + loaded->code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    return loaded;
  }
  return nullptr;
}

// Puts the translators in use into the application object, or takes them out. Holds g_lock.
void SetInstalled(bool installed) {
  auto* app = QCoreApplication::instance();
  if (!app || !g_current || g_installed == installed) return;
  if (installed) {
    QCoreApplication::installTranslator(&g_current->qt);
    QCoreApplication::installTranslator(&g_current->own);
  } else {
    QCoreApplication::removeTranslator(&g_current->own);
    QCoreApplication::removeTranslator(&g_current->qt);
  }
  g_installed = installed;
}

std::string Lookup(const char* context, const char* source) {
  {
    const std::shared_lock lock(g_lock);
    if (g_current) {
      const QString text = g_current->own.translate(context, source);
      if (!text.isEmpty()) return text.toStdString();
    }
  }
  return source;
}

void Use(std::unique_ptr<Translations> next) {
  SetTranslateFunction(&Lookup);
  const std::unique_lock lock(g_lock);
  SetInstalled(false);
  g_current = std::move(next);
  g_installed = false;
  SetInstalled(true);
}

}  // namespace

void UsePlayerLanguage() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value ? value : "");
  };
  QStringList names;
  for (const std::string& name :
       RequestedLanguages({variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"), variable("LANGUAGE")}))
    names.push_back(QString::fromStdString(name));
  Use(LoadFirst(names));
}

void UseLanguage(std::string_view code) {
  Use(LoadFirst({QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))}));
}

std::string CurrentLanguage() {
  const std::shared_lock lock(g_lock);
  return g_current ? g_current->code.toStdString() : std::string();
}

void InstallTranslations() {
  const std::unique_lock lock(g_lock);
  SetInstalled(true);
}

std::vector<std::string> TranslatedLanguages() {
  std::vector<std::string> codes;
  const QStringList files =
      QDir(kCatalogueDir).entryList({kCataloguePrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    codes.push_back(file.mid(kCataloguePrefix.size()).chopped(3).toStdString());
  }
  return codes;
}

}  // namespace platform
