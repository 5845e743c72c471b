// The name-entry dialog as the player meets it: its layout, the edit box's limits, OK and Esc.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialog_template.h"
#include "platform/modal.h"
#include "scores/name_entry_dlg.h"
#include "support/qt_dialog_driver.h"

namespace {

using dialog_driver::Control;
using dialog_driver::Key;
using dialog_driver::Type;

class NameEntryDialog : public ::testing::Test {
 protected:
  QWidget owner;
  CNameEntryDlg dialog{kNameEntryPrompt};
  void SetUp() override {
    owner.setGeometry(100, 80, 794, 600);
    owner.show();
  }
  QLineEdit* Edit(QWidget* open) { return Control<QLineEdit>(open, IDC_NAME_EDIT); }
  int Run(const std::function<void(QWidget*)>& drive) { return dialog_driver::RunAndDrive(dialog, &owner, drive); }
};

// What the player sees: a box of 255x57 dialog units inside its frame, no title bar, the prompt
// centred at the top, an empty edit box holding the focus, OK at the bottom right and default.
TEST_F(NameEntryDialog, OpensWithPromptEmptyFocusedEditAndDefaultOk) {
  Run([this](QWidget* open) {
    EXPECT_TRUE(open->windowFlags() & Qt::FramelessWindowHint);
    const QFontMetrics metrics(open->font());
    const platform::DialogBaseUnits units = platform::BaseUnitsFromFont(
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), metrics.height());
    const platform::Rect client = platform::DluToPixels(0, 0, 255, 57, units);
    constexpr int kFrame = 3;
    EXPECT_EQ(open->size(), QSize(client.Width() + 2 * kFrame, client.Height() + 2 * kFrame));

    auto* prompt = Control<QLabel>(open, IDC_NAME_HEADER);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "Enter your name for your new highscore");
    EXPECT_TRUE(prompt->alignment() & Qt::AlignHCenter);
    const platform::Rect promptPlace = platform::DluToPixels(7, 7, 241, 8, units);
    EXPECT_EQ(prompt->mapTo(open, QPoint(0, 0)), QPoint(kFrame + promptPlace.left, kFrame + promptPlace.top));

    QLineEdit* edit = Edit(open);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(open->focusWidget(), edit);
    const platform::Rect editPlace = platform::DluToPixels(7, 20, 241, 14, units);
    EXPECT_EQ(edit->geometry(), QRect(editPlace.left, editPlace.top, editPlace.Width(), editPlace.Height()));
    // Assistive technology reads the prompt with the field: its name, and a label relation to it.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), "Enter your name for your new highscore");
    const auto labels = field->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), prompt);

    auto* ok = Control<QPushButton>(open, platform::kIdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    const platform::Rect okPlace = platform::DluToPixels(198, 39, 50, 14, units);
    EXPECT_EQ(ok->geometry(), QRect(okPlace.left, okPlace.top, okPlace.Width(), okPlace.Height()));
    Key(edit, Qt::Key_Escape);
  });
}

TEST_F(NameEntryDialog, TabGoesFromTheEditBoxToOkAndBack) {
  Run([this](QWidget* open) {
    QLineEdit* edit = Edit(open);
    auto* ok = Control<QPushButton>(open, platform::kIdOk);
    QWidget* next = edit->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, ok);
    next = ok->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, edit);
    Key(edit, Qt::Key_Escape);
  });
}

// OK and Enter take the text exactly as typed, spaces and all; Esc takes nothing.
TEST_F(NameEntryDialog, HowItEndsDecidesTheName) {
  struct Case {
    const char* how;
    QString typed;
    std::function<void(QWidget*, QLineEdit*)> close;
    int result;
    std::string name;
  };
  const auto enter = [](QWidget*, QLineEdit* edit) { Key(edit, Qt::Key_Return); };
  const auto click = [](QWidget* open, QLineEdit*) { Control<QPushButton>(open, platform::kIdOk)->click(); };
  const auto esc = [](QWidget*, QLineEdit* edit) { Key(edit, Qt::Key_Escape); };
  for (const Case& c : std::vector<Case>{
           {"Enter", " Ann  Lee ", enter, platform::kIdOk, " Ann  Lee "},
           {"OK", "Zoë €5", click, platform::kIdOk, "Zoë €5"},
           {"OK empty", "", click, platform::kIdOk, ""},
           {"Esc after typing", "Bob", esc, platform::kIdCancel, ""},
       }) {
    SCOPED_TRACE(c.how);
    CNameEntryDlg entry(kNameEntryPrompt);
    const int result = dialog_driver::RunAndDrive(entry, &owner, [&c](QWidget* open) {
      QLineEdit* edit = Control<QLineEdit>(open, IDC_NAME_EDIT);
      Type(edit, c.typed);
      c.close(open, edit);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(entry.m_name, c.name);
  }
}

TEST_F(NameEntryDialog, SeventeenthCharacterIsRefusedTypedOrPasted) {
  Run([this](QWidget* open) {
    QLineEdit* edit = Edit(open);
    Type(edit, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(edit->text(), "ABCDEFGHIJKLMNOP");
    edit->clear();
    edit->insert("0123456789abcdefXYZ");  // what a paste does
    EXPECT_EQ(edit->text(), "0123456789abcdef");
    Key(edit, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.m_name, "0123456789abcdef");
}

// The score file keeps Windows-1252 bytes; a character without one never gets into the box,
// while the page's own non-ASCII characters do.
TEST_F(NameEntryDialog, CharactersWindows1252CannotHoldAreRefused) {
  Run([this](QWidget* open) {
    QLineEdit* edit = Edit(open);
    Type(edit, QString::fromUtf8("AΩ€😀é"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("A€é"));
    edit->insert(QString::fromUtf8("xЖy"));  // a paste with one bad character is refused whole
    EXPECT_EQ(edit->text(), QString::fromUtf8("A€é"));
    edit->insert(QString::fromUtf8("ŸŒ™"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("A€éŸŒ™"));
    Key(edit, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.m_name, "A€éŸŒ™");
}

TEST(NameEntryCharacters, OnlyPrintableWindows1252) {
  for (const char32_t c : {U'A', U' ', U'~', U'\u00A0', U'é', U'ÿ', U'€', U'Ÿ', U'™'})
    EXPECT_TRUE(IsNameCharacter(c)) << static_cast<unsigned>(c);
  for (const char32_t c : {U'\0', U'\t', U'\n', U'\u007F', U'\u0081', U'\u009D', U'Ω', U'Ж', U'\u2028', U'😀'}) {
    EXPECT_FALSE(IsNameCharacter(c)) << static_cast<unsigned>(c);
  }
}

}  // namespace
