// From a lamp's paint in the game's own window to its tone's first sample at the sink: the whole
// program (the view, the sound module loaded on demand, the output its factory takes for the
// server) against a private sound server that the benchmark starts. Each game begins with New Game
// once the output has stood idle long enough to close its stream (the first game right after
// start-up, which loads the module); its sequences are shown at the Advanced level and answered a
// press every half second, --rounds of them, and the game is then lost with a wrong press, its
// boxes closed as they open. The onsets are told apart: each game's first lamp, the showings' other
// lamps, and the answers' presses. On PipeWire the sink's recording is the graph's own (written in
// the cycle that plays the sound); on PulseAudio it is `parec` of the monitor, asking 6 ms.
// --load keeps twice the cores busy with processes of the benchmark's own for the whole run;
// --desktop-priority runs PulseAudio at the real-time priority a desktop's rtkit gives it.
// Needs a display (tests/xwin/run-under-xvfb.sh runs it under Xvfb).
// Usage: game_sound_bench [--server=pipewire|pulseaudio] [--games=N] [--rounds=R] [--load]
//                         [--desktop-priority]
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/glowtrace_app.h"
#include "game/glowtrace_view.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/view_widget.h"
#include "platform/server_sound_output.h"
#include "platform/sound_module.h"
#include "sound/tone_table.h"
#include "sound_at_sink.h"
#include "support/game_rig.h"
#include "support/private_pulse.h"
#include "support/recorded_tones.h"
#include "support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using sound_at_sink::Percentile;

// Longer than the output's idle close, counted from the game's end.
constexpr int kIdleBetweenGamesMs = static_cast<int>(platform::ServerOutputOptions{}.idle_close.count()) + 1000;
constexpr int kAnswerEveryMs = 500;
constexpr int kHeldMs = 100;

enum class Moment { FirstOfGame, Showing, Answer };

struct Lit {
  Clock::time_point painted;
  std::uint8_t lamp = 0;
  std::size_t recorded_before = 0;  // what the recorder held as the paint ended
  Moment moment = Moment::Showing;
};

class GameSoundBench : public CGlowtraceApp {
 public:
  GameSoundBench(PrivatePulse::Recorder& recorder, int games, int rounds)
      : recorder_(recorder), games_(games), rounds_(rounds) {}

