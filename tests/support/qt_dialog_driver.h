// Drives real Qt dialogs in the offscreen tests: opens them, finds them while exec() runs, types.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/dialog.h"
#include "platform/qt/dialog_qt.h"
#include "platform/qt/frame_window.h"

namespace dialog_driver {

// A key press and release as the window system delivers them: a key the target does not take
// travels up to its dialog, as Enter and Esc do from an edit box.
inline void Key(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// One key per character of `text`.
inline void Type(QWidget* target, const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    const int key = c < 0x80 ? static_cast<int>(QChar::toUpper(c)) : static_cast<int>(Qt::Key_unknown);
    Key(target, key, QString::fromUcs4(&c, 1));
  }
}

// The open dialog's control with template id `controlId`.
template <typename Widget>
Widget* Control(QWidget* dialog, int controlId) {
  return dialog ? dialog->findChild<Widget*>(QStringLiteral("control-%1").arg(controlId)) : nullptr;
}

// Runs `dialog` as the real Qt dialog over `owner` and calls `drive` with its window once it is
// open. A driver that leaves it open fails the test, and the dialog is then cancelled so the
// test goes on.
inline int RunAndDrive(platform::Dialog& dialog, QWidget* owner, const std::function<void(QWidget*)>& drive) {
  QTimer::singleShot(0, [drive] {
    QWidget* open = QApplication::activeModalWidget();
    EXPECT_NE(open, nullptr) << "no modal dialog is open";
    if (!open) return;
    drive(open);
    if (open->isVisible()) {
      ADD_FAILURE() << "the driver left the dialog open";
      Key(open, Qt::Key_Escape);
    }
  });
  return platform::RunDialog(dialog, owner);
}

}  // namespace dialog_driver
