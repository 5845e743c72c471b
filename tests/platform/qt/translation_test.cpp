// The player's language: which catalogue a language code picks, English byte for byte otherwise,
// every catalogue complete, and the score file the same in every language.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "platform/qt/translation.h"
#include "platform/translate.h"
#include "scores/name_entry_dlg.h"
#include "support/catalogues.h"
#include "support/file_bytes.h"
#include "support/game_rig.h"
#include "support/scoped_language.h"

namespace {

// One message of a .ts file: its context, English source and translation as written there.
struct Message {
  std::string context;
  std::string source;
  std::string translation;
  bool finished = false;
};

std::vector<Message> ReadCatalogueSource(const QString& path) {
  std::vector<Message> messages;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  std::string context;
  Message message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("name")) context = xml.readElementText().toStdString();
    if (xml.name() == QLatin1String("message")) message = Message{context, {}, {}, false};
    if (xml.name() == QLatin1String("source")) message.source = xml.readElementText().toStdString();
    if (xml.name() == QLatin1String("translation")) {
      message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
      message.translation = xml.readElementText().toStdString();
      messages.push_back(message);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return messages;
}

QString CataloguePath(const std::string& code) {
  return QStringLiteral(GLOWTRACE_TRANSLATIONS_DIR "/glowtrace_%1.ts").arg(QString::fromStdString(code));
}

struct ChoiceCase {
  const char* asked;
  const char* chosen;  // empty: English
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Guards the lookup from a locale name to a catalogue: English and C stop at the source texts,
// a region or codeset falls back to the language, a language with no catalogue stays English.
TEST_P(LanguageChoice, PicksTheCatalogueOfTheLanguage) {
  const ScopedLanguage language(GetParam().asked);
  EXPECT_EQ(platform::CurrentLanguage(), GetParam().chosen);
  if (*GetParam().chosen == '\0') {
    EXPECT_EQ(platform::Translate("Menu", "&File"), "&File");
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageChoice,
                         ::testing::Values(ChoiceCase{"", ""}, ChoiceCase{"C", ""}, ChoiceCase{"POSIX", ""},
                                           ChoiceCase{"en", ""}, ChoiceCase{"en_US.UTF-8", ""}, ChoiceCase{"en-GB", ""},
                                           ChoiceCase{"sv_SE.UTF-8", ""}, ChoiceCase{"de", "de"},
                                           ChoiceCase{"de_DE.UTF-8", "de"}, ChoiceCase{"de-AT", "de"},
                                           ChoiceCase{"fr_CA", "fr"}, ChoiceCase{"fr_FR.UTF-8@euro", "fr"},
                                           ChoiceCase{"es_MX", "es"}, ChoiceCase{"it_IT.UTF-8", "it"},
                                           ChoiceCase{"pt_BR.UTF-8", "pt_BR"}, ChoiceCase{"pt-BR", "pt_BR"},
                                           ChoiceCase{"nl_BE", "nl"}, ChoiceCase{"pl_PL.UTF-8", "pl"},
                                           ChoiceCase{"ru_RU.UTF-8", "ru"}, ChoiceCase{"ja_JP.UTF-8", "ja"}));

// Guards the list of languages against the catalogues in the repository: each one is built in.
TEST(Translations, EveryCatalogueIsBuiltIn) {
  QStringList sources = QDir(QStringLiteral(GLOWTRACE_TRANSLATIONS_DIR))
                            .entryList({QStringLiteral("glowtrace_*.ts")}, QDir::Files, QDir::Name);
  std::vector<std::string> codes;
  for (const QString& file : sources) codes.push_back(file.mid(10).chopped(3).toStdString());
  EXPECT_EQ(platform::TranslatedLanguages(), codes);
  EXPECT_EQ(codes, (std::vector<std::string>{"de", "es", "fr", "it", "ja", "nl", "pl", "pt_BR", "ru"}));
}

// Guards the English source texts: until a language is chosen every lookup gives back exactly
// the text it was given, the menu and the table texts included.
TEST(Translations, EnglishUntilALanguageIsChosen) {
  ASSERT_EQ(platform::CurrentLanguage(), "");
  for (const platform::MenuDesc& menu : MainMenu()) {
    EXPECT_EQ(platform::Translate("Menu", menu.title), menu.title);
    for (const platform::MenuItemDesc& item : menu.items) EXPECT_EQ(platform::Translate("Menu", item.text), item.text);
  }
  EXPECT_EQ(platform::Translate("NameEntry", kNameEntryPrompt), "Enter your name for your new highscore");
}

class Catalogue : public ::testing::TestWithParam<std::string> {};

// How often `text` holds `part`.
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Guards each catalogue's completeness: every text of the program has a finished, non-empty
// translation (which may equal the English, as a name or "Expert" may), the built-in catalogue
// gives exactly that text for its English source, and the translation keeps what the program
// fills in or reads: its placeholders, a mnemonic where the English has one, its lines and its key
// text after a tab.
TEST_P(Catalogue, TranslatesEveryText) {
  const std::vector<Message> messages = ReadCatalogueSource(CataloguePath(GetParam()));
  ASSERT_GT(messages.size(), 40u);
  const ScopedLanguage language(GetParam());
  ASSERT_EQ(platform::CurrentLanguage(), GetParam());
  for (const Message& m : messages) {
    SCOPED_TRACE(m.context + ": " + m.source);
    EXPECT_TRUE(m.finished) << "unfinished";
    EXPECT_FALSE(m.translation.empty());
    EXPECT_EQ(platform::Translate(m.context.c_str(), m.source.c_str()), m.translation);
    for (const char* part : {"%1", "%2", "%3", "%s", "\t", "\n"}) {
      EXPECT_EQ(Occurrences(m.translation, part), Occurrences(m.source, part)) << part;
    }
    if (m.context == "Menu") {
      EXPECT_EQ(Occurrences(m.translation, "&"), Occurrences(m.source, "&"));
    }
  }
}

// Guards what the language must not touch: a name entered under a translation is stored in the
// same file, in the same Windows-1252 bytes, as under English.
TEST_P(Catalogue, LeavesTheScoreFileAsInEnglish) {
  auto recordJuergen = [](const std::string& language) {
    const ScopedLanguage chosen(language);
    GameRig rig;
    rig.Start();
    std::string prompt;
    rig.host.onDialog = [&prompt](platform::Dialog& dialog) {
      auto& entry = dynamic_cast<CNameEntryDlg&>(dialog);
      prompt = entry.m_header;
      entry.m_name = "J\xC3\xBCrgen";  // UTF-8, as the edit box hands it over
      return platform::kIdOk;
    };
    CGlowtraceView::ReviewState state;
    state.level = kLevelBeginner;
    state.gameState = Answering;
    state.score = 7;
    rig.view.ApplyReviewState(state);
    rig.view.RecordHighScore();
    return std::make_pair(prompt, ReadFileBytes(rig.dir.File("GLOWTRACE.DAT")));
  };
  const auto [englishPrompt, englishBytes] = recordJuergen("");
  const auto [prompt, bytes] = recordJuergen(GetParam());
  EXPECT_NE(prompt, englishPrompt) << "the dialog was not asked in the language";
  ASSERT_EQ(bytes.size(), 720u);
  EXPECT_EQ(bytes, englishBytes);
  EXPECT_EQ(bytes[1], 0xFC) << "the u-umlaut is one Windows-1252 byte";
}

INSTANTIATE_TEST_SUITE_P(Languages, Catalogue, ::testing::ValuesIn(CatalogueCodes()), LanguageName());

}  // namespace
