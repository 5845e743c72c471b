// Reading lamps off the screen at the gem centres, which a lit lamp's overlay always changes.
#include "real_game.h"

#include <algorithm>

#include "board/artwork.h"
#include "platform/picture.h"

namespace xwin {
namespace {

// Starts the game, locates its board on the screen, then reads lamps by comparing screen pixels
// with the board's artwork and plays through xdotool. The constructor settles the scale, the
// view's origin and the unlit colours, which the later reads and clicks rely on. Lamp and click
// places are client pixels, scaled by DeviceEdge before the origin is added. Lamps count from 1,
// so lamp n is kGems[n - 1].
constexpr std::array<std::pair<int, int>, 8> kGems = {
    {{308, 106}, {442, 167}, {494, 299}, {439, 435}, {308, 488}, {174, 433}, {116, 298}, {174, 165}}};

}  // namespace

namespace {

std::vector<std::pair<std::string, std::string>> ScaleEnvironment(
    double scale, std::vector<std::pair<std::string, std::string>> more) {
  // At scale 1 nothing is added, so the caller's variables go through as given.
  if (scale != 1.0) {
    more.push_back({"QT_SCALE_FACTOR", std::to_string(scale)});
    more.push_back({"QT_ENABLE_HIGHDPI_SCALING", "1"});
  }
  return more;
}

}  // namespace

RealGame::RealGame(const std::filesystem::path& dir, double scale,
                   std::vector<std::pair<std::string, std::string>> environment)
    : process_(dir, {}, {}, ScaleEnvironment(scale, std::move(environment))), scale_(scale) {
  window_ = process_.WaitForWindow();
  // shown_ stays false, so Shown() reports the failed start.
  if (window_ == 0) return;
  // The board as this screen shows it, in device pixels.
  const platform::Picture loaded = platform::LoadBitmapResource(IDB_BOARD);
  const platform::Picture& board = platform::Rendition(loaded, scale, 0, 0);
  auto device = [&](int v) { return platform::DeviceEdge(v, scale); };
  for (std::size_t i = 0; i < kGems.size(); ++i) {
    unlit_[i] = board.At(device(kGems[i].first), device(kGems[i].second)) & 0xFFFFFF;
  }
  const unsigned discCentre = board.At(device(306), device(297)) & 0xFFFFFF;
  // The window's final size is known once the board shows where the view should be.
  shown_ = WaitFor(
      [&] {
        const Geometry g = WindowGeometry(window_);
        left_ = g.x + device(2);
        // Measured up from the window's bottom edge, so the height of what lies above the view
        // need not be known: at scale 1 this is g.y + g.height - 554.
        top_ = g.y + g.height - device(552) - device(2);
        return ScreenPixels({{left_ + device(306), top_ + device(297)}})[0] == discCentre;
      },
      10000);
}

std::vector<unsigned> RealGame::ViewPixels(const std::vector<std::pair<int, int>>& devicePoints) const {
  std::vector<std::pair<int, int>> points;
  for (const auto& [x, y] : devicePoints) points.push_back({left_ + x, top_ + y});
  return ScreenPixels(points);
}

int RealGame::LitLamp() const {
  std::vector<std::pair<int, int>> points;
  for (const auto& [x, y] : kGems) {
    points.push_back({left_ + platform::DeviceEdge(x, scale_), top_ + platform::DeviceEdge(y, scale_)});
  }
  const auto colours = ScreenPixels(points);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // Any colour but the unlit one counts as lit, and the lowest-numbered differing lamp wins.
    if (colours[i] != unlit_[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::vector<int> RealGame::Watch(std::size_t length) {
  std::vector<int> seen;
  int last = 0;
  WaitFor(
      [&] {
        const int lit = LitLamp();
        // A lamp is recorded when it changes, not on each poll: with Watch(2), readings 0, 3, 3,
        // 0, 5, 0 give {3, 5}. The same lamp twice in a row needs a dark reading between.
        if (lit != 0 && lit != last) seen.push_back(lit);
        if (lit == 0 && last != 0 && seen.size() == length) return true;
        last = lit;
        return false;
      },
      20000);
  // After a timeout this holds whatever was seen, so callers must check its size.
  return seen;
}

void RealGame::Click(int x, int y, int clicks) {
  const std::string screenX = std::to_string(left_ + platform::DeviceEdge(x, scale_));
  const std::string screenY = std::to_string(top_ + platform::DeviceEdge(y, scale_));
  // A move with --sync to where the pointer already is waits for a motion that never comes, for
  // seconds, as the second click on one lamp would.
  const std::string at = Capture("xdotool getmouselocation --shell 2>/dev/null");
  // The newline after each number keeps X=12 from matching X=120.
  if (at.find("X=" + screenX + "\nY=" + screenY + "\n") == std::string::npos)
    Xdotool("mousemove --sync " + screenX + " " + screenY);
  Xdotool("click --repeat " + std::to_string(clicks) + " --delay 50 1");
}

// `lamp` must be 1 to 8; the 0 that LitLamp returns for none would index outside kGems.
void RealGame::PressLamp(int lamp) {
  const auto [x, y] = kGems[static_cast<std::size_t>(lamp - 1)];
  Xdotool("mousemove --sync " + std::to_string(left_ + platform::DeviceEdge(x, scale_)) + " " +
          std::to_string(top_ + platform::DeviceEdge(y, scale_)));
  Xdotool("mousedown 1");
}

void RealGame::Release() { Xdotool("mouseup 1"); }

void RealGame::ClickLamp(int lamp, int clicks) {
  const auto [x, y] = kGems[static_cast<std::size_t>(lamp - 1)];
  Click(x, y, clicks);
}

unsigned long RealGame::WaitForOtherWindow(unsigned long except) {
  unsigned long other = 0;
  WaitFor(
      [&] {
        for (unsigned long w : ProcessWindows(process_.Pid())) {
          // Windows 50 pixels wide or less are passed over; if several qualify, the last one
          // listed is returned.
          if (w != window_ && w != except && WindowGeometry(w).width > 50) other = w;
        }
        return other != 0;
      },
      10000);
  return other;
}

bool RealGame::WaitGone(unsigned long window) {
  return WaitFor(
      [&] {
        const auto windows = ProcessWindows(process_.Pid());
        return std::find(windows.begin(), windows.end(), window) == windows.end();
      },
      5000);
}

}  // namespace xwin
