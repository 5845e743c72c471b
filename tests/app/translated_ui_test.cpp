// The menus and dialogs in every language: menu mnemonics unique within each menu, the menu bar on
// one line, the key texts naming the same keys, and every dialog text inside its control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <map>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/glowtrace_app.h"
#include "app/main_menu.h"
#include "board/artwork.h"
#include "platform/commands.h"
#include "platform/qt/menu_bar.h"
#include "scores/name_entry_dlg.h"
#include "support/catalogues.h"
#include "support/qt_dialog_driver.h"
#include "support/scoped_language.h"

namespace {

class TranslatedUi : public ::testing::TestWithParam<std::string> {
 protected:
  TranslatedUi() : language(GetParam()) {}
  ScopedLanguage language;
};

// The mnemonic letter of a menu text, lower case; 0 when it has none. "&&" is a plain ampersand.
QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return QChar();
}

// Every mnemonic among `texts`, each once; fails naming the texts that share one.
void ExpectUniqueMnemonics(const std::vector<QString>& texts, const std::string& where) {
  std::map<QChar, QString> seen;
  for (const QString& text : texts) {
    const QChar m = Mnemonic(text);
    if (m.isNull()) continue;
    const auto [it, added] = seen.emplace(m, text);
    EXPECT_TRUE(added) << where << ": '" << text.toStdString() << "' and '" << it->second.toStdString()
                       << "' share the mnemonic " << QString(m).toStdString();
  }
}

// Guards keyboard use in each language: the items that have a mnemonic in English have one in the
// translation too, and no two items of one menu (or two titles of the bar) share a letter.
TEST_P(TranslatedUi, MenuMnemonicsAreUniqueWithinEachMenu) {
  const platform::CommandRouter router([] { return platform::CommandRouter::Chain{}; });
  QMainWindow window;
  const platform::MenuBar bar(&window, router, MainMenu(), MainAccelerators());
  std::vector<QString> titles;
  for (std::size_t m = 0; m < bar.Menus().size(); ++m) {
    const platform::MenuDesc& desc = MainMenu()[m];
    QMenu* menu = bar.Menus()[m];
    titles.push_back(menu->title());
    EXPECT_EQ(Mnemonic(menu->title()).isNull(), Mnemonic(QString::fromUtf8(desc.title)).isNull()) << desc.title;
    std::vector<QString> items;
    std::size_t d = 0;
    for (QAction* action : menu->actions()) {
      while (d < desc.items.size() && desc.items[d].command == 0) ++d;
      if (action->isSeparator()) continue;
      ASSERT_LT(d, desc.items.size());
      const QString english = QString::fromUtf8(desc.items[d++].text);
      items.push_back(action->text());
      EXPECT_EQ(Mnemonic(action->text()).isNull(), Mnemonic(english).isNull()) << english.toStdString();
    }
    ExpectUniqueMnemonics(items, menu->title().toStdString());
  }
  ExpectUniqueMnemonics(titles, "the menu bar");
}

// Guards the menu bar against the fixed window: all four titles stay on one line across the
// client's width, and a key text shown beside an item names the key that the item's command has.
TEST_P(TranslatedUi, MenuBarFitsTheWindowAndNamesTheSameKeys) {
  const platform::CommandRouter router([] { return platform::CommandRouter::Chain{}; });
  QMainWindow window;
  const platform::MenuBar bar(&window, router, MainMenu(), MainAccelerators());
  EXPECT_LE(window.menuBar()->sizeHint().width(), kClientWidth);
  QAction* newGame = bar.ItemFor(ID_FILE_NEW);
  ASSERT_NE(newGame, nullptr);
  const QString keys = newGame->text().section(QLatin1Char('\t'), 1);
  EXPECT_EQ(QKeySequence::fromString(keys, QKeySequence::NativeText), QKeySequence(QStringLiteral("Ctrl+N")))
      << keys.toStdString();
}

// Whether every line of `text` fits `width` pixels in `font`, on as many lines as `height` holds.
::testing::AssertionResult Fits(const QWidget* control, const QString& text, int padding) {
  const QFontMetrics metrics(control->font());
  const int lines = std::max(1, control->contentsRect().height() / metrics.lineSpacing());
  const QStringList parts = text.split(QLatin1Char('\n'));
  if (parts.size() > lines) return ::testing::AssertionFailure() << "too many lines";
  for (const QString& line : parts) {
    const int width = metrics.horizontalAdvance(line) + 2 * padding;
    if (width > control->contentsRect().width()) {
      return ::testing::AssertionFailure()
             << "'" << line.toStdString() << "' needs " << width << " pixels, " << control->objectName().toStdString()
             << " has " << control->contentsRect().width();
    }
  }
  return ::testing::AssertionSuccess();
}

// Every text of the open dialog in its control: labels on their lines, buttons with room around.
void ExpectTextsFit(QWidget* dialog) {
  int checked = 0;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    EXPECT_TRUE(Fits(label, label->text(), 0));
    ++checked;
  }
  for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
    QString shown = button->text();
    EXPECT_TRUE(Fits(button, shown.remove(QLatin1Char('&')), 4));
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

// Guards the About box's four lines, its caption's language and its OK button.
TEST_P(TranslatedUi, AboutBoxTextsFitTheirControls) {
  CAboutDlg about;
  dialog_driver::RunAndDrive(about, nullptr, [](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), platform::Translate("About", "About Glowtrace"));
    ExpectTextsFit(dialog);
    dialog_driver::Key(dialog, Qt::Key_Escape);
  });
}

// Guards the name entry's prompt and OK button; the prompt comes translated from the table code.
TEST_P(TranslatedUi, NameEntryTextsFitTheirControls) {
  CNameEntryDlg entry(platform::Translate("NameEntry", kNameEntryPrompt));
  dialog_driver::RunAndDrive(entry, nullptr, [](QWidget* dialog) {
    auto* prompt = dialog_driver::Control<QLabel>(dialog, IDC_NAME_HEADER);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text().toStdString(), platform::Translate("NameEntry", kNameEntryPrompt));
    ExpectTextsFit(dialog);
    dialog_driver::Key(dialog, Qt::Key_Escape);
  });
}

// Guards Qt's own texts: the message boxes' standard button speaks the same language as ours.
TEST_P(TranslatedUi, StandardButtonsFollowTheLanguage) {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Ok);
  const QString ok = box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&'));
  if (GetParam() == "es") {
    EXPECT_EQ(ok, QStringLiteral("Aceptar"));
  } else {
    EXPECT_EQ(ok, QStringLiteral("OK"));
  }
}

// Every language that has a catalogue, so that a new one is measured too.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedUi, ::testing::ValuesIn(EnglishAndCatalogueCodes()), LanguageName());

}  // namespace