  bool StartApplication() override {
    if (!CGlowtraceApp::StartApplication()) return false;
    // The program's own on-demand output, with the module this build made.
    sound_ = std::make_unique<platform::OnDemandSoundOutput>(
        [] { return platform::LoadSoundModule(GLOWTRACE_SOUND_MODULE); });
    platform::SetSoundOutput(sound_.get());
    view_ = static_cast<CGlowtraceView*>(ActiveView());
    MainWindow()->GetViewWidget()->SetPaintObserver([this] { OnPaint(); });
    // A lost game's boxes ("You Lose!", and the name entry a score earns) are closed as they open.
    auto* closer = new QTimer(MainWindow());
    QObject::connect(closer, &QTimer::timeout, [] {
      if (QWidget* open = QApplication::activeModalWidget()) {
        QCoreApplication::postEvent(open, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(open, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
      }
    });
    closer->start(100);
    auto* watcher = new QTimer(MainWindow());
    QObject::connect(watcher, &QTimer::timeout, [this] { Watch(); });
    watcher->start(20);
    QTimer::singleShot(1000, [this] {
      view_->OnLevelAdvanced();
      StartGame();
    });
    return true;
  }

  const std::vector<Lit>& Lamps() const { return lit_; }

 private:
  void StartGame() {
    ++games_started_;
    round_ = 0;
    answered_length_ = 0;
    first_of_game_ = true;
    view_->OnNewGame();
  }

  void OnPaint() {
    const std::uint8_t lit = view_->LitLamp();
    const GameState state = view_->GetGameState();
    // Between games the chase lights lamps with no tone.
    if (lit != kNoLamp && lit != last_lit_ && state != Waiting) {
      Moment moment = state == Answering ? Moment::Answer : Moment::Showing;
      if (state == Showing && first_of_game_) moment = Moment::FirstOfGame;
      if (state == Showing) first_of_game_ = false;
      lit_.push_back({Clock::now(), lit, recorder_.Arrived(), moment});
    }
    last_lit_ = lit;
  }

  // A new sequence waits for its answer: the first press comes half a second on.
  void Watch() {
    const std::size_t length = view_->Sequence().size();
    if (answering_ || view_->GetGameState() != Answering || length == answered_length_) return;
    answering_ = true;
    answered_length_ = length;
    ++round_;
    QTimer::singleShot(kAnswerEveryMs, [this] { Answer(0); });
  }

  void Answer(std::size_t index) {
    const std::vector<std::uint8_t> sequence = view_->Sequence();
    answering_ = false;
    if (round_ > rounds_) {
      Press(static_cast<std::uint8_t>(sequence[0] % kLampCount + 1));  // wrong: the game is lost
      if (games_started_ >= games_) {
        QTimer::singleShot(1000, [this] { OnAppExit(); });
      } else {
        QTimer::singleShot(kIdleBetweenGamesMs, [this] { StartGame(); });
      }
      return;
    }
    Press(sequence[index]);
    if (index + 1 < sequence.size()) {
      answering_ = true;
      QTimer::singleShot(kAnswerEveryMs, [this, index] { Answer(index + 1); });
    }
  }

  // Held as a player holds the button: a tone's worker plays the lamp lit when it runs.
  void Press(std::uint8_t lamp) {
    view_->OnMouseMove(0, LampPoint(lamp));
    view_->OnLButtonDown(0, LampPoint(lamp));
    QTimer::singleShot(kHeldMs, [this, lamp] { view_->OnLButtonUp(0, LampPoint(lamp)); });
  }

  PrivatePulse::Recorder& recorder_;
  const int games_;
  const int rounds_;
  std::unique_ptr<platform::SoundOutput> sound_;
  CGlowtraceView* view_ = nullptr;
  int games_started_ = 0;
  int round_ = 0;
  bool first_of_game_ = false;
  bool answering_ = false;           // a press is due
  std::size_t answered_length_ = 0;  // the sequence answered last
  std::uint8_t last_lit_ = kNoLamp;
  std::vector<Lit> lit_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string server_name = "pipewire";
  int games = 8;
  int rounds = 3;
  bool loaded = false;
  bool desktop_priority = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--server=", 0) == 0) server_name = arg.substr(9);
    if (arg.rfind("--games=", 0) == 0) games = std::max(1, std::atoi(arg.c_str() + 8));
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 9));
    if (arg == "--load") loaded = true;
    if (arg == "--desktop-priority") desktop_priority = true;
  }
  const bool native = server_name == "pipewire";
  PrivatePulse server(native ? PrivatePulse::Kind::PipeWire : PrivatePulse::Kind::PulseAudio,
                      desktop_priority ? PrivatePulse::Priority::Desktop : PrivatePulse::Priority::Plain,
                      native ? PrivatePulse::GraphRecording::On : PrivatePulse::GraphRecording::Off);
  if (!sound_at_sink::UseServerOrSkip(server, native, "game_sound_bench", server_name)) return 0;
  // No less than the output's latency, as on a desktop where only the game plays.
  const int recorder_latency_ms =
      static_cast<int>(std::ceil(platform::ServerOutputOptions{}.latency_frames * 1000.0 / platform::kToneSampleRate));
  PrivatePulse::Recorder recorder(
      server, native ? PrivatePulse::Recorder::Source::Graph : PrivatePulse::Recorder::Source::Monitor,
      recorder_latency_ms);
  if (!recorder.WaitRecording()) {
    std::printf("game_sound_bench: skipped, the sink's recording holds nothing\n");
    return 0;
  }
  std::unique_ptr<sound_at_sink::Load> load;
  if (loaded) load = std::make_unique<sound_at_sink::Load>();
  const std::size_t load_processes = load ? load->Size() : 0;

  ScratchDir dir;  // the game keeps its score file in the working directory
  GameSoundBench bench(recorder, games, rounds);
  bench.Run(argc, argv);
  load.reset();
  recorder.Stop();

  const auto& recorded = recorder.Samples();
  const std::vector<Lit>& lamps = bench.Lamps();
  std::vector<double> first, showing, answers;
  int silent = 0, broken = 0;
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    const std::size_t end = i + 1 < lamps.size() ? lamps[i + 1].recorded_before : recorded.size();
    const auto tone = recorded_tones::Tone(ToneResourceId(lamps[i].lamp));
    const sound_at_sink::Heard heard = sound_at_sink::Hear(recorded, lamps[i].recorded_before, end, tone);
    if (std::getenv("GLOWTRACE_BENCH_DETAIL"))
      std::printf("  lamp %zu: %d, moment %d, sounded %d\n", i, lamps[i].lamp, static_cast<int>(lamps[i].moment),
                  heard.sounded);
    if (!heard.sounded) {
      ++silent;
      continue;
    }
    broken += !heard.whole;
    if (!heard.whole && std::getenv("GLOWTRACE_BENCH_DETAIL")) {
      // A head dropped shows as a sound that begins at a later sample of the tone.
      const std::size_t from = sound_at_sink::ToneSampleAtOnset(recorded, heard, tone);
      std::printf("  lamp %zu (moment %d) differs from sample %zu of %zu; its sound begins at tone sample %zu\n", i,
                  static_cast<int>(lamps[i].moment), heard.matched, tone.size(), from);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(recorder.ArrivalOf(heard.onset) - lamps[i].painted).count();
    (lamps[i].moment == Moment::FirstOfGame ? first
     : lamps[i].moment == Moment::Answer    ? answers
                                            : showing)
        .push_back(ms);
  }
  std::printf("The game's own window on a private %s (null sink, 44.1 kHz), load: %zu busy processes\n",
              server_name.c_str(), load_processes);
  if (desktop_priority && !native) std::printf("  PulseAudio with a desktop's real-time priority\n");
  std::printf(
      "  %d games, %d shown and answered sequences each before a wrong press; %zu lamps painted, %d silent, "
      "%d not whole\n",
      games, rounds, lamps.size(), silent, broken);
  std::printf("  painted to onset at the sink (%s):\n", native ? "the graph's own recording" : "parec, 6 ms");
  const auto report = [](const char* what, const std::vector<double>& values) {
    std::printf("    %-58s %3zu lamps: median %.1f ms, p99 %.1f ms, max %.1f ms\n", what, values.size(),
                Percentile(values, 0.5), Percentile(values, 0.99), Percentile(values, 1.0));
  };
  report("a game's first lamp (the first after start-up, then idle closes)", first);
  report("the showings' other lamps", showing);
  report("the answers' presses", answers);
  std::vector<double> all = first;
  all.insert(all.end(), showing.begin(), showing.end());
  all.insert(all.end(), answers.begin(), answers.end());
  report("every lamp (goal: p99 <= 10)", all);
  return 0;
}
