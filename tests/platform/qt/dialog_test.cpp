// The dialog layer: dialog units, data exchange, and the Qt dialogs built from templates.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/picture.h"
#include "support/fake_platform.h"
#include "support/qt_dialog_driver.h"

namespace {

using platform::ControlKind;
using platform::DialogBaseUnits;
using platform::Rect;

// --- dialog units -------------------------------------------------------------------------------

TEST(DialogUnits, BaseUnitsAverageTheAlphabetToTheNearestPixel) {
  struct Case {
    int alphabetWidth, height;
    DialogBaseUnits expected;
  };
  for (const Case& c : std::vector<Case>{
           {312, 13, {6, 13}},  // exactly 6 per character
           {286, 13, {6, 13}},  // 5.5 rounds up
           {285, 13, {5, 13}},  // 5.48 rounds down
           {337, 16, {6, 16}},  // 6.48
           {338, 16, {7, 16}},  // 6.5
       }) {
    const DialogBaseUnits units = platform::BaseUnitsFromFont(c.alphabetWidth, c.height);
    EXPECT_EQ(units.x, c.expected.x) << c.alphabetWidth;
    EXPECT_EQ(units.y, c.expected.y) << c.alphabetWidth;
  }
}

// Position and size round on their own, halves up: a control's right edge is not the rounded
// right edge in dialog units.
TEST(DialogUnits, PlaceAndSizeRoundSeparately) {
  struct Case {
    int x, y, w, h;
    DialogBaseUnits units;
    Rect expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, 0, 255, 57, {6, 13}, {0, 0, 383, 93}},
           {7, 20, 241, 14, {6, 13}, {11, 33, 11 + 362, 33 + 23}},
           {198, 39, 50, 14, {6, 13}, {297, 63, 297 + 75, 63 + 23}},
           {7, 7, 241, 8, {6, 13}, {11, 11, 11 + 362, 11 + 13}},
           {7, 20, 241, 14, {8, 16}, {14, 40, 14 + 482, 40 + 28}},
       }) {
    EXPECT_EQ(platform::DluToPixels(c.x, c.y, c.w, c.h, c.units), c.expected) << c.x << "," << c.y;
  }
}

// A picture's box grows its dialog's units just enough to hold the picture, up to the classic
// face's units and never beyond them, and never shrinks them.
TEST(DialogUnits, UnitsGrowUntilAPictureFitsItsBox) {
  struct Case {
    DialogBaseUnits units;
    int w, h, pixelW, pixelH;
    DialogBaseUnits expected;
  };
  for (const Case& c : std::vector<Case>{
           {{6, 13}, 97, 89, 146, 144, {6, 13}},  // the box made for these units already holds it
           {{6, 12}, 97, 89, 146, 144, {6, 13}},  // a face a pixel lower
           {{5, 11}, 97, 89, 146, 144, {6, 13}},  // narrower and lower
           {{7, 16}, 97, 89, 146, 144, {7, 16}},  // larger units stay
           {{6, 12}, 97, 89, 146, 134, {6, 12}},  // 134 rows fit 89 units of 12 (133.5, rounded up)
           {{6, 12}, 97, 89, 150, 144, {6, 13}},  // 150 columns would take 7: the classic 6 is the most
           {{5, 11}, 10, 10, 146, 144, {6, 13}},  // a box the picture overflows anyway
           {{8, 16}, 10, 10, 146, 144, {8, 16}},
           {{6, 12}, 0, 0, 146, 144, {6, 12}},  // an empty box asks for nothing
       }) {
    const DialogBaseUnits units =
        platform::UnitsHolding(c.units, c.w, c.h, c.pixelW, c.pixelH, platform::kClassicBaseUnits);
    EXPECT_EQ(units.x, c.expected.x) << c.units.x << "x" << c.units.y << " for " << c.pixelW << "x" << c.pixelH;
    EXPECT_EQ(units.y, c.expected.y) << c.units.x << "x" << c.units.y << " for " << c.pixelW << "x" << c.pixelH;
  }
}

TEST(DialogUnits, StaticTextMnemonics) {
  struct Case {
    const char* text;
    unsigned flags;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{
           {"&Name", 0, "Name"},
           {"Tom && Jerry", 0, "Tom & Jerry"},
           {"trailing &", 0, "trailing "},
           {"Tom & Jerry", platform::kControlNoPrefix, "Tom & Jerry"},
           {"&&&x", platform::kControlNoPrefix, "&&&x"},
       }) {
    EXPECT_EQ(platform::DisplayedStaticText(c.text, c.flags), c.shown) << c.text;
  }
}

