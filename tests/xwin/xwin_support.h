// Helpers for real-window tests: start the game in a scratch directory, find and inspect its window.
#pragma once

#include <sys/types.h>
#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace xwin {

// Runs a shell command; its standard output, and its exit status in `status`.
std::string Capture(const std::string& command, int* status = nullptr);

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The real glowtrace program, started in its own working directory.
class GameProcess {
 public:
  // `launcher`, when given, is a command the game is started through (such as prlimit and its
  // options), which must end by running the game in its own place; `environment`: variables set
  // for the program on top of the test's own.
  explicit GameProcess(const std::filesystem::path& workingDir, std::vector<std::string> args = {},
                       std::vector<std::string> launcher = {},
                       std::vector<std::pair<std::string, std::string>> environment = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The X window id of the main window, once it is mapped; 0 if it does not appear in time.
  unsigned long WaitForWindow(int timeoutMs = 10000);
  // Waits for the process to exit; its exit code, or nullopt if it is still running after the timeout.
  std::optional<int> WaitExit(int timeoutMs = 10000);

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

std::string WindowName(unsigned long window);
Geometry WindowGeometry(unsigned long window);
// A screenshot of the window's contents.
QImage Grab(unsigned long window);
// Runs `xdotool ARGS`; true on success.
bool Xdotool(const std::string& args);
// Binds each keysym the keyboard lacks (by its X name, "Greek_OMEGA") to a keycode it leaves empty,
// for as long as the X server runs. xdotool then types it with a plain key; otherwise it binds a
// spare key for each such character and takes the binding back at once, and a loaded client that
// reads the key after that sees no character. False when the display or a free keycode is missing.
bool BindKeysyms(const std::vector<std::string>& names);
// Gives `window` the keyboard focus, through the window manager when one runs; a window shown with
// no window manager is not active until something does.
void Focus(unsigned long window);

// Polls `done` every 20 ms for up to `timeoutMs`, widened on slow builds (see the .cpp).
bool WaitFor(const std::function<bool()>& done, int timeoutMs);

}  // namespace xwin

namespace xwin {
// Asks the window to close, as a window manager's close box does (WM_DELETE_WINDOW).
bool RequestClose(unsigned long window);
}  // namespace xwin

namespace xwin {
// Colours (0xRRGGBB) of the given points of the screen, read in one round trip.
std::vector<unsigned> ScreenPixels(const std::vector<std::pair<int, int>>& points);
// The screen area of the window together with the frame a window manager put around it (title
// bar and borders); with no window manager, the window's own area.
Geometry FrameGeometry(unsigned long window);
// The visible top-level windows of a process (its client windows, under a window manager).
std::vector<unsigned long> ProcessWindows(pid_t pid);
// The process's visible top-level window captioned `name`; 0 when there is none.
unsigned long WindowNamed(pid_t pid, const std::string& name);
}  // namespace xwin

struct _XDisplay;

namespace xwin {
// Listens on a connection of its own, from construction on, for what clients tell the whole
// screen: startup-notification messages (_NET_STARTUP_INFO, sent to the root window) and bells
// rung through the keyboard extension.
class RootWatch {
 public:
  RootWatch();
  ~RootWatch();
  RootWatch(const RootWatch&) = delete;
  RootWatch& operator=(const RootWatch&) = delete;

  bool Open() const { return display_ != nullptr; }
  // Reads what has arrived so far.
  void Poll();
  // The startup-notification messages so far, each whole ("remove: ID=...").
  const std::vector<std::string>& StartupMessages() const { return messages_; }
  int Bells() const { return bells_; }

 private:
  ::_XDisplay* display_ = nullptr;
  unsigned long begin_ = 0, more_ = 0;  // the two message atoms
  int xkbEvent_ = -1;
  std::string partial_;
  std::vector<std::string> messages_;
  int bells_ = 0;
};
}  // namespace xwin

namespace xwin {
// An Xvfb server of the test's own, which it can take away as a logout does; while this lives,
// DISPLAY names it, for the game started meanwhile and for every helper above.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool Started() const { return !display_.empty(); }
  // Ends the server at once (SIGKILL), as when it dies; its clients' connections break.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::optional<std::string> previous_;
};
}  // namespace xwin

namespace xwin {
// The name of the pointer's cursor now, as the X server shows it (XFixes), such as "left_ptr" or
// "watch" for the cursor theme's arrow and wait cursors; empty if the cursor has no name.
std::string PointerCursorName();
// The running window manager's name as it gives it (_NET_WM_NAME of its check window), such as
// "Openbox"; empty with none.
std::string WindowManagerName();
}  // namespace xwin
