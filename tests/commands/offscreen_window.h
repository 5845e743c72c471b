// Showing and activating real windows on the offscreen platform, for tests that need key focus.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace offscreen {

inline QtMessageHandler& PreviousHandler() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

// The offscreen platform warns that it cannot pass a fixed window size on; nothing is lost by
// that there, so the one warning is dropped while a window is shown. Everything else still prints.
inline void DropSizeHintWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
  if (QtMessageHandler previous = PreviousHandler()) previous(type, context, message);
}

// Shows `window` and makes it the active window, as shortcuts need; false if it never became active.
inline bool ShowActive(QWidget* window) {
  PreviousHandler() = qInstallMessageHandler(DropSizeHintWarning);
  window->show();
  window->activateWindow();
  for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i) QApplication::processEvents();
  qInstallMessageHandler(PreviousHandler());
  return QApplication::activeWindow() == window;
}

}  // namespace offscreen
