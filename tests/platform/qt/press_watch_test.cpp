// The call made at the player's presses: at each press and at nothing else, and without taking the
// press from the window it was meant for.
#include "platform/qt/press_watch.h"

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

// What the watches were called for. The application keeps its event filters to the end, so they
// are installed once, for every test here, and count into these.
int g_presses = 0;
int g_moves = 0;

class Watches : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::CallOnEachPress([] { ++g_presses; });
    platform::CallOnEachPointerMove([] { ++g_moves; });
  }
  void SetUp() override { g_presses = g_moves = 0; }
};

// Guards the moments the sound output is got ready: the sound module starts loading at the
// player's first press of any kind, a key (a shortcut's comes as ShortcutOverride first) or a
// button, and a stream closed while idle is opened again at a later one; never at the pointer
// merely passing over the window or at the window being shown, which would spend the module's
// memory at start.
TEST_F(Watches, PressCalledAtEachPressOfAnyKindAndAtNothingElse) {
  const QEvent::Type presses[] = {QEvent::KeyPress, QEvent::ShortcutOverride, QEvent::MouseButtonPress,
                                  QEvent::MouseButtonDblClick};
  const QEvent::Type others[] = {QEvent::MouseMove,          QEvent::Enter,   QEvent::KeyRelease,
                                 QEvent::MouseButtonRelease, QEvent::FocusIn, QEvent::Show};
  for (QEvent::Type press : presses) {
    SCOPED_TRACE(press);
    PressedWidget widget;
    g_presses = 0;
    for (QEvent::Type other : others) QCoreApplication::sendEvent(&widget, Make(other).get());
    EXPECT_EQ(g_presses, 0) << "called at something other than a press";
    // A key press is seen twice, as the shortcut check's ShortcutOverride and as itself.
    QCoreApplication::sendEvent(&widget, Make(press).get());
    const int at_first = g_presses;
    EXPECT_GE(at_first, 1) << "the first press was not seen";
    QCoreApplication::sendEvent(&widget, Make(press).get());
    EXPECT_GT(g_presses, at_first) << "a later press was not seen";
    if (press != QEvent::ShortcutOverride) {
      EXPECT_EQ(widget.presses, 2) << "the press did not reach the widget";
    }
  }
}

// Guards the stream opened again before a press after an idle spell: the pointer's moves over the
// window, and its entering it, are seen (a window gets them whether or not its widgets track the
// mouse); presses, releases and keys are not, so a press is not prepared for twice over.
TEST_F(Watches, PointerMoveCalledAtEachMoveAndEnterAndAtNoPress) {
  PressedWidget widget;
  const QEvent::Type others[] = {QEvent::KeyPress,           QEvent::ShortcutOverride, QEvent::MouseButtonPress,
                                 QEvent::MouseButtonRelease, QEvent::KeyRelease,       QEvent::Show};
  for (QEvent::Type other : others) QCoreApplication::sendEvent(&widget, Make(other).get());
  EXPECT_EQ(g_moves, 0) << "called at something other than a move";
  for (QEvent::Type move : {QEvent::MouseMove, QEvent::Enter}) {
    SCOPED_TRACE(move);
    const int before = g_moves;
    QCoreApplication::sendEvent(&widget, Make(move).get());
    EXPECT_GT(g_moves, before) << "the move was not seen";
  }
}

}  // namespace
