// glowtrace_review: writes the frame the view paints for a chosen state to a PNG, without playing.
#include <unistd.h>
#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "board/artwork.h"
#include "game/glowtrace_view.h"
#include "platform/dc.h"
#include "platform/qt/drawing.h"
#include "platform/qt/translation.h"
#include "scores/score_file.h"
#include "support/null_host.h"

namespace {

// Parse checks the ranges with numbers of its own, so a changed limit has to be changed here too.
constexpr char kUsage[] =
    "usage: glowtrace_review OUT.png [--level 750|500|350] [--state waiting|showing|answering]\n"
    "                        [--lit LAMP] [--hover BUTTON] [--score N] [--streak N]\n"
    "                        [--scores FILE] [--size WIDTHxHEIGHT] [--scale S]\n"
    "  LAMP 0-8 (0: none); BUTTON -1 (none), 0 About, 1 New Game, 2 How to Play;\n"
    "  FILE a 720-byte score file; the client area is 790x552 unless --size says otherwise;\n"
    "  S the screen's device pixels per client pixel, 0.5 to 4 (1 unless given).\n";

// The whole text must be one number in range: "12x", an empty text, a leading space or a plus sign
// all give nullopt. For an unsigned type a minus sign is refused as well.
template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An empty `out` means that no output file was given, which Parse rejects; an empty `scores`
// leaves the view's own table in place.
struct Options {
  std::string out;
  CGlowtraceView::ReviewState state;
  std::string scores;
  double scale = 1.0;
  int width = kClientWidth;
  int height = kClientHeight;
};

// Always returns false, so that Parse can report and leave in one statement.
bool Fail(const std::string& message) {
  std::fprintf(stderr, "glowtrace_review: %s\n%s", message.c_str(), kUsage);
  return false;
}

// Options may come in any order, and a repeated one overrides the earlier value. On failure `o`
// may be partly filled.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--")) {
      if (!o.out.empty()) return Fail("more than one output file");
      o.out = arg;
      continue;
    }
    if (i + 1 >= argc) return Fail(std::string(arg) + " needs a value");
    // Every option takes a value, and it is consumed without looking for dashes, which lets
    // "--hover -1" work.
    const std::string_view value = argv[++i];
    bool ok = true;
    if (arg == "--level") {
      const auto v = Number<int>(value);
      ok = v.has_value();
      if (ok) o.state.level = *v;
    } else if (arg == "--state") {
      if (value == "waiting")
        o.state.gameState = Waiting;
      else if (value == "showing")
        o.state.gameState = Showing;
      else if (value == "answering")
        o.state.gameState = Answering;
      else
        ok = false;
    } else if (arg == "--lit") {
      const auto v = Number<int>(value);
      ok = v && *v >= 0 && *v <= kLampCount;
      if (ok) o.state.litLamp = static_cast<std::uint8_t>(*v);
    } else if (arg == "--hover") {
      const auto v = Number<int>(value);
      ok = v && *v >= -1 && *v <= 2;
      if (ok) o.state.hoverButton = *v;
    } else if (arg == "--score" || arg == "--streak") {
      const auto v = Number<std::uint32_t>(value);
      ok = v.has_value();
      // The conditional picks the field itself, not a copy, so the assignment lands in the state.
      if (ok) (arg == "--score" ? o.state.score : o.state.longestStreak) = *v;
    } else if (arg == "--scores") {
      o.scores = value;
    } else if (arg == "--scale") {
      const auto v = Number<double>(value);
      // Written as a range that must hold, the test also refuses "nan", which from_chars accepts
      // as a double.
      ok = v && *v >= 0.5 && *v <= 4.0;
      if (ok) o.scale = *v;
    } else if (arg == "--size") {
      // Without an "x" both parts stay empty. With "1x2x3" the second part is "2x3", which Number
      // refuses.
      const std::size_t x = value.find('x');
      const auto w = x == std::string_view::npos ? std::nullopt : Number<int>(value.substr(0, x));
      const auto h = x == std::string_view::npos ? std::nullopt : Number<int>(value.substr(x + 1));
      // The bounds are in client pixels, before the scale is applied.
      ok = w && h && *w > 0 && *h > 0 && *w <= 8192 && *h <= 8192;
      if (ok) o.width = *w, o.height = *h;
    } else {
      return Fail("unknown option " + std::string(arg));
    }
    if (!ok) return Fail("bad value for " + std::string(arg) + ": " + std::string(value));
  }
  if (o.out.empty()) return Fail("no output file");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;

  // Fonts need a GUI application but no display; a private runtime directory keeps Qt quiet.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Stays empty when the environment already names a runtime directory; the clean-up at the end
  // removes only a directory made here.
  std::filesystem::path runtime;
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    // The process id keeps runs going on at the same time in separate directories.
    runtime = std::filesystem::temp_directory_path() / ("glowtrace-review-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    // Qt warns about a runtime directory that others can access, so only the owner keeps rights.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  // Failures are recorded here instead of returning at once, so the clean-up below still runs.
  int result = 0;
  {
    // The enclosing block destroys the application, view and image before the runtime directory is
    // removed.
    QGuiApplication app(argc, argv);
    platform::UseQtDrawing();
    // In the desktop's language, as the game would show it, so translations can be looked over.
    platform::UsePlayerLanguage();
    // Declared before the view, so it is destroyed after it and the pointer given to Attach stays
    // valid for the view's lifetime.
    fake::NullHost host({0, 0, options.width, options.height});
    CGlowtraceView view;
    view.Attach(&host, nullptr);
    if (!options.scores.empty()) {
      ScoreBytes bytes = EncodeScores(view.HighScores());
      // Any result but Loaded is an error, so a picture with the wrong scores is never written.
      if (ReadScoreFile(options.scores, bytes) != LoadResult::Loaded) {
        std::fprintf(stderr, "glowtrace_review: cannot read score file %s\n", options.scores.c_str());
        result = 1;
      }
      view.HighScores() = DecodeScores(bytes);
    }
    if (result == 0) {
      view.ApplyReviewState(options.state);
      platform::ImageDc window(options.width, options.height, options.scale);
      view.PaintBoard(window.dc());
      if (!window.SavePng(options.out)) {
        std::fprintf(stderr, "glowtrace_review: cannot write %s\n", options.out.c_str());
        result = 1;
      }
    }
  }
  if (!runtime.empty()) {
    // The error_code overload does not throw on a failed removal, and the exit code still tells
    // only how the picture went.
    std::error_code ignored;
    std::filesystem::remove_all(runtime, ignored);
  }
  return result;
}
