// Press to lamp painted: real mouse presses, made by the X server through its XTEST extension, on
// the lamps of the game's own window while it waits for an answer; each is timed from the request
// to the end of the paint that first shows the pressed lamp lit. Two kinds of press are timed:
// those of a game played right (no lamp lit at the press; the release answers), and presses while
// another lamp is still lit, which the game has to put out first (the pointer left the window
// before the release, so that press gave no answer).
// Needs a display (scripts/bench.sh runs it under Xvfb). Usage: press_bench [--presses=N]
#include <dlfcn.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/glowtrace_app.h"
#include "game/glowtrace_view.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/view_widget.h"
#include "support/game_rig.h"
#include "support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Xlib and XTEST, loaded at run time: the benchmarks link no X libraries of their own, and Xlib's
// header would clash with Qt's.
struct XDisplay;
struct XTest {
  using Display = XDisplay;
  Display* (*openDisplay)(const char* name) = nullptr;
  int (*closeDisplay)(Display*) = nullptr;
  int (*flush)(Display*) = nullptr;
  int (*fakeButton)(Display*, unsigned int button, int press, unsigned long delay) = nullptr;
  int (*fakeMotion)(Display*, int screen, int x, int y, unsigned long delay) = nullptr;
  Display* display = nullptr;

  bool Load() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
    closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
    flush = reinterpret_cast<decltype(flush)>(dlsym(x11, "XFlush"));
    fakeButton = reinterpret_cast<decltype(fakeButton)>(dlsym(xtst, "XTestFakeButtonEvent"));
    fakeMotion = reinterpret_cast<decltype(fakeMotion)>(dlsym(xtst, "XTestFakeMotionEvent"));
    if (!openDisplay || !closeDisplay || !flush || !fakeButton || !fakeMotion) return false;
    display = openDisplay(nullptr);
    return display != nullptr;
  }
  void MoveTo(int x, int y) {
    fakeMotion(display, -1, x, y, 0);
    flush(display);
  }
  void Button(bool press) {
    fakeButton(display, 1, press ? 1 : 0, 0);
    flush(display);
  }
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[std::min(i, values.size() - 1)];
}

// Waits between the steps of a press, so the server and the game have handled one before the next.
constexpr int kSettleMs = 15;
// A press whose lamp is not painted by then counts as missed.
constexpr int kMissMs = 1000;

class PressBench : public CGlowtraceApp {
 public:
  enum Kind { kAnswering, kAnotherLampLit, kKinds };

  PressBench(XTest& x, int presses) : x_(x), presses_(presses) {}

  bool StartApplication() override {
    if (!CGlowtraceApp::StartApplication()) return false;
    view_ = static_cast<CGlowtraceView*>(ActiveView());
    widget_ = MainWindow()->GetViewWidget();
    widget_->SetPaintObserver([this] { OnPaint(); });
    QTimer::singleShot(1000, [this] {
      view_->OnLevelAdvanced();
      view_->OnNewGame();
      WaitForAnswering();
    });
    return true;
  }

  const std::vector<double>& Latencies(Kind kind) const { return latencies_[kind]; }
  int Missed(Kind kind) const { return missed_[kind]; }

 private:
  void WaitForAnswering() {
    if (view_->GetGameState() == Answering) {
      NextPress();
    } else {
      QTimer::singleShot(20, [this] { WaitForAnswering(); });
    }
  }

  void NextPress() {
    if (kind_ == kAnswering && static_cast<int>(latencies_[kAnswering].size()) + missed_[kAnswering] >= presses_) {
      kind_ = kAnotherLampLit;
    }
    if (static_cast<int>(latencies_[kAnotherLampLit].size()) + missed_[kAnotherLampLit] >= presses_) {
      OnAppExit();
      return;
    }
    if (kind_ == kAnswering) {
      target_ = view_->Sequence()[static_cast<std::size_t>(view_->Position())];
    } else {
      // Lamps in turn, never the one still lit from the press before. The first of these presses
      // finds no lamp lit yet and is not counted.
      uncounted_ = view_->LitLamp() == kNoLamp;
      do {
        target_ = static_cast<std::uint8_t>(target_ % kLampCount + 1);
      } while (target_ == view_->LitLamp());
    }
    const platform::Point p = LampPoint(target_);
    const QPoint at = widget_->mapToGlobal(QPoint(p.x, p.y));
    x_.MoveTo(at.x(), at.y());
    QTimer::singleShot(kSettleMs, [this] { Press(); });
  }

  void Press() {
    waiting_ = true;
    const int press = ++pressNumber_;
    pressedAt_ = Clock::now();
    x_.Button(true);
    QTimer::singleShot(kMissMs, [this, press] {
      if (waiting_ && press == pressNumber_) {
        waiting_ = false;
        ++missed_[kind_];
        Release();
      }
    });
  }

  void OnPaint() {
    if (!waiting_ || view_->LitLamp() != target_) return;
    if (kind_ == kAnswering || !uncounted_) {
      latencies_[kind_].push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressedAt_).count());
    }
    waiting_ = false;
    QTimer::singleShot(0, [this] { Release(); });
  }

  // An answer is released on its lamp; the other kind of press leaves the window first.
  void Release() {
    if (kind_ == kAnswering) {
      x_.Button(false);
      QTimer::singleShot(kSettleMs, [this] { WaitForAnswering(); });
      return;
    }
    const QPoint outside = widget_->window()->mapToGlobal(QPoint(widget_->window()->width() + 40, 0));
    x_.MoveTo(outside.x(), outside.y());
    QTimer::singleShot(kSettleMs, [this] {
      x_.Button(false);
      QTimer::singleShot(kSettleMs, [this] { NextPress(); });
    });
  }

  XTest& x_;
  int presses_;
  CGlowtraceView* view_ = nullptr;
  platform::ViewWidget* widget_ = nullptr;
  Kind kind_ = kAnswering;
  std::uint8_t target_ = 0;
  bool waiting_ = false;
  bool uncounted_ = false;
  int pressNumber_ = 0;
  Clock::time_point pressedAt_{};
  std::vector<double> latencies_[kKinds];
  int missed_[kKinds] = {};
};

}  // namespace

int main(int argc, char** argv) {
  int presses = 100;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--presses=", 0) == 0) presses = std::max(1, std::atoi(arg.c_str() + 10));
  }
  XTest x;
  if (!x.Load()) {
    std::printf("Press to lamp painted: no X display with the XTEST extension\n");
    return 1;
  }
  ScratchDir dir;  // the game keeps its score file in the working directory
  PressBench bench(x, presses);
  bench.Run(argc, argv);
  x.closeDisplay(x.display);

  std::printf("Press to lamp painted (XTEST button press to the end of the paint showing the lamp)\n");
  bool measured = false;
  for (const auto& [kind, what] : {std::pair{PressBench::kAnswering, "answering, no lamp lit before"},
                                   std::pair{PressBench::kAnotherLampLit, "another lamp still lit"}}) {
    const std::vector<double>& latencies = bench.Latencies(kind);
    std::printf("  %s: %zu presses, %d missed\n", what, latencies.size(), bench.Missed(kind));
    if (latencies.empty()) continue;
    measured = true;
    std::printf("    median %.3f ms   p99 %.3f ms   max %.3f ms   (goal: p99 under 2 ms)\n", Percentile(latencies, 0.5),
                Percentile(latencies, 0.99), Percentile(latencies, 1.0));
  }
  return measured ? 0 : 1;
}
