// Cost of the repaint a new score makes against the floor of filling an image of the frame's size
// and copying it once, of composing the whole frame (a window's first paint), and of the paints that
// change only the lit lamp (the chase, a showing); at 1x and on screens of 1.5, 2 and 3 device
// pixels per client pixel, each against the floor at its device size. The target is painted as the
// Qt back end paints a window: an image of the screen's pixel ratio, painted where the view says.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board/artwork.h"
#include "game/glowtrace_view.h"
#include "platform/dc.h"
#include "platform/qt/drawing.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_geometry.h"
#include "scores/high_score_table.h"
#include "support/null_host.h"

namespace {

struct Spread {
  double medianUs = 0;
  double p99Us = 0;
  // The thread's own CPU time, which a loaded machine's preemptions leave out.
  double cpuMedianUs = 0;
  double cpuP99Us = 0;
};
// By scale in percent.
std::map<int, Spread> g_floor;
std::map<int, Spread> g_frame;
std::map<int, Spread> g_whole;
std::map<int, Spread> g_lampOnly;

double ScaleOf(const benchmark::State& state) { return static_cast<double>(state.range(0)) / 100.0; }

// Times each iteration on its own, so the median and the 99th percentile come from single frames.
double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

template <typename Body>
Spread Measure(benchmark::State& state, Body body) {
  std::vector<double> us;
  std::vector<double> cpu;
  us.reserve(100000);
  cpu.reserve(100000);
  for (auto _ : state) {
    const double cpuStart = ThreadCpuUs();
    const auto start = std::chrono::steady_clock::now();
    body();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    cpu.push_back(ThreadCpuUs() - cpuStart);
  }
  std::sort(us.begin(), us.end());
  std::sort(cpu.begin(), cpu.end());
  Spread s;
  if (!us.empty()) {
    s.medianUs = us[us.size() / 2];
    s.p99Us = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    s.cpuMedianUs = cpu[cpu.size() / 2];
    s.cpuP99Us = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
  }
  state.counters["median_us"] = s.medianUs;
  state.counters["p99_us"] = s.p99Us;
  state.counters["cpu_median_us"] = s.cpuMedianUs;
  state.counters["cpu_p99_us"] = s.cpuP99Us;
  return s;
}

void BM_FloorFillAndCopy(benchmark::State& state) {
  const double scale = ScaleOf(state);
  const int w = platform::DeviceEdge(kClientWidth, scale);
  const int h = platform::DeviceEdge(kClientHeight, scale);
  QImage target(w, h, QImage::Format_RGB32);
  target.fill(Qt::black);
  QPainter window(&target);
  window.setCompositionMode(QPainter::CompositionMode_Source);
  g_floor[static_cast<int>(state.range(0))] = Measure(state, [&] {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    window.drawImage(0, 0, image);
    benchmark::DoNotOptimize(target.constBits());
  });
}
BENCHMARK(BM_FloorFillAndCopy)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// A window's pixels as the Qt back end paints them: an image with the screen's pixel ratio, and a
// Dc with no image of its own to write into, painted where the view says its pixels changed.
struct WindowPixels {
  double scale;
  QImage image;
  explicit WindowPixels(double s)
      : scale(s),
        image(platform::DeviceEdge(kClientWidth, s), platform::DeviceEdge(kClientHeight, s), QImage::Format_RGB32) {
    image.setDevicePixelRatio(s);
    image.fill(Qt::black);
  }
  void Paint(CGlowtraceView& view, const QRegion& region) {
    QPainter painter(&image);
    painter.setClipRegion(region);
    platform::PainterDc::Impl impl{&painter, region.boundingRect(), scale};
    impl.areaIsWhole = region.rectCount() == 1;
    impl.parts = region;
    platform::PainterDc dc(&impl);
    view.OnEraseBkgnd(dc);
    view.OnDraw(dc);
  }
  void PaintWhole(CGlowtraceView& view) { Paint(view, QRegion(0, 0, kClientWidth, kClientHeight)); }
  void RepaintChanged(CGlowtraceView& view) {
    QRegion changed;
    for (const platform::Rect& part : view.ChangedArea({0, 0, kClientWidth, kClientHeight}).parts)
      if (!part.IsEmpty()) changed += platform::ToQRect(part);
    if (!changed.isEmpty()) Paint(view, changed);
  }
};

// A full table with names, as a player's frame has it, and a lit lamp so the overlay copy is timed too.
struct PlayersFrame {
  fake::NullHost host{{0, 0, kClientWidth, kClientHeight}};
  CGlowtraceView view;
  CGlowtraceView::ReviewState review;
  WindowPixels window;
  explicit PlayersFrame(double scale = 1.0) : window(scale) {
    view.Attach(&host, nullptr);
    for (std::size_t i = 0; i < kHighScoreCount; ++i) {
      HighScoreEntry& e = view.HighScores()[i];
      const std::string name = "Player " + std::to_string(i + 1);
      std::copy(name.begin(), name.end(), e.name.begin());
      e.score = static_cast<std::uint32_t>(1000 - 30 * i);
    }
    review.litLamp = 3;
    review.hoverButton = 1;
    review.score = 1234;
    review.longestStreak = 56;
    view.ApplyReviewState(review);
    window.PaintWhole(view);
  }
};

// The score changes with every paint, and the window is repainted where the view says: the score
// bar, composed again over the window's pixels.
void BM_PaintBoardFullFrame(benchmark::State& state) {
  PlayersFrame frame(ScaleOf(state));
  g_frame[static_cast<int>(state.range(0))] = Measure(state, [&] {
    frame.review.score ^= 1;
    frame.view.ApplyReviewState(frame.review);
    frame.window.RepaintChanged(frame.view);
  });
}
BENCHMARK(BM_PaintBoardFullFrame)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// The whole frame composed into the window, as its first paint or a repaint of all of it does.
void BM_PaintBoardWholeWindow(benchmark::State& state) {
  PlayersFrame frame(ScaleOf(state));
  g_whole[static_cast<int>(state.range(0))] = Measure(state, [&] { frame.window.PaintWhole(frame.view); });
}
BENCHMARK(BM_PaintBoardWholeWindow)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->MinTime(1.0)
    ->Unit(benchmark::kMicrosecond);

// Only the lit lamp moves on, as in the chase: the lamp put out and the next one lit.
void BM_PaintBoardLampOnly(benchmark::State& state) {
  PlayersFrame frame(ScaleOf(state));
  g_lampOnly[static_cast<int>(state.range(0))] = Measure(state, [&] {
    frame.review.litLamp = static_cast<std::uint8_t>(frame.review.litLamp % kLampCount + 1);
    frame.view.ApplyReviewState(frame.review);
    frame.window.RepaintChanged(frame.view);
  });
}
BENCHMARK(BM_PaintBoardLampOnly)->Arg(100)->Arg(200)->Arg(300)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::filesystem::path runtime =
      std::filesystem::temp_directory_path() / ("glowtrace-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  int result = 0;
  {
    QGuiApplication app(argc, argv);
    platform::UseQtDrawing();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      result = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      for (const auto& [percent, frame] : g_frame) {
        const Spread& floor = g_floor[percent];
        if (floor.medianUs <= 0 || frame.medianUs <= 0) continue;
        std::printf("new score repainted / floor at %.2fx: median %.1f / %.1f us = %.2fx, p99 %.1f / %.1f us = %.2fx\n",
                    percent / 100.0, frame.medianUs, floor.medianUs, frame.medianUs / floor.medianUs, frame.p99Us,
                    floor.p99Us, frame.p99Us / floor.p99Us);
        std::printf("  in the thread's CPU time: median %.1f / %.1f us = %.2fx, p99 %.1f / %.1f us = %.2fx\n",
                    frame.cpuMedianUs, floor.cpuMedianUs, frame.cpuMedianUs / floor.cpuMedianUs, frame.cpuP99Us,
                    floor.cpuP99Us, frame.cpuP99Us / floor.cpuP99Us);
      }
      for (const auto& [percent, whole] : g_whole) {
        std::printf("whole frame at %.2fx: median %.1f us, p99 %.1f us (thread CPU: median %.1f us, p99 %.1f us)\n",
                    percent / 100.0, whole.medianUs, whole.p99Us, whole.cpuMedianUs, whole.cpuP99Us);
      }
      for (const auto& [percent, lamp] : g_lampOnly) {
        std::printf("lamp-only paint at %.2fx: median %.1f us, p99 %.1f us\n", percent / 100.0, lamp.medianUs,
                    lamp.p99Us);
      }
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(runtime, ignored);
  return result;
}
