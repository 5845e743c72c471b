// Whole-window repaints narrowed to what changed: the window, repainted only where the view says,
// always shows what a fresh paint of the same state shows.
#include <gtest/gtest.h>

#include <algorithm>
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
  Screen(CGlowtraceView& view, const Rect& client, double scale)
      : view_(view), client_(client), image_(client.Width(), client.Height(), scale) {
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
// A part of the frame, named by what it must hold: painted alone, apart from the lamps.
constexpr int kScoreBarPart = -2;
constexpr int kPanelPart = -3;
constexpr int kButtonPart = -10;  // minus the button's index
const Rect kScoreBar{10, 10, 310, 32};

struct Step {
  const char* what;
  std::function<void(CGlowtraceView::ReviewState&)> change;
  // A repaint of one area alone comes first, as a hover change or an expose makes one.
  std::optional<Rect> partialRepaint;
  // What the whole-window repaint then paints, in order: lamps by number (the one put out first),
  // parts of the frame, or {kWhole} for the whole client area; none when no whole-window repaint
  // follows.
  std::optional<std::vector<int>> expectParts;
};

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
bool Meet(const Rect& a, const Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Guards the narrowing of repaints: lamps lit and put out repaint their own areas only, a new score,
// level or highlight only the part of the frame that shows it, a repaint that changes nothing paints
// nothing, and anything else (or a partial paint that left the window showing two states) repaints
// it all. At each scale the window, painted only where the view says, holds the frame composed
// whole, pixel for pixel. A wrong guess would leave a lamp lit on the screen, or an old score or
// panel beside the new lamp; a part composed otherwise than the whole frame would show a seam.
TEST(NarrowedRepaint, WindowAlwaysShowsWhatAFreshPaintShows) {
  for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(testing::Message() << scale << "x");
    GameRig rig;
    const Rect client = rig.host.client;
    CGlowtraceView::ReviewState state;
    state.gameState = Answering;
    rig.view.ApplyReviewState(state);
    Screen screen(rig.view, client, scale);

    const std::optional<Rect> firstButton = rig.view.ButtonRects()[0];
    const platform::Point lamp6 = rig.view.LampOrigin(6);
    const std::optional<Rect> lamp6Area =
        Rect{lamp6.x, lamp6.y, lamp6.x + rig.view.LampPicture(6).width, lamp6.y + rig.view.LampPicture(6).height};
    const Rect button = rig.view.ButtonRects()[2];
    const std::optional<Rect> partOfButtonAndPanel = Rect{button.left + 20, 150, button.right - 20, button.top + 5};
    const std::vector<Step> script = {
        {"nothing changed", [](auto&) {}, {}, {{}}},
        {"a lamp lit", [](auto& s) { s.litLamp = 3; }, {}, {{3}}},
        {"the light moved across the star", [](auto& s) { s.litLamp = 7; }, {}, {{3, 7}}},
        {"the same lamp again", [](auto&) {}, {}, {{}}},
        {"the lamp put out", [](auto& s) { s.litLamp = kNoLamp; }, {}, {{7}}},
        {"the score went up", [](auto& s) { s.score = 5; }, {}, {{kScoreBarPart}}},
        {"a lamp lit after the score", [](auto& s) { s.litLamp = 1; }, {}, {{1}}},
        {"the score and the lamp together",
         [](auto& s) {
           s.score = 6;
           s.litLamp = 2;
         },
         {},
         {{kScoreBarPart, 1, 2}}},
        {"hover moved onto a button", [](auto& s) { s.hoverButton = 2; }, {}, {{kButtonPart - 2}}},
        {"hover moved to another", [](auto& s) { s.hoverButton = 1; }, {}, {{kButtonPart - 2, kButtonPart - 1}}},
        {"hover painted alone, then the light moved",
         [](auto& s) {
           s.hoverButton = 0;
           s.litLamp = 2;
         },
         firstButton,
         {{kWhole}}},
        {"the level changed", [](auto& s) { s.level = kLevelIntermediate; }, {}, {{kPanelPart}}},
        {"the level changed and a button was painted alone",
         [](auto& s) {
           s.level = kLevelBeginner;
           s.litLamp = 4;
         },
         firstButton,
         {{kWhole}}},
        {"the longest streak", [](auto& s) { s.longestStreak = 9; }, {}, {{kScoreBarPart}}},
        {"a score painted alone", [](auto& s) { s.score = 7; }, kScoreBar, {}},
        {"and taken back before the window repaints", [](auto& s) { s.score = 5; }, {}, {{kWhole}}},
        {"another lamp lit", [](auto& s) { s.litLamp = 6; }, {}, {{4, 6}}},
        {"a covering window left the lit lamp's area", [](auto&) {}, lamp6Area, {{}}},
        {"and part of a button and the panel's corner", [](auto&) {}, partOfButtonAndPanel, {{}}},
        {"and the lamp put out", [](auto& s) { s.litLamp = kNoLamp; }, {}, {{6}}},
        {"waiting, every lamp in turn",
         [](auto& s) {
           s.gameState = Waiting;
           s.litLamp = 8;
         },
         {},
         {{8}}},
        {"waiting with no lamp lit, which erases", [](auto& s) { s.litLamp = kNoLamp; }, {}, {{8}}},
    };
    auto lampArea = [&](int lamp) {
      const platform::Point at = rig.view.LampOrigin(static_cast<std::uint8_t>(lamp));
      const platform::Picture& picture = rig.view.LampPicture(static_cast<std::uint8_t>(lamp));
      return Rect{at.x, at.y, at.x + picture.width, at.y + picture.height};
    };
    for (const Step& step : script) {
      SCOPED_TRACE(step.what);
      step.change(state);
      rig.view.ApplyReviewState(state);
      if (step.partialRepaint) screen.Repaint(*step.partialRepaint);
      if (!step.expectParts) continue;
      const std::vector<Rect> painted = screen.RepaintWhole();

      ASSERT_EQ(painted.size(), step.expectParts->size());
      for (std::size_t i = 0; i < painted.size(); ++i) {
        const int part = (*step.expectParts)[i];
        if (part == kWhole) {
          EXPECT_EQ(painted[i], client);
        } else if (part > 0) {
          EXPECT_EQ(painted[i], lampArea(part));
        } else {
          const Rect holds = part == kScoreBarPart ? kScoreBar
                             : part == kPanelPart
                                 ? Rect{client.right - 160, 10, client.right - 10, 176}
                                 : rig.view.ButtonRects()[static_cast<std::size_t>(kButtonPart - part)];
          EXPECT_TRUE(Contains(painted[i], holds)) << "part " << i;
          for (int lamp = 1; lamp <= kLampCount; ++lamp)
            EXPECT_FALSE(Meet(painted[i], lampArea(lamp))) << "part " << i << " reaches lamp " << lamp;
          for (const int other : {kScoreBarPart, kPanelPart}) {
            if (other == part) continue;
            EXPECT_FALSE(Contains(
                painted[i], other == kScoreBarPart ? kScoreBar : Rect{client.right - 160, 10, client.right - 10, 176}))
                << "part " << i;
          }
        }
      }

      CGlowtraceView fresh;
      fresh.Attach(&rig.host, &rig.doc);
      fresh.ApplyReviewState(state);
      const auto reference = Compose(fresh, client, scale);
      ASSERT_TRUE(SameArea(screen.Image(), *reference, {0, 0, reference->Width(), reference->Height()}));
    }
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
