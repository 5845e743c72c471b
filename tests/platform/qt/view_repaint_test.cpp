// The window's repaints on a real widget: what a whole-window repaint asks of the view, and what it
// then paints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/dc.h"
#include "platform/qt/view_widget.h"
#include "platform/view.h"

namespace platform {
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace platform

namespace {

using platform::Rect;

constexpr Rect kClient{0, 0, 60, 40};
constexpr unsigned kRepaintNow = platform::kRedrawInvalidate | platform::kRedrawErase | platform::kRedrawUpdateNow;

class NarrowingView : public platform::View {
 public:
  struct Paint {
    Rect area;
    bool whole;
  };
  platform::ChangedParts ChangedArea(const Rect& client) override {
    ++asked;
    askedFor = client;
    return answer ? *answer : View::ChangedArea(client);
  }
  void OnDraw(platform::Dc& dc) override { paints.push_back({dc.PaintArea(), dc.PaintsAllOf(kClient)}); }
  void Redraw(const Rect* area, unsigned flags) { RedrawWindow(area, flags); }

  std::optional<platform::ChangedParts> answer;
  int asked = 0;
  Rect askedFor;
  std::vector<Paint> paints;
};

struct RepaintRig {
  NarrowingView view;
  platform::ViewWidget widget{&view, QSize(kClient.right, kClient.bottom)};
  explicit RepaintRig(bool shown = true) {
    view.Attach(&widget, nullptr);
    if (shown) {
      widget.show();
      QCoreApplication::processEvents();
    }
    view.paints.clear();
  }
};

// Guards the narrowing: a whole-window repaint paints at once just the parts the view names, all of
// them in one paint, and nothing at all when it names none.
TEST(ViewRepaint, WholeWindowRepaintPaintsWhatTheViewNames) {
  const Rect lampA{5, 6, 15, 16};
  const Rect lampB{40, 20, 50, 30};
  struct Case {
    const char* what;
    std::optional<platform::ChangedParts> answer;
    std::vector<NarrowingView::Paint> expected;
  };
  const Case cases[] = {
      {"the view does not narrow", std::nullopt, {{kClient, true}}},
      {"nothing changed", platform::ChangedParts{}, {}},
      {"one lamp", platform::ChangedParts{{Rect{}, lampA}}, {{lampA, false}}},
      {"two lamps, painted as their bounds' parts",
       platform::ChangedParts{{lampA, lampB}},
       {{Rect{5, 6, 50, 30}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RepaintRig rig;
    rig.view.answer = c.answer;
    rig.view.Redraw(nullptr, kRepaintNow);
    EXPECT_EQ(rig.view.asked, 1);
    EXPECT_EQ(rig.view.askedFor, kClient);
    ASSERT_EQ(rig.view.paints.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(rig.view.paints[i].area, c.expected[i].area);
      EXPECT_EQ(rig.view.paints[i].whole, c.expected[i].whole);
    }
  }
}

// Guards what is not narrowed: a repaint of one area, a repaint left for later, and any repaint of a
// hidden window, which paints nothing now and everything once shown.
TEST(ViewRepaint, OnlyAVisibleWholeWindowRepaintAsksTheView) {
  const Rect button{20, 10, 50, 20};
  {
    RepaintRig rig;
    rig.view.answer = platform::ChangedParts{};
    rig.view.Redraw(&button, kRepaintNow);
    ASSERT_EQ(rig.view.paints.size(), 1u);
    EXPECT_EQ(rig.view.paints[0].area, button);
    rig.view.Redraw(nullptr, platform::kRedrawInvalidate);
    EXPECT_EQ(rig.view.asked, 0);
  }
  {
    RepaintRig hidden(false);
    hidden.view.Redraw(nullptr, kRepaintNow);
    EXPECT_EQ(hidden.view.asked, 0);
  }
}

}  // namespace