// --- data exchange, with controls that only remember -----------------------------------------

struct RecordingControls : platform::DialogControls {
  std::map<int, std::string> texts;
  std::map<int, std::size_t> limits;
  std::map<int, std::function<bool(char32_t)>> filters;
  int focused = -1;
  std::optional<int> ended;

  std::string GetText(int id) const override { return texts.count(id) ? texts.at(id) : std::string(); }
  void SetText(int id, const std::string& text) override { texts[id] = text; }
  void SetMaxChars(int id, std::size_t count) override { limits[id] = count; }
  void SetCharacterFilter(int id, std::function<bool(char32_t)> accepts) override { filters[id] = std::move(accepts); }
  void SetFocus(int id) override { focused = id; }
  void EndDialog(int result) override { ended = result; }
};

constexpr int kNameBox = 10;
constexpr int kNoteBox = 11;

class TwoFieldDialog : public platform::Dialog {
 public:
  TwoFieldDialog() : Dialog(platform::DialogTemplate{}) {}
  std::string name = "initial";
  std::string note = "note";

 protected:
  void DoDataExchange(platform::DataExchange& dx) override {
    dx.Text(kNameBox, name);
    dx.MaxChars(kNameBox, 5);
    dx.Characters(kNameBox, [](char32_t c) { return c != U'x'; });
    dx.Text(kNoteBox, note);
  }
};

class DialogExchange : public ::testing::Test {
 protected:
  fake::Host host;  // the modal services: records the box a failed check shows
  RecordingControls controls;
  TwoFieldDialog dialog;
  void SetUp() override {
    dialog.Attach(&controls);
    ASSERT_TRUE(dialog.OnInitDialog());
  }
};

TEST_F(DialogExchange, OpeningFillsTheControlsAndSetsTheirLimits) {
  EXPECT_EQ(controls.texts[kNameBox], "initial");
  EXPECT_EQ(controls.texts[kNoteBox], "note");
  EXPECT_EQ(controls.limits[kNameBox], 5u);
  ASSERT_TRUE(controls.filters[kNameBox]);
  EXPECT_FALSE(controls.filters[kNameBox](U'x'));
  EXPECT_TRUE(controls.filters[kNameBox](U'y'));
  EXPECT_FALSE(controls.ended);
}

