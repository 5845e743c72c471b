// Lamp lit-time error of a real showing: the game's own window on a display shows sequences at the
// Advanced level while every paint is timed, and each lamp's lit span, from the paint that lights it
// to the paint that puts it out, is set against the m_interval it should last. Each sequence is
// answered straight away through the view, so the showings follow one another.
// Needs a display (scripts/bench.sh runs it under Xvfb). Usage: showing_bench [--rounds=N]
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/glowtrace_app.h"
#include "game/glowtrace_view.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/view_widget.h"
#include "support/game_rig.h"
#include "support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Paint {
  Clock::time_point time;
  std::uint8_t lit;
  GameState state;
  int interval;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[std::min(i, values.size() - 1)];
}

class ShowingBench : public CGlowtraceApp {
 public:
  explicit ShowingBench(int rounds) : rounds_(rounds) {}

  bool StartApplication() override {
    if (!CGlowtraceApp::StartApplication()) return false;
    view_ = static_cast<CGlowtraceView*>(ActiveView());
    MainWindow()->GetViewWidget()->SetPaintObserver([this] { OnPaint(); });
    // Give the window a moment to be mapped and settle before the first showing.
    QTimer::singleShot(1000, [this] {
      view_->OnLevelAdvanced();
      view_->OnNewGame();
    });
    return true;
  }

  const std::vector<Paint>& Paints() const { return paints_; }
  int Showings() const { return showings_; }

 private:
  void OnPaint() {
    const GameState state = view_->GetGameState();
    const std::uint8_t lit = view_->LitLamp();
    paints_.push_back({Clock::now(), lit, state, view_->Interval()});
    // The last lamp of a showing has gone out, and the wait for an answer begins in the same tick:
    // answer once the paint is over.
    const std::size_t length = view_->Sequence().size();
    if (state == Showing && lit == kNoLamp && length > 0 && view_->Position() == static_cast<int>(length) - 1) {
      QTimer::singleShot(20, [this] { AnswerOnce(); });
    }
  }

  void AnswerOnce() {
    const std::size_t length = view_->Sequence().size();
    if (view_->GetGameState() != Answering || length == answeredLength_) return;
    answeredLength_ = length;
    ++showings_;
    if (showings_ >= rounds_) {
      OnAppExit();
      return;
    }
    const std::vector<std::uint8_t> sequence = view_->Sequence();
    for (std::uint8_t lamp : sequence) {
      view_->OnMouseMove(0, LampPoint(lamp));
      view_->OnLButtonDown(0, LampPoint(lamp));
      view_->OnLButtonUp(0, LampPoint(lamp));
    }
  }

  int rounds_;
  int showings_ = 0;
  CGlowtraceView* view_ = nullptr;
  std::size_t answeredLength_ = 0;
  std::vector<Paint> paints_;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 9));
  }
  ScratchDir dir;  // the game keeps its score file in the working directory
  ShowingBench bench(rounds);
  bench.Run(argc, argv);

  // Each lamp lit during a showing, to the next paint that shows no lamp.
  const std::vector<Paint>& paints = bench.Paints();
  std::vector<double> errors;
  for (std::size_t i = 0; i < paints.size(); ++i) {
    if (paints[i].state != Showing || paints[i].lit == kNoLamp) continue;
    std::size_t j = i + 1;
    while (j < paints.size() && paints[j].lit == paints[i].lit) ++j;
    if (j == paints.size() || paints[j].lit != kNoLamp) continue;
    const double litMs = std::chrono::duration<double, std::milli>(paints[j].time - paints[i].time).count();
    errors.push_back(litMs - std::max(paints[i].interval, kMinShowPeriodMs));
    i = j;
  }
  std::vector<double> absolute;
  for (double e : errors) absolute.push_back(std::fabs(e));
  std::printf("Lamp lit-time error of a real showing (lit span from paint to paint, minus m_interval)\n");
  std::printf("  %zu lamps over %d showings at the Advanced level\n", errors.size(), bench.Showings());
  if (errors.empty()) {
    std::printf("  no lit span was seen\n");
    return 1;
  }
  std::printf("  |error|: median %.3f ms   p99 %.3f ms   max %.3f ms   (goal: 1 ms and 2 ms)\n",
              Percentile(absolute, 0.5), Percentile(absolute, 0.99), Percentile(absolute, 1.0));
  std::printf("  signed error: median %+.3f ms   min %+.3f ms   max %+.3f ms\n", Percentile(errors, 0.5),
              Percentile(errors, 0.0), Percentile(errors, 1.0));
  return 0;
}
