// Showing and activating real windows on the offscreen platform, for tests that need key focus.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <cstdio>

namespace offscreen {

// The offscreen platform warns that it cannot pass a fixed window size on; nothing is lost by
// that there, so while one of these lives that one warning is dropped. Everything else still prints.
class QuietSizeHints {
 public:
  QuietSizeHints() { Previous() = qInstallMessageHandler(&Filter); }
  ~QuietSizeHints() { qInstallMessageHandler(Previous()); }
  QuietSizeHints(const QuietSizeHints&) = delete;
  QuietSizeHints& operator=(const QuietSizeHints&) = delete;

 private:
  static QtMessageHandler& Previous() {
    static QtMessageHandler previous = nullptr;
    return previous;
  }
  static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (QtMessageHandler previous = Previous()) {
      previous(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
  }
};

// Shows `window` and makes it the active window, as shortcuts need; false if it never became active.
inline bool ShowActive(QWidget* window) {
  const QuietSizeHints quiet;
  window->show();
  window->activateWindow();
  for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i) QApplication::processEvents();
  return QApplication::activeWindow() == window;
}

}  // namespace offscreen