TEST_F(DialogExchange, OkTakesEveryControlAndEndsWithOk) {
  controls.texts[kNameBox] = "Zoë";  // three characters, four bytes
  controls.texts[kNoteBox] = "changed";
  dialog.OnOK();
  EXPECT_EQ(dialog.name, "Zoë");
  EXPECT_EQ(dialog.note, "changed");
  EXPECT_EQ(controls.ended, platform::kIdOk);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(DialogExchange, CancelTakesNothing) {
  controls.texts[kNameBox] = "typed";
  dialog.OnCancel();
  EXPECT_EQ(dialog.name, "initial");
  EXPECT_EQ(controls.ended, platform::kIdCancel);
}

// A check that fails on OK says so, puts the focus on the control and keeps the dialog open; the
// members before the failing check are already taken, the ones after it are not.
TEST_F(DialogExchange, TooLongTextKeepsTheDialogOpen) {
  controls.texts[kNameBox] = "sixsix";
  controls.texts[kNoteBox] = "changed";
  dialog.OnOK();
  EXPECT_FALSE(controls.ended);
  EXPECT_EQ(controls.focused, kNameBox);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Please enter no more than 5 characters.");
  EXPECT_EQ(dialog.note, "note");
}

TEST(DialogModal, GoesThroughTheModalServicesOrEndsCancelledWithoutThem) {
  TwoFieldDialog dialog;
  EXPECT_EQ(dialog.DoModal(), platform::kIdCancel) << "no main window";
  fake::Host host;
  host.onDialog = [](platform::Dialog&) { return platform::kIdOk; };
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(host.dialogsRun, 1);
}

// --- the Qt dialog ---------------------------------------------------------------------------

constexpr int kEdit = 101;
constexpr int kOther = 102;
constexpr int kCancelButton = platform::kIdCancel;
constexpr int kPicture = 103;
constexpr int kLine = 104;
constexpr int kPlainText = 105;
constexpr int kLiteralText = 106;
constexpr int kAboutPicture = 151;

platform::DialogTemplate SampleTemplate(bool caption) {
  platform::DialogTemplate t;
  t.id = 300;
  t.width = 200;
  t.height = 100;
  if (caption) t.caption = "Sample";
  t.systemMenu = caption;
  t.controls = {
      {ControlKind::SunkenPicture, kPicture, 4, 4, 10, 10, "", kAboutPicture, 0},
      {ControlKind::StaticLeft, kPlainText, 60, 4, 130, 8, "&Tom && Jerry", 0, 0},
      {ControlKind::StaticCentered, kLiteralText, 60, 14, 130, 8, "Tom & Jerry", 0, platform::kControlNoPrefix},
      {ControlKind::EtchedLine, kLine, 4, 50, 192, 1, "", 0, 0},
      {ControlKind::Edit, kEdit, 4, 60, 100, 14, "start", 0, platform::kControlTabStop},
      {ControlKind::Button, kOther, 4, 80, 50, 14, "&More", 0, platform::kControlTabStop},
      {ControlKind::Button, kCancelButton, 90, 80, 50, 14, "Cancel", 0, platform::kControlTabStop},
      {ControlKind::DefaultButton, platform::kIdOk, 146, 80, 50, 14, "OK", 0, platform::kControlTabStop},
  };
  return t;
}

class SampleDialog : public platform::Dialog {
 public:
  explicit SampleDialog(bool caption = true) : Dialog(SampleTemplate(caption)) {}
  std::string text = "from member";
  std::vector<int> commands;
  int cancels = 0;
  void OnCommand(int id) override { commands.push_back(id); }
  void OnCancel() override {
    ++cancels;
    Dialog::OnCancel();
  }

 protected:
  void DoDataExchange(platform::DataExchange& dx) override { dx.Text(kEdit, text); }
};

class DialogQt : public ::testing::Test {
 protected:
  QWidget owner;
  void SetUp() override {
    owner.setGeometry(150, 120, 800, 600);
    owner.show();
  }
};

// The dialog font stands in for the classic 8-point face at 96 dpi: an 11-pixel sans serif with
// the classic 6x13 base units, in which everything is placed.
TEST_F(DialogQt, ControlsSitWhereTheTemplateSaysInPixelsOfTheDialogFont) {
  SampleDialog dialog;
  dialog_driver::RunAndDrive(dialog, &owner, [](QWidget* open) {
    EXPECT_EQ(open->font().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(open->font()).family(), "DejaVu Sans Condensed");
    const QFontMetrics metrics(open->font());
    const DialogBaseUnits units = platform::BaseUnitsFromFont(
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), metrics.height());
    EXPECT_EQ(units.x, 6);
    EXPECT_EQ(units.y, 13);

    const Rect client = platform::DluToPixels(0, 0, 200, 100, units);
    EXPECT_EQ(open->size(), QSize(client.Width(), client.Height())) << "a title bar needs no frame of ours";
    for (const auto& [id, x, y, w, h] :
         std::vector<std::tuple<int, int, int, int, int>>{{kPlainText, 60, 4, 130, 8},
                                                          {kEdit, 4, 60, 100, 14},
                                                          {kOther, 4, 80, 50, 14},
                                                          {platform::kIdOk, 146, 80, 50, 14}}) {
      const QWidget* control = dialog_driver::Control<QWidget>(open, id);
      ASSERT_NE(control, nullptr) << id;
      const Rect r = platform::DluToPixels(x, y, w, h, units);
      EXPECT_EQ(control->mapTo(open, QPoint(0, 0)), QPoint(r.left, r.top)) << id;
      EXPECT_EQ(control->size(), QSize(r.Width(), r.Height())) << id;
    }
    // The picture takes its bitmap's size plus its one-pixel edge; the etched line is two pixels.
    const platform::Picture about = platform::LoadBitmapResource(kAboutPicture);
    ASSERT_FALSE(about.IsNull());
    EXPECT_EQ(dialog_driver::Control<QLabel>(open, kPicture)->size(), QSize(about.width + 2, about.height + 2));
    EXPECT_EQ(dialog_driver::Control<QWidget>(open, kLine)->height(), 2);
    dialog_driver::Key(open, Qt::Key_Escape);
  });
}

// A template sized for a short text, opened with a long one, as a translation may bring.
class LongTextDialog : public platform::Dialog {
 public:
  explicit LongTextDialog(std::string text, std::string button)
      : Dialog(Layout(std::move(button))), text_(std::move(text)) {}
  static platform::DialogTemplate Layout(std::string button) {
    platform::DialogTemplate t;
    t.width = 100;
    t.height = 40;
    t.caption = "Long";
    t.controls = {
        {ControlKind::StaticCentered, kPlainText, 7, 7, 86, 8, "Header", 0, 0},
        {ControlKind::DefaultButton, platform::kIdOk, 25, 20, 50, 14, std::move(button), 0, platform::kControlTabStop},
    };
    return t;
  }

