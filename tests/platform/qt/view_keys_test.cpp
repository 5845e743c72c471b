// Keys on a real widget, offscreen: Qt's key codes as the view's keys, and what reaches the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <vector>

#include "platform/qt/qt_keys.h"
#include "platform/qt/view_widget.h"
#include "platform/view.h"

namespace {

using platform::Key;
using platform::KeyStroke;

// Guards the translation: main-row digits, keypad digits with Num Lock on and their second labels
// with it off, the repeat and modifier flags; letters, and arrows off the keypad, are no digit.
TEST(QtKeys, DigitsOfTheMainRowAndTheKeypadWithOrWithoutNumLock) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    Key expected;
  };
  const Case cases[] = {
      {Qt::Key_1, Qt::NoModifier, Key::Main1},           {Qt::Key_8, Qt::NoModifier, Key::Main8},
      {Qt::Key_0, Qt::NoModifier, Key::Main0},           {Qt::Key_8, Qt::KeypadModifier, Key::Pad8},
      {Qt::Key_1, Qt::KeypadModifier, Key::Pad1},        {Qt::Key_Up, Qt::KeypadModifier, Key::Pad8},
      {Qt::Key_PageUp, Qt::KeypadModifier, Key::Pad9},   {Qt::Key_Right, Qt::KeypadModifier, Key::Pad6},
      {Qt::Key_PageDown, Qt::KeypadModifier, Key::Pad3}, {Qt::Key_Down, Qt::KeypadModifier, Key::Pad2},
      {Qt::Key_End, Qt::KeypadModifier, Key::Pad1},      {Qt::Key_Left, Qt::KeypadModifier, Key::Pad4},
      {Qt::Key_Home, Qt::KeypadModifier, Key::Pad7},     {Qt::Key_Clear, Qt::KeypadModifier, Key::Pad5},
      {Qt::Key_Insert, Qt::KeypadModifier, Key::Pad0},   {Qt::Key_Up, Qt::NoModifier, Key::Other},
      {Qt::Key_A, Qt::NoModifier, Key::Other},           {Qt::Key_Return, Qt::NoModifier, Key::Other},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
    EXPECT_EQ(platform::ToKeyStroke(event).key, c.expected) << c.qtKey;
  }

  const QKeyEvent repeated(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QString(), true);
  EXPECT_TRUE(platform::ToKeyStroke(repeated).autoRepeat);
  EXPECT_FALSE(platform::ToKeyStroke(QKeyEvent(QEvent::KeyPress, Qt::Key_3, Qt::ShiftModifier)).commandModifier);
  for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
    const KeyStroke stroke = platform::ToKeyStroke(QKeyEvent(QEvent::KeyPress, Qt::Key_3, modifier));
    EXPECT_EQ(stroke.key, Key::Main3);
    EXPECT_TRUE(stroke.commandModifier);
  }
}

class KeyLog : public platform::View {
 public:
  bool OnKeyDown(const KeyStroke& stroke) override {
    downs.push_back(stroke.key);
    return stroke.key != Key::Other;
  }
  bool OnKeyUp(const KeyStroke& stroke) override {
    ups.push_back(stroke.key);
    return stroke.key != Key::Other;
  }
  void OnKillFocus() override { ++focusLost; }
  void OnLButtonUp(unsigned, platform::Point) override { ++releasesInside; }
  void OnLButtonUpOutside() override { ++releasesOutside; }
  std::vector<Key> downs, ups;
  int focusLost = 0;
  int releasesInside = 0;
  int releasesOutside = 0;
};

// Guards the widget's part: keys reach the view, the keys it takes stay with the view while the
// others go on to the window around it, a lost focus is told, and a left button released outside
// the view is told apart from one released inside.
TEST(ViewKeys, WidgetHandsKeysFocusAndOutsideReleasesToTheView) {
  KeyLog view;
  QWidget outer;
  platform::ViewWidget widget(&view, QSize(60, 40), &outer);
  view.Attach(&widget, nullptr);

  QKeyEvent digit(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier);
  QApplication::sendEvent(&widget, &digit);
  EXPECT_TRUE(digit.isAccepted());
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
  QApplication::sendEvent(&widget, &letter);
  EXPECT_FALSE(letter.isAccepted()) << "a key the view does not take goes on to the window";
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Up, Qt::KeypadModifier);
  QApplication::sendEvent(&widget, &up);
  EXPECT_EQ(view.downs, (std::vector<Key>{Key::Main4, Key::Other}));
  EXPECT_EQ(view.ups, (std::vector<Key>{Key::Pad8}));

  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&widget, &out);
  EXPECT_EQ(view.focusLost, 1);

  const auto release = [&](QPointF at) {
    QMouseEvent event(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  };
  release({10, 10});
  release({100, 10});
  EXPECT_EQ(view.releasesInside, 1);
  EXPECT_EQ(view.releasesOutside, 1);
}

}  // namespace
