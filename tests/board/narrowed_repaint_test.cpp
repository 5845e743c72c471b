// Whole-window repaints narrowed to what changed: the window, repainted only where the view says,
// always shows what a fresh paint of the same state shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "support/frame_probe.h"

namespace {

using namespace frame_probe;

// The window's pixels, kept from paint to paint as a window's are, and painted as the widget
// paints them: a repaint of one area as it is, a whole-window repaint narrowed by the view first.
class Screen {
 public:
  Screen(CGlowtraceView& view, const Rect& client)
      : view_(view), client_(client), image_(client.Width(), client.Height()) {
    Paint(client);
  }

  // The parts painted; the whole client area when nothing was narrowed.
  std::vector<Rect> RepaintWhole() {
    std::vector<Rect> painted;
    for (const Rect& part : view_.ChangedArea(client_).parts) {
      if (part.IsEmpty()) continue;
      Paint(part);
      painted.push_back(part);
    }
    return painted;
  }
  void Repaint(const Rect& area) { Paint(area); }

  const platform::ImageDc& Image() const { return image_; }

 private:
  void Paint(const Rect& area) {
    image_.SetPaintArea(area);
    view_.OnEraseBkgnd(image_.dc());
    view_.OnDraw(image_.dc());
  }

  CGlowtraceView& view_;
  Rect client_;
  platform::ImageDc image_;
};

constexpr int kWhole = -1;
const Rect kScoreBar{10, 10, 310, 32};

struct Step {
  const char* what;
  std::function<void(CGlowtraceView::ReviewState&)> change;
  // A repaint of one area alone comes first, as a hover change or an expose makes one.
  std::optional<Rect> partialRepaint;
  // The lamps whose areas the whole-window repaint then paints, the one put out first; {kWhole} for
  // the whole client area; none when no whole-window repaint follows.
  std::optional<std::vector<int>> expectLamps;
};

// Guards the narrowing of repaints: lamps lit and put out repaint their own areas only, a repaint
// that changes nothing paints nothing, and anything else the frame shows (or a partial paint that
// left the window showing two states) repaints it all. A wrong guess would leave a lamp lit on the
// screen, or an old score or panel beside the new lamp.
TEST(NarrowedRepaint, WindowAlwaysShowsWhatAFreshPaintShows) {
  GameRig rig;
  const Rect client = rig.host.client;
  CGlowtraceView::ReviewState state;
  state.gameState = Answering;
  rig.view.ApplyReviewState(state);
  Screen screen(rig.view, client);

  const std::optional<Rect> firstButton = rig.view.ButtonRects()[0];
  const std::vector<Step> script = {
      {"nothing changed", [](auto&) {}, {}, {{}}},
      {"a lamp lit", [](auto& s) { s.litLamp = 3; }, {}, {{3}}},
      {"the light moved across the star", [](auto& s) { s.litLamp = 7; }, {}, {{3, 7}}},
      {"the same lamp again", [](auto&) {}, {}, {{}}},
      {"the lamp put out", [](auto& s) { s.litLamp = kNoLamp; }, {}, {{7}}},
      {"the score went up", [](auto& s) { s.score = 5; }, {}, {{kWhole}}},
      {"a lamp lit after the score", [](auto& s) { s.litLamp = 1; }, {}, {{1}}},
      {"hover painted alone, then the light moved",
       [](auto& s) {
         s.hoverButton = 0;
         s.litLamp = 2;
       },
       firstButton,
       {{kWhole}}},
      {"the level changed and a button was painted alone",
       [](auto& s) {
         s.level = kLevelBeginner;
         s.litLamp = 4;
       },
       firstButton,
       {{kWhole}}},
      {"the longest streak", [](auto& s) { s.longestStreak = 9; }, {}, {{kWhole}}},
      {"a score painted alone", [](auto& s) { s.score = 6; }, kScoreBar, {}},
      {"and taken back before the window repaints", [](auto& s) { s.score = 5; }, {}, {{kWhole}}},
      {"waiting, every lamp in turn",
       [](auto& s) {
         s.gameState = Waiting;
         s.litLamp = 8;
       },
       {},
       {{4, 8}}},
      {"waiting with no lamp lit, which erases", [](auto& s) { s.litLamp = kNoLamp; }, {}, {{8}}},
  };
  for (const Step& step : script) {
    SCOPED_TRACE(step.what);
    step.change(state);
    rig.view.ApplyReviewState(state);
    if (step.partialRepaint) screen.Repaint(*step.partialRepaint);
    if (!step.expectLamps) continue;
    const std::vector<Rect> painted = screen.RepaintWhole();

    std::vector<Rect> expected;
    for (int lamp : *step.expectLamps) {
      if (lamp == kWhole) {
        expected.push_back(client);
        continue;
      }
      const platform::Point at = rig.view.LampOrigin(static_cast<std::uint8_t>(lamp));
      const platform::Picture& picture = rig.view.LampPicture(static_cast<std::uint8_t>(lamp));
      expected.push_back({at.x, at.y, at.x + picture.width, at.y + picture.height});
    }
    EXPECT_EQ(painted, expected);

    CGlowtraceView fresh;
    fresh.Attach(&rig.host, &rig.doc);
    fresh.ApplyReviewState(state);
    const auto reference = Compose(fresh, client);
    ASSERT_TRUE(SameArea(screen.Image(), *reference, client));
  }
}

// Guards the size check: a client area of another size than the last paint's is painted whole.
TEST(NarrowedRepaint, ResizedClientIsPaintedWhole) {
  GameRig rig;
  Compose(rig.view, rig.host.client);
  const Rect larger{0, 0, rig.host.client.right + 30, rig.host.client.bottom};
  const platform::ChangedParts parts = rig.view.ChangedArea(larger);
  EXPECT_EQ(parts.parts[0], larger);
  EXPECT_TRUE(parts.parts[1].IsEmpty());
}

// Guards the start: before its first whole paint the view knows nothing of the window.
TEST(NarrowedRepaint, NothingIsNarrowedBeforeTheFirstWholePaint) {
  GameRig rig;
  EXPECT_EQ(rig.view.ChangedArea(rig.host.client).parts[0], rig.host.client);
}

}  // namespace
