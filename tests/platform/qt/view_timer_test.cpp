// The window's timers on a real event loop: which ids tick, and that a killed or replaced timer is
// silent from then on, even when it is killed from its own tick.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <functional>
#include <map>
#include <utility>

#include "platform/qt/view_widget.h"
#include "platform/view.h"

namespace {

constexpr int kPacer = 9;  // a fast timer that keeps the loop turning while the others are watched

class TickCountingView : public platform::View {
 public:
  void OnTimer(int id) override {
    ++ticks[id];
    if (onTick) onTick(id);
  }
  void Set(int id, unsigned periodMs) { SetTimer(id, periodMs); }
  void Kill(int id) { KillTimer(id); }

  std::map<int, int> ticks;
  std::function<void(int)> onTick;
};

struct TimerRig {
  TickCountingView view;
  platform::ViewWidget widget{&view, QSize(40, 30)};
  TimerRig() { view.Attach(&widget, nullptr); }

  // Turns the event loop until the pacer has ticked `count` more times.
  void RunPacerTicks(int count) {
    const int until = view.ticks[kPacer] + count;
    for (int turns = 0; view.ticks[kPacer] < until && turns < 100000; ++turns) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ASSERT_GE(view.ticks[kPacer], until);
  }
};

// Ids tick on their own, and a timer set again by id is one timer, not two.
TEST(ViewTimer, EachIdTicksAndResettingAnIdKeepsOneTimer) {
  TimerRig rig;
  rig.view.Set(1, 3);
  rig.view.Set(1, 3);
  rig.view.Set(2, 3);
  rig.view.Set(kPacer, 1);
  rig.RunPacerTicks(60);
  EXPECT_GT(rig.view.ticks[1], 0);
  EXPECT_GT(rig.view.ticks[2], 0);
  // Two live timers on id 1 would tick it about twice as often as id 2.
  EXPECT_LE(rig.view.ticks[1], rig.view.ticks[2] + 1);
}

// A showing kills its timer, or sets it anew with the next lamp's period, from the very tick it
// handles; a second tick of the old timer would put the next lamp out early.
TEST(ViewTimer, KilledOrSetAnewFromItsOwnTickNeverTicksAgain) {
  const std::pair<const char*, std::function<void(TickCountingView&)>> cases[] = {
      {"killed", [](TickCountingView& view) { view.Kill(1); }},
      {"set anew", [](TickCountingView& view) { view.Set(1, 3600 * 1000); }},
  };
  for (const auto& [what, handle] : cases) {
    TimerRig rig;
    rig.view.onTick = [&](int id) {
      if (id == 1) handle(rig.view);
    };
    rig.view.Set(1, 1);
    rig.view.Set(kPacer, 1);
    rig.RunPacerTicks(40);
    EXPECT_EQ(rig.view.ticks[1], 1) << what;
  }
}

TEST(ViewTimer, KilledAndUnknownIdsAreSilent) {
  TimerRig rig;
  rig.view.Set(1, 1);
  rig.view.Kill(1);
  rig.view.Kill(2);
  rig.view.Set(kPacer, 1);
  rig.RunPacerTicks(20);
  EXPECT_EQ(rig.view.ticks.count(1), 0u);
  EXPECT_EQ(rig.view.ticks.count(2), 0u);
}

// The window may close with timers still running; nothing may tick into a destroyed view.
TEST(ViewTimer, WindowClosesWithTimersRunning) {
  {
    TimerRig rig;
    rig.view.Set(1, 1);
    rig.view.Set(2, 5);
  }
  TimerRig next;
  next.view.Set(kPacer, 1);
  next.RunPacerTicks(10);
  EXPECT_EQ(next.view.ticks.count(1), 0u);
}

}  // namespace
