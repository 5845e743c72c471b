// Start-up and shutdown of the one document, frame and view, around Qt's message loop.
#include "platform/qt/application.h"

#include <unistd.h>
#include <QApplication>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/document.h"
#include "platform/modal.h"
#include "platform/qt/display_watch.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/qt_geometry.h"
#include "platform/qt/scale_settings.h"
#include "platform/qt/termination.h"
#include "platform/qt/translation.h"
#include "platform/qt/view_widget.h"
#include "platform/translate.h"
#include "platform/view.h"

namespace platform {

namespace {
Application* g_current = nullptr;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// What the user has set that decides which window system Qt tries; empty when nothing is set.
std::string DisplaySettings() {
  std::string settings;
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!IsSet(name)) continue;
    if (!settings.empty()) settings += ", ";
    settings += name;
    settings += '=';
    settings += std::getenv(name);
  }
  return settings;
}

// The name the program's own lines on standard error begin with.
std::string ProgramName(const char* argv0) {
  const std::string path = argv0 ? argv0 : "";
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.empty() ? "glowtrace" : name;
}

// Qt meets a window system that does not answer with a fatal error that suggests reinstalling and
// then aborts, core file and all. While Qt connects, its messages are held back: when it fails,
// the program says in one line what is missing and exits with 1; when it connects, the held
// messages go on to the handler they were meant for.
class DisplayConnection {
 public:
  explicit DisplayConnection(std::string program) : program_(std::move(program)) {
    std::lock_guard lock(mutex_);
    active_ = this;
    previous_ = qInstallMessageHandler(&Hold);
  }
  ~DisplayConnection() {
    std::vector<Held> held;
    QtMessageHandler previous = nullptr;
    {
      std::lock_guard lock(mutex_);
      qInstallMessageHandler(previous_);
      previous = previous_;
      held = std::move(held_);
      active_ = nullptr;
    }
    for (const Held& message : held) {
      const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                       message.category.c_str());
      previous(message.type, context, message.text);
    }
  }
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

 private:
  struct Held {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
  };

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(mutex_);
    if (!active_) return;
    if (type == QtFatalMsg) active_->GiveUp();
    active_->held_.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                              context.category ? context.category : "", context.line, text});
  }

  [[noreturn]] void GiveUp() const {
    std::string line = program_ + ": " + Translate("Startup", "cannot connect to a display");
    const std::string settings = DisplaySettings();
    if (!settings.empty()) line += " (" + settings + ")";
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
      line += ": " + Translate("Startup", "set DISPLAY or WAYLAND_DISPLAY");
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Qt is half built and nothing of ours has started: there is nothing to save or undo.
    _exit(1);
  }

  static inline std::mutex mutex_;
  static inline DisplayConnection* active_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  std::string program_;
  std::vector<Held> held_;
};

}  // namespace

Application::Application() { g_current = this; }

Application::~Application() {
  if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::OnFileNew() {
  if (!template_.createDocument || !template_.createFrame || !template_.createView) return false;
  document_ = template_.createDocument();
  if (!document_ || !document_->OnNewDocument()) return false;
  frame_ = template_.createFrame();
  if (!frame_) return false;
  view_ = template_.createView();
  if (!view_) return false;
  frame_->CreateClient(view_.get(), document_.get(), ToQSize(template_.clientSize));
  SetModalUi(frame_.get());
  view_->OnInitialUpdate();
  return true;
}

bool Application::ProcessShellCommand() { return OnFileNew(); }

int Application::Run(int argc, char** argv) {
  // A write past a file-size limit then fails like any other write, and is reported as one.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  // While this is the only thread: Qt's own threads read the environment too.
  DropUndrawableScales(program);
  auto connection = std::make_unique<DisplayConnection>(program);
  QApplication qt(argc, argv);
  connection.reset();
  WatchDisplayConnection();
  InstallTranslations();
  qt.setQuitOnLastWindowClosed(true);
  const TerminationWatch termination([this] {
    if (frame_) frame_->close();
  });
  if (!StartApplication()) return 1;
  // Told to end while starting: the window was not yet shown when its close came.
  if (IsClosing()) {
    CloseDocument();
    return 0;
  }
  const int code = qt.exec();
  CloseDocument();
  return code;
}

void Application::CloseDocument() {
  // The window goes first, so no event reaches the view while it is destroyed; the view then waits
  // for its tone workers while the sound output still exists.
  if (frame_ && GetModalUi() == frame_.get()) SetModalUi(nullptr);
  frame_.reset();
  const bool hadView = view_ != nullptr;
  view_.reset();
  if (hadView) OnViewDestroyed();
  document_.reset();
}

}  // namespace platform