 protected:
  void DoDataExchange(platform::DataExchange& dx) override { dx.Text(kPlainText, text_); }

 private:
  std::string text_;
};

// Guards the room a longer text gets: a line of text or a button caption wider than its control
// widens the control about its centre and the dialog by as much on each side, margins kept; text
// that fits leaves every place as the template says.
TEST_F(DialogQt, ControlsAndTheDialogGrowForTextsLongerThanTheirPlace) {
  const QSize templateSize(150, 65);  // 100 x 40 units at the 6 x 13 base units
  for (const bool longText : {false, true}) {
    SCOPED_TRACE(longText);
    LongTextDialog dialog(longText ? "A prompt far longer than the template ever made room for" : "Short",
                          longText ? "A button caption too long" : "OK");
    dialog_driver::RunAndDrive(dialog, &owner, [&](QWidget* open) {
      auto* label = dialog_driver::Control<QLabel>(open, kPlainText);
      auto* button = dialog_driver::Control<QPushButton>(open, platform::kIdOk);
      ASSERT_NE(label, nullptr);
      ASSERT_NE(button, nullptr);
      if (!longText) {
        EXPECT_EQ(open->size(), templateSize);
        EXPECT_EQ(label->geometry(), QRect(11, 11, 129, 13));
        EXPECT_EQ(button->geometry(), QRect(38, 33, 75, 23));
      } else {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
        EXPECT_GT(open->width(), templateSize.width());
        EXPECT_EQ(open->height(), templateSize.height());
        const QRect widest = label->geometry().united(button->geometry());
        EXPECT_GE(widest.left(), 11) << "the left margin is kept";
        // Within the rounding of the template's own margins and of halving the growth.
        EXPECT_LE(std::abs(widest.left() - (open->width() - 1 - widest.right())), 2) << "the layout stays centred";
      }
      dialog_driver::Key(open, Qt::Key_Escape);
    });
  }
}

TEST_F(DialogQt, StaticTextShowsMnemonicsOrAmpersandsAsTheFlagsSay) {
  SampleDialog dialog;
  dialog_driver::RunAndDrive(dialog, &owner, [](QWidget* open) {
    EXPECT_EQ(dialog_driver::Control<QLabel>(open, kPlainText)->text(), "Tom & Jerry");
    EXPECT_EQ(dialog_driver::Control<QLabel>(open, kLiteralText)->text(), "Tom & Jerry");
    EXPECT_TRUE(dialog_driver::Control<QLabel>(open, kLiteralText)->alignment() & Qt::AlignHCenter);
    dialog_driver::Key(open, Qt::Key_Escape);
  });
}

TEST_F(DialogQt, TitleBarOnlyWithACaptionAndCloseBoxOnlyWithASystemMenu) {
  for (const bool caption : {true, false}) {
    SCOPED_TRACE(caption);
    SampleDialog dialog(caption);
    dialog_driver::RunAndDrive(dialog, &owner, [caption](QWidget* open) {
      const Qt::WindowFlags flags = open->windowFlags();
      EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), !caption);
      EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), caption);
      EXPECT_EQ(open->windowTitle(), caption ? "Sample" : "");
      dialog_driver::Key(open, Qt::Key_Escape);
    });
  }
}

// Guards what a screen reader reads of a dialog: its caption as its name, or its first line of text
// when it has none, and all its text, in order, as its description.
TEST_F(DialogQt, ReadByNameAndTextByAssistiveTechnology) {
  for (const bool caption : {true, false}) {
    SCOPED_TRACE(caption);
    SampleDialog dialog(caption);
    dialog_driver::RunAndDrive(dialog, &owner, [caption](QWidget* open) {
      EXPECT_EQ(open->accessibleName(), caption ? "Sample" : "Tom & Jerry");
      EXPECT_EQ(open->accessibleDescription(), "Tom & Jerry\nTom & Jerry");
      dialog_driver::Key(open, Qt::Key_Escape);
    });
  }
}

TEST_F(DialogQt, OpensCentredOverItsOwnerAndModal) {
  SampleDialog dialog;
  dialog_driver::RunAndDrive(dialog, &owner, [this](QWidget* open) {
    // The whole window, frame included; half a pixel at most, as a box of odd size cannot sit exactly central.
    const QPointF offset = open->frameGeometry().toRectF().center() - owner.frameGeometry().toRectF().center();
    EXPECT_LE(std::abs(offset.x()), 0.5);
    EXPECT_LE(std::abs(offset.y()), 0.5);
    EXPECT_EQ(open->windowModality(), Qt::ApplicationModal);
    dialog_driver::Key(open, Qt::Key_Escape);
  });
}

