// libFuzzer target: any bytes, of any length, as "GLOWTRACE.DAT", loaded by the view and shown in
// full on every level's high-score panel.
#include <fcntl.h>
#include <unistd.h>
#include <QGuiApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/artwork.h"
#include "game/glowtrace_doc.h"
#include "game/glowtrace_view.h"
#include "platform/dc.h"
#include "platform/little_endian.h"
#include "platform/modal.h"
#include "platform/qt/drawing.h"
#include "scores/score_file.h"
#include "support/null_host.h"

namespace {

struct Harness {
  fake::NullHost host{{0, 0, kClientWidth, kClientHeight}};
  CGlowtraceDoc doc;
  CGlowtraceView view;
  platform::ImageDc frame{kClientWidth, kClientHeight};
  Harness() {
    view.Attach(&host, &doc);
    platform::SetModalUi(&host);
  }
};

Harness* g_harness = nullptr;

// The fuzzer's own working directory, where it reads its corpus and writes what it finds, and the
// private one that each input is loaded from, in memory where there is one.
int g_fuzzerDir = -1;
std::filesystem::path g_loadDir;

void RemoveLoadDir() {
  std::error_code ignored;
  std::filesystem::remove_all(g_loadDir, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::filesystem::path base =
      access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::string dir = (base / "glowtrace-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  g_loadDir = dir;
  std::atexit(RemoveLoadDir);
  g_fuzzerDir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (g_fuzzerDir < 0) std::abort();
  const std::filesystem::path runtime = g_loadDir / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

  static int argc = 1;
  static char name[] = "score_file_fuzzer";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  platform::UseQtDrawing();
  static Harness harness;
  g_harness = &harness;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = *g_harness;
  // The game loads the file of its working directory; the fuzzer's own is back before anything
  // can go wrong, so whatever it writes lands where it was asked to.
  if (chdir(g_loadDir.c_str()) != 0) std::abort();
  {
    FILE* file = std::fopen(kScoreFileName, "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
  }
  h.view.HighScores().fill(HighScoreEntry{});
  h.host.boxes = 0;
  h.view.LoadScores();
  if (fchdir(g_fuzzerDir) != 0) std::abort();
  // A file that exists and is readable loads without a word, whatever it holds, and the table is
  // exactly its first 720 bytes, zero beyond its end.
  if (h.host.boxes != 0) std::abort();
  const ScoreBytes table = EncodeScores(h.view.HighScores());
  const std::size_t used = std::min(size, kScoreFileSize);
  const auto rest = table.begin() + static_cast<std::ptrdiff_t>(used);
  const bool zeroBeyond = std::all_of(rest, table.end(), [](std::uint8_t b) { return b == 0; });
  if (!std::equal(data, data + used, table.begin()) || !zeroBeyond) {
    std::abort();
  }

  // Bytes past the table, which the game never reads, choose what the rest of the frame shows.
  CGlowtraceView::ReviewState state;
  if (size >= kScoreFileSize + 10) {
    const std::uint8_t* extra = data + kScoreFileSize;
    state.score = platform::ReadLe32(extra);
    state.longestStreak = platform::ReadLe32(extra + 4);
    state.litLamp = extra[8];
    state.hoverButton = static_cast<int>(extra[9] % 4) - 1;
  }
  for (int level : {kLevelBeginner, kLevelIntermediate, kLevelAdvanced}) {
    state.level = level;
    h.view.ApplyReviewState(state);
    h.view.OnEraseBkgnd(h.frame.dc());
    h.view.OnDraw(h.frame.dc());
  }
  return 0;
}
