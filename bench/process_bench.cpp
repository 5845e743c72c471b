// The real program as a process on a display, beside a bare Qt Widgets main window with a menu bar
// and a view of the same size, started the same way and in turn: time from the start of the process
// to its first frame on the screen, peak memory once that frame is up, the CPU of the first ten
// seconds, and the CPU the attract chase uses over a while. Where a private PulseAudio server can
// be started, the game's sound goes to it, as on a desktop.
// The first frame counts as up when the X server's pixels at three points of the view show what the
// frame puts there (the board for the game, the fill colour for the bare window); CPU use is read
// from /proc/<pid>/stat.
// Start-up and memory are measured at 1x and again at QT_SCALE_FACTOR=2 and 3, on a screen big
// enough for the window at three times the pixels.
// Needs a display (scripts/bench.sh runs it under Xvfb).
// Usage: process_bench <glowtrace binary> [--runs=N] [--chase-seconds=S] [--doubled-art]
// --doubled-art: the binary is a build that shows its 1x board doubled on a 2x screen, for
// measuring one from before the finer art.
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/artwork.h"
#include "platform/picture.h"
#include "support/private_pulse.h"
#include "support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kBareFill = 0x4080C0;

// --- the bare window -------------------------------------------------------------------------

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QRgb(kBareFill)));
  }
};

int RunBareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"));
  file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
  window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
  auto* view = new BareWindow;
  view->setFixedSize(kClientWidth, kClientHeight);
  window.setCentralWidget(view);
  window.setWindowTitle(QStringLiteral("Bare"));
  window.show();
  return app.exec();
}

// --- Xlib, loaded at run time (its header would clash with Qt's) --------------------------------

struct XDisplay;
struct XImageData;
using XWindow = unsigned long;