// The owner's timers keep ticking while the dialog is open: the modal loop is a full event loop.
TEST_F(DialogQt, OwnerTimersTickWhileOpen) {
  SampleDialog dialog;
  int ticks = 0;
  QTimer ticker(&owner);
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  dialog_driver::RunAndDrive(dialog, &owner, [&](QWidget* open) {
    ticker.start();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_GT(ticks, 0);
    dialog_driver::Key(open, Qt::Key_Escape);
  });
}

TEST_F(DialogQt, EnterInTheEditBoxPressesTheDefaultButtonAndTakesTheText) {
  SampleDialog dialog;
  const int result = dialog_driver::RunAndDrive(dialog, &owner, [](QWidget* open) {
    auto* edit = dialog_driver::Control<QLineEdit>(open, kEdit);
    EXPECT_EQ(edit->text(), "from member") << "opening loads the member";
    edit->clear();
    dialog_driver::Type(edit, "typed");
    dialog_driver::Key(edit, Qt::Key_Return);
  });
  EXPECT_EQ(result, platform::kIdOk);
  EXPECT_EQ(dialog.text, "typed");
  EXPECT_EQ(dialog.Controls(), nullptr) << "the controls are gone with the window";
}

TEST_F(DialogQt, EscapeCloseBoxAndCancelButtonCancelWithoutTakingTheText) {
  using Closer = std::function<void(QWidget*)>;
  for (const auto& [how, close] : std::vector<std::pair<const char*, Closer>>{
           {"Esc",
            [](QWidget* open) { dialog_driver::Key(dialog_driver::Control<QLineEdit>(open, kEdit), Qt::Key_Escape); }},
           {"close box", [](QWidget* open) { open->close(); }},
           {"Cancel", [](QWidget* open) { dialog_driver::Control<QPushButton>(open, kCancelButton)->click(); }},
       }) {
    SCOPED_TRACE(how);
    SampleDialog dialog;
    const int result = dialog_driver::RunAndDrive(dialog, &owner, [&close](QWidget* open) {
      dialog_driver::Type(dialog_driver::Control<QLineEdit>(open, kEdit), "xyz");
      close(open);
    });
    EXPECT_EQ(result, platform::kIdCancel);
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_EQ(dialog.text, "from member");
  }
}

TEST_F(DialogQt, OtherButtonsReachOnCommandAndLeaveTheDialogOpen) {
  SampleDialog dialog;
  dialog_driver::RunAndDrive(dialog, &owner, [&dialog](QWidget* open) {
    dialog_driver::Control<QPushButton>(open, kOther)->click();
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(dialog.commands, std::vector<int>{kOther});
    dialog_driver::Key(open, Qt::Key_Escape);
  });
}

// Focus starts on the first tab stop and Tab walks the template's order, skipping static text.
TEST_F(DialogQt, FocusStartsAtTheFirstTabStopAndFollowsTemplateOrder) {
  SampleDialog dialog;
  dialog_driver::RunAndDrive(dialog, &owner, [](QWidget* open) {
    EXPECT_EQ(open->focusWidget(), dialog_driver::Control<QWidget>(open, kEdit));
    std::vector<QWidget*> order;
    QWidget* w = dialog_driver::Control<QWidget>(open, kEdit);
    for (int i = 0; i < 4; ++i) {
      order.push_back(w);
      w = w->nextInFocusChain();
      while (w->focusPolicy() != Qt::StrongFocus) w = w->nextInFocusChain();
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{dialog_driver::Control<QWidget>(open, kEdit),
                                            dialog_driver::Control<QWidget>(open, kOther),
                                            dialog_driver::Control<QWidget>(open, kCancelButton),
                                            dialog_driver::Control<QWidget>(open, platform::kIdOk)}));
    EXPECT_EQ(w, order.front()) << "the order wraps round";
    dialog_driver::Key(open, Qt::Key_Escape);
  });
}

TEST_F(DialogQt, InitialFocusFlagOverridesTheFirstTabStop) {
  platform::DialogTemplate t = SampleTemplate(true);
  for (auto& c : t.controls) {
    if (c.id == platform::kIdOk) c.flags |= platform::kControlInitialFocus;
  }
  platform::Dialog dialog(t);
  dialog_driver::RunAndDrive(dialog, &owner, [](QWidget* open) {
    EXPECT_EQ(open->focusWidget(), dialog_driver::Control<QWidget>(open, platform::kIdOk));
    dialog_driver::Key(open, Qt::Key_Escape);
  });
}

}  // namespace
