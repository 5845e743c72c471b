// A broken display connection met in Qt's message handler, before Qt ends the process on it.
#include "platform/qt/display_watch.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/display_loss.h"
#include "platform/modal.h"

namespace platform {
namespace {

// How Qt's platform plugins begin the report they print just before they end the process (xcb in
// its event processing on the UI thread; Wayland on its event thread or the UI thread).
constexpr std::array<std::string_view, 3> kLossReports = {
    "The X11 connection broke",
    "The Wayland connection broke",
    "The Wayland connection experienced a fatal error",
};
// A thread of Qt's that reported the loss waits this long for the UI thread to keep what it must;
// a UI thread that never gets there is stuck for good, and the process ends without it.
constexpr std::chrono::seconds kLongestKeeping{10};

QtMessageHandler g_previous = nullptr;
std::atomic<bool> g_lost{false};
bool g_keeping = false;  // UI thread only

[[noreturn]] void KeepAndEnd() {
  g_keeping = true;
  SetClosing(true);
  KeepWhatDisplayLossWouldLose();
  std::fflush(nullptr);
  // Nothing is torn down: tone workers and the sound output may still run, and the window
  // system's objects cannot be let go of cleanly any more.
  _exit(1);
}

bool OnUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (g_previous) g_previous(type, context, text);
  if (!IsDisplayLossReport(text.toStdString())) return;
  const bool first = !g_lost.exchange(true);
  if (OnUiThread()) {
    // A second report from inside the keeping itself is left to Qt.
    if (!g_keeping) KeepAndEnd();
    return;
  }
  if (first)
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { KeepAndEnd(); }, Qt::QueuedConnection);
  // Returning would let Qt end the process from this thread before the UI thread gets there.
  std::this_thread::sleep_for(kLongestKeeping);
  _exit(1);
}

}  // namespace

bool IsDisplayLossReport(std::string_view message) {
  for (const std::string_view report : kLossReports) {
    if (message.substr(0, report.size()) == report) return true;
  }
  return false;
}

void WatchDisplayConnection() {
  QtMessageHandler previous = qInstallMessageHandler(&OnMessage);
  if (previous != &OnMessage) g_previous = previous;
}

}  // namespace platform
