// Process control and X queries through the standard X tools (xdotool, xwininfo, import).
#include "xwin_support.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
        const std::string ids = Capture("xdotool search --onlyvisible --pid " + std::to_string(pid_) + " --name Glowtrace 2>/dev/null");
        std::istringstream in(ids);
        in >> window;
        return window != 0;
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
  const std::string path = std::filesystem::temp_directory_path() / ("glowtrace-grab-" + std::to_string(getpid()) + ".png");
  Capture("import -window " + std::to_string(window) + " " + path + " 2>/dev/null");
  QImage image(QString::fromStdString(path));
  std::filesystem::remove(path);
  return image.convertToFormat(QImage::Format_RGB32);
}

bool Xdotool(const std::string& args) {
  int status = -1;
  Capture("xdotool " + args + " 2>/dev/null", &status);
  return status == 0;
}

}  // namespace xwin

#include <X11/Xlib.h>

namespace xwin {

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

std::vector<unsigned long> ProcessWindows(pid_t pid) {
  std::vector<unsigned long> windows;
  std::istringstream in(Capture("xdotool search --onlyvisible --pid " + std::to_string(pid) + " '' 2>/dev/null"));
  unsigned long id = 0;
  while (in >> id) windows.push_back(id);
  return windows;
}

}  // namespace xwin

namespace xwin {

void Focus(unsigned long window) { Xdotool("windowfocus --sync " + std::to_string(window)); }

unsigned long WindowNamed(pid_t pid, const std::string& name) {
  for (unsigned long w : ProcessWindows(pid)) {
    if (WindowName(w) == name) return w;
  }
  return 0;
}

}  // namespace xwin
