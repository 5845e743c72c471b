// Termination signals through a self-pipe that a socket notifier watches in Qt's event loop.
#include "platform/qt/termination.h"

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cerrno>
#include <csignal>

#include "platform/modal.h"

namespace platform {
namespace {

constexpr std::array<int, 3> kTerminationSignals = {SIGTERM, SIGINT, SIGHUP};
// Boxes can stand over dialogs; more open at once than this means one refuses to end.
constexpr int kMostModalsOpen = 16;

int g_pipeWrite = -1;

// All a handler may safely do: one byte into the pipe.
void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_pipeWrite, &byte, 1);
  errno = saved;
}

// Ends each open box and dialog, topmost first, as OK would; one that will not end so (its data
// is refused) is cancelled.
void EndModalWindows() {
  for (int i = 0; i < kMostModalsOpen; ++i) {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    modal->accept();
    if (modal->isVisible()) modal->reject();
    if (modal->isVisible()) return;
  }
}

}  // namespace

struct TerminationWatch::Notifier {
  std::array<int, 2> pipe{-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
  std::array<struct sigaction, kTerminationSignals.size()> previous{};
};

TerminationWatch::TerminationWatch(std::function<void()> close) : notifier_(std::make_unique<Notifier>()) {
  if (pipe2(notifier_->pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_pipeWrite = notifier_->pipe[1];
  const int readEnd = notifier_->pipe[0];
  notifier_->notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
  QObject::connect(notifier_->notifier.get(), &QSocketNotifier::activated, [readEnd, close = std::move(close)] {
    char drained[64];
    while (read(readEnd, drained, sizeof drained) > 0) {
    }
    if (IsClosing()) return;
    SetClosing(true);
    EndModalWindows();
    // After the modal loops have unwound, so what they were for (a new high score) is done first.
    QTimer::singleShot(0, qApp, close);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
    sigaction(kTerminationSignals[i], &action, &notifier_->previous[i]);
  }
}

TerminationWatch::~TerminationWatch() {
  if (!notifier_->notifier) return;
  for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
    sigaction(kTerminationSignals[i], &notifier_->previous[i], nullptr);
  }
  notifier_->notifier.reset();
  g_pipeWrite = -1;
  for (const int fd : notifier_->pipe) close(fd);
}

}  // namespace platform
