// Process control and X queries through the standard X tools (xdotool, xwininfo, import).
#include "xwin_support.h"

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <thread>

namespace xwin {

std::string Capture(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return out;
  }
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  const int rc = pclose(pipe);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

namespace {
// The bounds the tests give are what an idle machine needs with room to spare; a sanitizer build on
// a loaded machine (CI may have two cores running the whole suite at once) starts and paints several
// times slower. A bound only ends a wait that has already failed, so widening it costs nothing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kBoundScale = 6;
#else
constexpr int kBoundScale = 3;
#endif
}  // namespace

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs) * kBoundScale;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

GameProcess::GameProcess(const std::filesystem::path& workingDir, std::vector<std::string> args,
                         std::vector<std::string> launcher,
                         std::vector<std::pair<std::string, std::string>> environment) {
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(workingDir.c_str()) != 0) _exit(127);
    // The game meets every signal as a freshly started program would, whatever this test ignores.
    for (int sig : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP, SIGPIPE}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : launcher) argv.push_back(a.data());
    std::string binary = GLOWTRACE_BINARY;
    argv.push_back(binary.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

unsigned long GameProcess::WaitForWindow(int timeoutMs) {
  unsigned long window = 0;
  WaitFor(
      [&] {
        for (unsigned long w : ProcessWindows(pid_)) {
          if (WindowName(w).find("Glowtrace") != std::string::npos) {
            window = w;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return window;
}

std::optional<int> GameProcess::WaitExit(int timeoutMs) {
  std::optional<int> code;
  WaitFor(
      [&] {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          reaped_ = true;
          code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
          return true;
        }
        return false;
      },
      timeoutMs);
  return code;
}

std::string WindowName(unsigned long window) {
  std::string name = Capture("xdotool getwindowname " + std::to_string(window) + " 2>/dev/null");
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

Geometry WindowGeometry(unsigned long window) {
  Geometry g;
  std::istringstream in(Capture("xwininfo -id " + std::to_string(window) + " 2>/dev/null"));
  std::string line;
  while (std::getline(in, line)) {
    auto value = [&](const char* key, int& out) {
      const auto at = line.find(key);
      if (at != std::string::npos) out = std::stoi(line.substr(at + std::string(key).size()));
    };
    value("Absolute upper-left X:", g.x);
    value("Absolute upper-left Y:", g.y);
    value("Width:", g.width);
    value("Height:", g.height);
  }
  return g;
}

QImage Grab(unsigned long window) {
  const std::string path =
      std::filesystem::temp_directory_path() / ("glowtrace-grab-" + std::to_string(getpid()) + ".png");
  Capture("import -window " + std::to_string(window) + " " + path + " 2>/dev/null");
  QImage image(QString::fromStdString(path));
  std::filesystem::remove(path);
  return image.convertToFormat(QImage::Format_RGB32);
}

bool Xdotool(const std::string& args) {
  int status = -1;
  // xdotool reads the text it types in the locale's encoding: in a bare C locale it cannot type
  // the non-ASCII letters the name-entry tests send.
  Capture("LC_ALL=C.UTF-8 xdotool " + args + " 2>/dev/null", &status);
  return status == 0;
}

}  // namespace xwin

#include <X11/Xlib.h>

namespace xwin {

bool BindKeysyms(const std::vector<std::string>& names) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int first = 0, last = 0, per_code = 0;
  XDisplayKeycodes(display, &first, &last);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_code);
  bool bound = map != nullptr;
  int code = last;  // spare keycodes are taken from the top
  for (const std::string& name : names) {
    if (!bound) break;
    KeySym symbol = XStringToKeysym(name.c_str());
    if (symbol == NoSymbol) {
      bound = false;
      break;
    }
    if (XKeysymToKeycode(display, symbol) != 0) continue;
    auto empty = [&](int c) {
      for (int k = 0; k < per_code; ++k)
        if (map[(c - first) * per_code + k] != NoSymbol) return false;
      return true;
    };
    while (code >= first && !empty(code)) --code;
    if (code < first) {
      bound = false;
      break;
    }
    XChangeKeyboardMapping(display, code, 1, &symbol, 1);
    --code;
  }
  if (map) XFree(map);
  XSync(display, False);
  XCloseDisplay(display);
  return bound;
}

bool RequestClose(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return sent != 0;
}

}  // namespace xwin

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>

namespace xwin {

std::vector<unsigned> ScreenPixels(const std::vector<std::pair<int, int>>& points) {
  std::vector<unsigned> colours(points.size(), 0);
  if (points.empty()) return colours;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return colours;
  int left = points[0].first, right = left, top = points[0].second, bottom = top;
  for (const auto& [x, y] : points) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(right - left + 1),
                            static_cast<unsigned>(bottom - top + 1), AllPlanes, ZPixmap);
  if (image) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      colours[i] = static_cast<unsigned>(XGetPixel(image, points[i].first - left, points[i].second - top)) & 0xFFFFFFu;
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return colours;
}

namespace {

// The process that says it owns `window` (_NET_WM_PID), or 0 when the window does not say.
unsigned long WindowPid(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
  }
  return pid;
}

// Collects, depth first, the viewable windows under `window` that belong to `pid`. A window manager
// reparents each client window into a frame of its own, so the clients are not the root's children.
void CollectProcessWindows(Display* display, Window window, Atom pidAtom, pid_t pid, std::vector<unsigned long>& out) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (WindowPid(display, children[i], pidAtom) == static_cast<unsigned long>(pid)) {
      out.push_back(children[i]);
    } else {
      CollectProcessWindows(display, children[i], pidAtom, pid, out);
    }
  }
  if (children) XFree(children);
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

Geometry FrameGeometry(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  const auto previous = XSetErrorHandler(IgnoreXErrors);
  // The frame is the root's child that holds the window; with no window manager, the window itself.
  Window frame = window;
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, frame, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    frame = parent;
  }
  Geometry g;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, frame, &attributes)) {
    g = {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
         attributes.height + 2 * attributes.border_width};
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return g;
}

