// glowtrace_artgen OUTDIR [--png DIR] [--timings]: draws every built-in picture of the game into
// OUTDIR, each also at two and three times the resolution for finer screens (NAME-2x.bmp and
// NAME-3x.bmp beside NAME.bmp); --png also writes each as a PNG into DIR for review.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "board.h"
#include "box_icons.h"
#include "emblem.h"
#include "res/resource_ids.h"

// Parses the arguments, then renders and saves the art one scale at a time, with the icons written
// once after the scales. The save and lap helpers share the output paths and the running clock.
// Exit status is 0 on success, 2 for bad usage and 1 when an exception stops the run.
int main(int argc, char** argv) {
  std::string out, png;
  bool timings = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--png" && i + 1 < argc)
      png = argv[++i];
    else if (a == "--timings")
      timings = true;
    else if (out.empty())
      out = a;
    else
      out.clear(), i = argc;
  }
  // Also catches a surplus argument, since the loop clears the path and ends when it meets one.
  if (out.empty()) {
    std::fprintf(stderr, "usage: glowtrace_artgen OUTDIR [--png DIR] [--timings]\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(out);
    if (!png.empty()) std::filesystem::create_directories(png);
    auto save = [&](const std::string& name, const art::Stored& img) {
      art::WriteBmp(out + "/" + name + ".bmp", img);
      if (!png.empty()) art::WritePngReview(png + "/" + name + ".png", img);
    };
    auto start = std::chrono::steady_clock::now();
    // Restarts the clock on each call, so a figure covers only the work since the previous lap.
    auto lap = [&](const char* what) {
      const auto now = std::chrono::steady_clock::now();
      if (timings) std::fprintf(stderr, "%-8s %6.2f s\n", what, std::chrono::duration<double>(now - start).count());
      start = now;
    };
    for (const int scale : kArtScales) {
      const std::string suffix = scale == 1 ? "" : "-" + std::to_string(scale) + "x";
      // One call yields board, overlays and About picture, because overlays reuse the board's own
      // pixels.
      const art::BoardArt board = art::RenderBoardArt(scale);
      save(std::to_string(IDB_BOARD) + suffix, board.board);
      // Overlay k shows lamp k + 1 lit, so the id table must keep the order of Lamps().
      for (int k = 0; k < 8; ++k) save(std::to_string(kLampBitmapIds[k]) + suffix, board.overlays[k]);
      save(std::to_string(IDB_ABOUT) + suffix, board.about);
      lap(("board" + suffix).c_str());
      save(std::to_string(IDB_BUTTON) + suffix, art::RenderButton(scale));
      save(std::to_string(IDB_LOGO) + suffix, art::RenderLogo(scale));
      lap(("logo" + suffix).c_str());
    }
    art::WriteIcons(out, png);
    lap("icons");
    art::WriteBoxIcons(out, png);
    lap("boxicons");
  } catch (const std::exception& e) {
    // Reached, for example, when an overlay keeps over 200 board colours; files already saved
    // stay.
    std::fprintf(stderr, "glowtrace_artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
