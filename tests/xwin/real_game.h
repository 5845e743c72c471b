// The real program seen as a player sees it: its window, the lamps lit on the screen, clicks.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "xwin_support.h"

namespace xwin {

class RealGame {
 public:
  // Starts the game in `dir` and waits until its board is on the screen; `scale` is the screen's
  // device pixels per client pixel (QT_SCALE_FACTOR), and every place below is in client pixels;
  // `environment`: variables set for the game on top of those.
  explicit RealGame(const std::filesystem::path& dir, double scale = 1.0,
                    std::vector<std::pair<std::string, std::string>> environment = {});

  bool Shown() const { return window_ != 0 && shown_; }
  unsigned long Window() const { return window_; }
  GameProcess& Process() { return process_; }

  // The lamp lit on the screen now, 0 for none.
  int LitLamp() const;
  // Where the view's top-left device pixel lies on the screen.
  std::pair<int, int> ViewOrigin() const { return {left_, top_}; }
  // Colours (0xRRGGBB) the screen shows at device pixels of the view, counted from its top-left.
  std::vector<unsigned> ViewPixels(const std::vector<std::pair<int, int>>& devicePoints) const;
  // Watches a showing of `length` lamps to its end; the lamps in the order they lit.
  std::vector<int> Watch(std::size_t length);

  // Moves the pointer to view point (x, y) and clicks there `clicks` times, 50 ms apart (two make a
  // double-click).
  void Click(int x, int y, int clicks = 1);
  // Moves the pointer to lamp `lamp`'s gem and holds the button down, or lets it go.
  void PressLamp(int lamp);
  void Release();
  void ClickLamp(int lamp, int clicks = 1);
  // The New Game button on the board: (W-160, H-80, W-10, H-50).
  void ClickNewGame() { Click(790 - 85, 552 - 65); }

  // A visible window of the game other than the main window and `except`, once one appears.
  unsigned long WaitForOtherWindow(unsigned long except = 0);
  // True once `window` is no longer among the game's visible windows.
  bool WaitGone(unsigned long window);

 private:
  GameProcess process_;
  unsigned long window_ = 0;
  bool shown_ = false;
  double scale_ = 1.0;
  int left_ = 0;
  int top_ = 0;
  std::array<unsigned, 8> unlit_{};
};

}  // namespace xwin