std::vector<unsigned long> ProcessWindows(pid_t pid) {
  std::vector<unsigned long> windows;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return windows;
  // A window may vanish while the tree is walked; that is no error here.
  const auto previous = XSetErrorHandler(IgnoreXErrors);
  CollectProcessWindows(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WM_PID", False), pid, windows);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return windows;
}

}  // namespace xwin

namespace xwin {

namespace {

// True when a window manager runs on the display (it names its check window on the root).
bool WindowManagerRuns() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool runs =
      XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                         0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data && count == 1;
  if (data) XFree(data);
  XCloseDisplay(display);
  return runs;
}

}  // namespace

void Focus(unsigned long window) {
  const std::string id = std::to_string(window);
  // A window manager decides which window is active and may take a focus set behind its back
  // away again; it is asked first, as a pager asks it.
  if (WindowManagerRuns()) Xdotool("windowactivate --sync " + id);
  Xdotool("windowfocus --sync " + id);
}

unsigned long WindowNamed(pid_t pid, const std::string& name) {
  for (unsigned long w : ProcessWindows(pid)) {
    if (WindowName(w) == name) return w;
  }
  return 0;
}

}  // namespace xwin

#include <X11/XKBlib.h>

namespace xwin {

RootWatch::RootWatch() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  begin_ = XInternAtom(display_, "_NET_STARTUP_INFO_BEGIN", False);
  more_ = XInternAtom(display_, "_NET_STARTUP_INFO", False);
  // Startup messages go to the root window with the property-change mask, so that only clients
  // that watch the root hear them.
  XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (XkbQueryExtension(display_, &opcode, &xkbEvent_, &error, &major, &minor)) {
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  } else {
    xkbEvent_ = -1;
  }
  XSync(display_, False);
}

RootWatch::~RootWatch() {
  if (display_) XCloseDisplay(display_);
}

void RootWatch::Poll() {
  if (!display_) return;
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (xkbEvent_ >= 0 && event.type == xkbEvent_) {
      if (reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify) ++bells_;
      continue;
    }
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    const Atom type = event.xclient.message_type;
    if (type != begin_ && type != more_) continue;
    if (type == begin_) partial_.clear();
    // A message comes in pieces of 20 bytes; a zero byte ends it.
    const char* bytes = event.xclient.data.b;
    const std::size_t length = std::find(bytes, bytes + 20, '\0') - bytes;
    partial_.append(bytes, length);
    if (length < 20) {
      messages_.push_back(partial_);
      partial_.clear();
    }
  }
}

}  // namespace xwin

#include <fcntl.h>
#include <poll.h>

#include <cstdlib>

namespace xwin {

PrivateXServer::PrivateXServer() {
  if (const char* display = std::getenv("DISPLAY")) previous_ = display;
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-auth",
           "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd readable{fds[0], POLLIN, 0};
  while (pid_ > 0 && poll(&readable, 1, 10000 * kBoundScale) == 1) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    Kill();
    return;
  }
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

void PrivateXServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  // A killed server leaves its lock and socket behind. Two servers starting at once can both take
  // a stale lock for their own and share the number, so the next server of any test here could
  // answer on the wrong display; the files go as a display manager would clear them.
  if (!display_.empty()) {
    const std::string number = display_.substr(1);
    unlink(("/tmp/.X" + number + "-lock").c_str());
    unlink(("/tmp/.X11-unix/X" + number).c_str());
  }
}

PrivateXServer::~PrivateXServer() {
  Kill();
  if (previous_) {
    setenv("DISPLAY", previous_->c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace xwin

#include <X11/extensions/Xfixes.h>

namespace xwin {

std::string PointerCursorName() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  std::string name;
  int event = 0, error = 0;
  if (XFixesQueryExtension(display, &event, &error)) {
    if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
      if (cursor->atom != None) {
        if (char* atom = XGetAtomName(display, cursor->atom)) {
          name = atom;
          XFree(atom);
        }
      }
      XFree(cursor);
    }
  }
  XCloseDisplay(display);
  return name;
}

std::string WindowManagerName() {
  const std::string check = Capture("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
  const auto hash = check.find('#');
  if (hash == std::string::npos) return {};
  const std::string window = check.substr(hash + 1, check.find_first_of("\n,", hash) - hash - 1);
  const std::string name = Capture("xprop -id" + window + " _NET_WM_NAME 2>/dev/null");
  const auto open = name.find('"');
  const auto close = name.rfind('"');
  return open == std::string::npos || close <= open ? std::string() : name.substr(open + 1, close - open - 1);
}

}  // namespace xwin