struct X {
  XDisplay* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(XDisplay*) = nullptr;
  XWindow (*defaultRootWindow)(XDisplay*) = nullptr;
  int (*queryTree)(XDisplay*, XWindow, XWindow*, XWindow*, XWindow**, unsigned*) = nullptr;
  int (*free)(void*) = nullptr;
  unsigned long (*internAtom)(XDisplay*, const char*, int) = nullptr;
  int (*getWindowProperty)(XDisplay*, XWindow, unsigned long, long, long, int, unsigned long, unsigned long*, int*,
                           unsigned long*, unsigned long*, unsigned char**) = nullptr;
  int (*getGeometry)(XDisplay*, XWindow, XWindow*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) = nullptr;
  XImageData* (*getImage)(XDisplay*, XWindow, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  unsigned long (*getPixel)(XImageData*, int, int) = nullptr;
  int (*destroyImage)(XImageData*) = nullptr;
  void* (*setErrorHandler)(int (*)(XDisplay*, void*)) = nullptr;
  XDisplay* display = nullptr;
  unsigned long wmPid = 0;

  template <typename F>
  bool Bind(void* lib, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }
  bool Load() {
    void* lib = dlopen("libX11.so.6", RTLD_NOW);
    if (!lib) return false;
    const bool bound = Bind(lib, openDisplay, "XOpenDisplay") && Bind(lib, closeDisplay, "XCloseDisplay") &&
                       Bind(lib, defaultRootWindow, "XDefaultRootWindow") && Bind(lib, queryTree, "XQueryTree") &&
                       Bind(lib, free, "XFree") && Bind(lib, internAtom, "XInternAtom") &&
                       Bind(lib, getWindowProperty, "XGetWindowProperty") && Bind(lib, getGeometry, "XGetGeometry") &&
                       Bind(lib, getImage, "XGetImage") && Bind(lib, getPixel, "XGetPixel") &&
                       Bind(lib, destroyImage, "XDestroyImage") && Bind(lib, setErrorHandler, "XSetErrorHandler");
    if (!bound) return false;
    display = openDisplay(nullptr);
    if (!display) return false;
    // A window that goes away between two requests is no reason to end the measurement.
    setErrorHandler([](XDisplay*, void*) { return 0; });
    wmPid = internAtom(display, "_NET_WM_PID", 0);
    return true;
  }

  std::optional<long> WindowPid(XWindow window) {
    constexpr unsigned long kCardinal = 6;
    unsigned long type = 0, items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    if (getWindowProperty(display, window, wmPid, 0, 1, 0, kCardinal, &type, &format, &items, &after, &data) != 0 ||
        !data) {
      return std::nullopt;
    }
    std::optional<long> pid;
    if (items == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
    free(data);
    return pid;
  }

  // The top-level windows of process `pid`.
  std::vector<XWindow> WindowsOf(pid_t pid) {
    XWindow root = 0, parent = 0;
    XWindow* children = nullptr;
    unsigned count = 0;
    std::vector<XWindow> found;
    if (queryTree(display, defaultRootWindow(display), &root, &parent, &children, &count) == 0) return found;
    for (unsigned i = 0; i < count; ++i) {
      if (WindowPid(children[i]) == pid) found.push_back(children[i]);
    }
    if (children) free(children);
    return found;
  }

  std::optional<std::uint32_t> Pixel(XWindow window, int x, int y) {
    constexpr int kZPixmap = 2;
    XImageData* image = getImage(display, window, x, y, 1, 1, ~0ul, kZPixmap);
    if (!image) return std::nullopt;
    const auto rgb = static_cast<std::uint32_t>(getPixel(image, 0, 0) & 0xFFFFFFu);
    destroyImage(image);
    return rgb;
  }

  bool Size(XWindow window, unsigned& width, unsigned& height) {
    XWindow root = 0;
    int x = 0, y = 0;
    unsigned border = 0, depth = 0;
    return getGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
  }
};

// --- processes -----------------------------------------------------------------------------------

// What the first frame of a program shows at points of its view.
struct Signature {
  int edge;  // client pixels of frame between the window's left and bottom edges and the view
  std::array<std::pair<int, int>, 3> points;  // client pixels
  std::array<std::uint32_t, 3> colours;
  double scale = 1.0;  // device pixels per client pixel
};

struct Program {
  std::string name;
  std::vector<std::string> argv;
  Signature signature;
};

pid_t Spawn(const Program& program, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  for (const std::string& a : program.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;  // the extra settings first, so that they win over the inherited ones
  for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  return pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// Waits for the program's window to show its first frame; the time from `started`, or nothing.
std::optional<double> FirstFrame(X& x, pid_t pid, const Signature& s, Clock::time_point started) {
  const auto limit = started + std::chrono::seconds(30);
  while (Clock::now() < limit) {
    for (XWindow window : x.WindowsOf(pid)) {
      unsigned width = 0, height = 0;
      const int clientHeight = platform::DeviceEdge(kClientHeight, s.scale);
      if (!x.Size(window, width, height) || width < kClientWidth || height < kClientHeight) continue;
      bool shown = true;
      for (std::size_t i = 0; i < s.points.size() && shown; ++i) {
        const int edge = platform::DeviceEdge(s.edge, s.scale);
        const int px = edge + platform::DeviceEdge(s.points[i].first, s.scale);
        const int py =
            static_cast<int>(height) - edge - clientHeight + platform::DeviceEdge(s.points[i].second, s.scale);
        shown = x.Pixel(window, px, py) == s.colours[i];
      }
      if (shown) return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  return std::nullopt;
}

// A field of /proc/<pid>/status, in kB.
long StatusKb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// User plus system CPU time of a process so far, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {  // field 3 is the state
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--bare-window") return RunBareWindow(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: process_bench <glowtrace binary> [--runs=N] [--chase-seconds=S] [--doubled-art]\n");
    return 2;
  }
  int runs = 5;
  int chaseSeconds = 30;
  bool doubledArt = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--doubled-art") doubledArt = true;
    if (arg.rfind("--runs=", 0) == 0) runs = std::max(1, std::atoi(arg.c_str() + 7));
    if (arg.rfind("--chase-seconds=", 0) == 0) chaseSeconds = std::max(1, std::atoi(arg.c_str() + 16));
  }
  X x;
  if (!x.Load()) {
    std::printf("process_bench: no X display\n");
    return 1;
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  const std::string game = std::filesystem::absolute(argv[1]).string();
  ScratchDir dir;  // the game keeps its score file in the working directory

  // Board points clear of the lamps, the panel, the score bar and the logo, as each scale shows them.
  const platform::Picture board = platform::LoadBitmapResource(IDB_BOARD);
  const std::array<std::pair<int, int>, 3> boardPoints = {{{300, 300}, {40, 520}, {580, 520}}};
  auto gameAt = [&](double scale) {
    Signature s{2, boardPoints, {}, scale};
    const double artScale = doubledArt ? 1.0 : scale;
    const platform::Picture& shown = platform::Rendition(board, artScale, 0, 0);
    for (std::size_t i = 0; i < boardPoints.size(); ++i) {
      s.colours[i] = shown.At(platform::DeviceEdge(boardPoints[i].first, artScale),
                              platform::DeviceEdge(boardPoints[i].second, artScale)) &
                     0xFFFFFFu;
    }
    return s;
  };
  const Signature bare{0, boardPoints, {kBareFill, kBareFill, kBareFill}};
  Signature bare2x = bare;
  bare2x.scale = 2.0;
  const Program programs[] = {
      {"glowtrace", {game}, gameAt(1.0)},
      {"bare Qt Widgets window", {self, "--bare-window"}, bare},
  };
  const Program programs2x[] = {
      {"glowtrace at 2x", {game}, gameAt(2.0)},
      {"bare window at 2x", {self, "--bare-window"}, bare2x},
  };
  Signature bare3x = bare;
  bare3x.scale = 3.0;
  const Program programs3x[] = {
      {"glowtrace at 3x", {game}, gameAt(3.0)},
      {"bare window at 3x", {self, "--bare-window"}, bare3x},
  };

  PrivatePulse pulse;
  if (pulse.Running()) pulse.UseFromThisProcess();
  std::printf("Sound: %s\n",
              pulse.Running() ? "a private PulseAudio server (null sink)"
                              : ("as the environment gives it (no private PulseAudio: " + pulse.Why() + ")").c_str());
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  // The game and the bare window, started in turn; `env` on top of the environment.
  auto measurePair = [&](const Program(&pair)[2], const std::vector<std::string>& env) {
    constexpr std::size_t kPrograms = 2;
    std::array<std::vector<double>, kPrograms> frames, peaks, firstTen;
    for (int run = 0; run < runs; ++run) {
      for (std::size_t p = 0; p < kPrograms; ++p) {
        const Program& program = pair[p];
        const auto started = Clock::now();
        const pid_t pid = Spawn(program, env);
        if (pid < 0) continue;
        const std::optional<double> frame = FirstFrame(x, pid, program.signature, started);
        if (frame) {
          frames[p].push_back(*frame);
          std::this_thread::sleep_for(std::chrono::milliseconds(1500));
          peaks[p].push_back(static_cast<double>(StatusKb(pid, "VmHWM")) / 1024.0);
          if (run == 0) {  // once is enough: nothing but start-up and the idle program
            std::this_thread::sleep_until(started + std::chrono::seconds(10));
            firstTen[p].push_back(1000.0 * static_cast<double>(CpuTicks(pid)) / static_cast<double>(ticksPerSecond));
          }
        }
        Stop(pid);
      }
    }
    for (std::size_t p = 0; p < kPrograms; ++p) {
      if (frames[p].empty()) {
        std::printf("  %-24s no first frame seen\n", pair[p].name.c_str());
        continue;
      }
      std::printf(
          "  %-24s first frame: median %.1f ms (min %.1f, max %.1f)   peak memory (VmHWM): median %.1f MiB"
          "   CPU in the first 10 s: %.0f ms\n",
          pair[p].name.c_str(), Median(frames[p]), *std::min_element(frames[p].begin(), frames[p].end()),
          *std::max_element(frames[p].begin(), frames[p].end()), Median(peaks[p]),
          firstTen[p].empty() ? 0.0 : firstTen[p].front());
      // Every run's figure, in order, for the shape of the spread (a median can sit between groups).
      std::vector<double> sorted = frames[p];
      std::sort(sorted.begin(), sorted.end());
      std::printf("  %-24s every first frame (ms):", "");
      for (const double frame : sorted) std::printf(" %.1f", frame);
      std::printf("\n");
    }
    if (!frames[0].empty() && !frames[1].empty()) {
      std::printf("  ratio game / bare: first frame %.2f, peak memory %.2f (goal: within 1.3)\n",
                  Median(frames[0]) / Median(frames[1]), Median(peaks[0]) / Median(peaks[1]));
    }
  };
  std::printf("Start to first frame, peak memory and the CPU of the first ten seconds, %d runs each, in turn\n", runs);
  measurePair(programs, {});
  std::printf("The same at QT_SCALE_FACTOR=2\n");
  measurePair(programs2x, {"QT_SCALE_FACTOR=2"});
  unsigned screenWidth = 0, screenHeight = 0;
  if (x.Size(x.defaultRootWindow(x.display), screenWidth, screenHeight) && screenWidth >= 3u * (kClientWidth + 20) &&
      screenHeight >= 3u * (kClientHeight + 80)) {
    std::printf("The same at QT_SCALE_FACTOR=3\n");
    measurePair(programs3x, {"QT_SCALE_FACTOR=3"});
  } else {
    std::printf("At QT_SCALE_FACTOR=3: not measured, the screen (%ux%u) is too small for the window\n", screenWidth,
                screenHeight);
  }

  std::printf("CPU use while the attract chase runs for %d s\n", chaseSeconds);
  const std::pair<const char*, std::vector<std::string>> audio[] = {
      {pulse.Running() ? "private PulseAudio" : "sound as the environment gives it", {}},
      {"SDL dummy audio device", {"SDL_AUDIODRIVER=dummy"}},
  };
  for (const auto& [what, env] : audio) {
    const auto started = Clock::now();
    const pid_t pid = Spawn(programs[0], env);
    if (pid < 0 || !FirstFrame(x, pid, programs[0].signature, started)) {
      std::printf("  %-36s no first frame seen\n", what);
      if (pid > 0) Stop(pid);
      continue;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = CpuTicks(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(chaseSeconds));
    const long after = CpuTicks(pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    Stop(pid);
    const double percent = 100.0 * static_cast<double>(after - before) / static_cast<double>(ticksPerSecond) / seconds;
    std::printf("  %-36s %.2f %% of one core   (goal: under 1 %%)\n", what, percent);
  }
  x.closeDisplay(x.display);
  return 0;
}
