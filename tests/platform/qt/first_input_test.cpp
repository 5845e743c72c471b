// The call made at the session's first press: once, at a press and at nothing else, and without
// taking the press from the window it was meant for.
#include "platform/qt/first_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace {

// Counts the presses that reach it.
class PressedWidget : public QWidget {
 public:
  int presses = 0;

 protected:
  void keyPressEvent(QKeyEvent*) override { ++presses; }
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++presses; }
};

std::unique_ptr<QEvent> Make(QEvent::Type type) {
  const QPointF at(10, 10);
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return std::make_unique<QKeyEvent>(type, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      return std::make_unique<QMouseEvent>(type, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    case QEvent::MouseMove:
      return std::make_unique<QMouseEvent>(type, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    default: return std::make_unique<QEvent>(type);
  }
}

// Guards the moment the sound module starts loading: at the player's first press of any kind, a
// key (a shortcut's comes as ShortcutOverride first) or a button, and never at the pointer merely
// passing over the window or at the window being shown, which would spend its memory at start.
TEST(FirstInput, CalledOnceAtTheFirstPressOfAnyKind) {
  const QEvent::Type presses[] = {QEvent::KeyPress, QEvent::ShortcutOverride, QEvent::MouseButtonPress,
                                  QEvent::MouseButtonDblClick};
  const QEvent::Type others[] = {QEvent::MouseMove,          QEvent::Enter,   QEvent::KeyRelease,
                                 QEvent::MouseButtonRelease, QEvent::FocusIn, QEvent::Show};
  for (QEvent::Type press : presses) {
    SCOPED_TRACE(press);
    PressedWidget widget;
    int calls = 0;
    platform::CallOnFirstInput([&] { ++calls; });
    for (QEvent::Type other : others) QCoreApplication::sendEvent(&widget, Make(other).get());
    EXPECT_EQ(calls, 0) << "called before any press";
    QCoreApplication::sendEvent(&widget, Make(press).get());
    EXPECT_EQ(calls, 1);
    QCoreApplication::sendEvent(&widget, Make(press).get());
    QCoreApplication::sendEvent(&widget, Make(QEvent::KeyPress).get());
    EXPECT_EQ(calls, 1) << "called again";
    if (press != QEvent::ShortcutOverride) {
      EXPECT_EQ(widget.presses, 3) << "the press did not reach the widget";
    }
  }
}

}  // namespace
