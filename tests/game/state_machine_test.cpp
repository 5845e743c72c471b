// The game cycle in virtual time: the chase, the showing's timeline, New Game, levels and speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/game_rig.h"

namespace {

using platform::Cursor;

// A stretch during which one lamp was lit, as the repaints show it.
struct Span {
  int lamp;
  std::int64_t from;
  std::int64_t to;
};

std::vector<Span> LitSpans(const std::vector<fake::Repaint>& repaints) {
  std::vector<Span> spans;
  for (std::size_t i = 0; i + 1 < repaints.size(); ++i) {
    if (repaints[i].probe != 0) spans.push_back({repaints[i].probe, repaints[i].timeMs, repaints[i + 1].timeMs});
  }
  return spans;
}

class StateMachine : public ::testing::Test {
 protected:
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;
};

// Guards the attract chase: clockwise 1..8, wrapping to 1, one step per 150 ms, silent.
TEST_F(StateMachine, ChaseStepsClockwiseEvery150msAndWraps) {
  rig.Start();
  EXPECT_EQ(view.GetGameState(), Waiting);
  EXPECT_EQ(rig.doc.GetTitle(), "Waiting for new game");
  EXPECT_EQ(host.CurrentCursor(), Cursor::Arrow);
  EXPECT_EQ(view.LitLamp(), 0);
  EXPECT_EQ(view.TimerId(), TIMER_CHASE);
  std::vector<int> seen;
  for (int step = 0; step < 10; ++step) {
    host.Advance(149);
    EXPECT_EQ(static_cast<int>(host.repaints.size()), step);
    host.Advance(1);
    seen.push_back(view.LitLamp());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
  EXPECT_TRUE(rig.sound.Calls().empty()) << "the chase is silent";
}

// Guards the first showing: 500 ms dark, one lamp for the level's interval, then Answering at once.
TEST_F(StateMachine, FirstShowingTimeline) {
  rig.Start();
  host.Advance(1000);  // the chase has a lamp lit
  host.ClearRecords();
  const std::int64_t t0 = host.Now();
  view.OnNewGame();
  EXPECT_EQ(rig.doc.GetTitle(), "Game in progress");
  ASSERT_FALSE(host.cursors.empty());
  EXPECT_EQ(host.cursors.front().cursor, Cursor::Wait);
  ASSERT_EQ(host.repaints.size(), 2u);
  EXPECT_EQ(host.repaints[0].probe, 0) << "the board goes dark first";
  EXPECT_EQ(host.repaints[0].timeMs, t0);
  EXPECT_EQ(host.sleeps, (std::vector<std::int64_t>{500}));
  ASSERT_EQ(view.Sequence().size(), 1u);
  EXPECT_EQ(host.repaints[1].timeMs, t0 + 500);
  EXPECT_EQ(host.repaints[1].probe, view.Sequence()[0]);
  EXPECT_FALSE(host.TimerRunning(TIMER_CHASE));
  EXPECT_EQ(host.TimerPeriod(TIMER_SHOW), 350u);

  host.Advance(349);
  EXPECT_EQ(view.GetGameState(), Showing);
  host.Advance(1);
  EXPECT_EQ(view.GetGameState(), Answering);
  EXPECT_EQ(view.LitLamp(), 0);
  EXPECT_EQ(host.repaints.back().timeMs, t0 + 850);
  EXPECT_EQ(host.CurrentCursor(), Cursor::Arrow);
  EXPECT_EQ(rig.doc.GetTitle(), "Game in progress");
  EXPECT_FALSE(host.TimerRunning(TIMER_SHOW));
  EXPECT_EQ(view.Position(), 0);
  EXPECT_EQ(host.sleeps.size(), 1u) << "no 250 ms gap before Answering";
}

// Guards the showing after each completed sequence of length L: 500 ms dark, then L+1 lamps whose
// first L repeat the old sequence, each lit 5 ms shorter than before, 250 ms dark between them.
TEST_F(StateMachine, EachCompletedSequenceIsShownAgainLongerAndFaster) {
  rig.Start();
  rig.NewGameAndWatch();
  for (int length = 1; length <= 6; ++length) {
    const auto before = view.Sequence();
    ASSERT_EQ(static_cast<int>(before.size()), length);
    host.ClearRecords();
    for (std::size_t i = 0; i + 1 < before.size(); ++i) rig.Press(before[i]);
    const std::int64_t release = host.Now();
    rig.Press(before.back());
    EXPECT_EQ(view.Score(), static_cast<std::uint32_t>(length));
    EXPECT_EQ(view.LongestStreak(), static_cast<std::uint32_t>(length));
    EXPECT_EQ(view.Interval(), 350 - 5 * length);
    host.RunUntil([&] { return view.GetGameState() == Answering; });

    const auto after = view.Sequence();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));

    // Only the showing's repaints: drop the player's presses.
    std::vector<fake::Repaint> showing;
    for (const auto& r : host.repaints) {
      if (r.timeMs > release) showing.push_back(r);
    }
    const auto spans = LitSpans(showing);
    ASSERT_EQ(spans.size(), after.size());
    std::int64_t expectedStart = release + 500;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].lamp, after[i]);
      EXPECT_EQ(spans[i].from, expectedStart) << "lamp " << i;
      EXPECT_EQ(spans[i].to - spans[i].from, 350 - 5 * length) << "lamp " << i;
      expectedStart = spans[i].to + 250;
    }
    EXPECT_EQ(showing.back().timeMs, spans.back().to) << "Answering begins as the last lamp goes out";
  }
}

// Guards New Game as a restart from any state: a one-lamp sequence at the level's speed, the old
// showing's timer stopped, no loss reported, the longest streak kept.
TEST_F(StateMachine, NewGameRestartsFromShowingAndAnswering) {
  rig.Start();
  rig.NewGameAndWatch();
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  rig.AnswerSequence();
  ASSERT_EQ(view.LongestStreak(), 2u);
  host.Advance(600);  // into the showing of the third sequence
  ASSERT_EQ(view.GetGameState(), Showing);

  view.OnNewGame();
  EXPECT_EQ(view.Sequence().size(), 1u);
  EXPECT_EQ(view.Interval(), 350);
  EXPECT_EQ(view.Score(), 0u);
  EXPECT_EQ(view.LongestStreak(), 2u);
  EXPECT_EQ(host.TimerPeriod(TIMER_SHOW), 350u);
  host.Advance(350);
  EXPECT_EQ(view.GetGameState(), Answering);

  host.ClearRecords();
  view.OnNewGame();
  EXPECT_EQ(view.GetGameState(), Showing);
  EXPECT_EQ(view.Sequence().size(), 1u);
  EXPECT_TRUE(host.boxes.empty()) << "abandoning a game is no loss";
  EXPECT_EQ(view.LongestStreak(), 2u);
}

// Guards the seeding: the lamps of a game are fixed by the second at which New Game was chosen.
TEST_F(StateMachine, GamesStartedInTheSameSecondShowTheSameLamps) {
  rig.Start();
  auto playRounds = [&] {
    rig.NewGameAndWatch();
    for (int round = 0; round < 7; ++round) {
      rig.AnswerSequence();
      host.RunUntil([&] { return view.GetGameState() == Answering; });
    }
    return view.Sequence();
  };
  host.epochSeconds = 1800000000;
  const auto first = playRounds();
  // Same second of the clock: rewind the epoch by the virtual time that passed.
  host.epochSeconds = 1800000000 - host.Now() / 1000;
  const auto second = playRounds();
  EXPECT_EQ(first, second);
  host.epochSeconds += 1;
  const auto later = playRounds();
  EXPECT_NE(first, later);
  for (std::uint8_t lamp : later) {
    EXPECT_GE(lamp, 1);
    EXPECT_LE(lamp, 8);
  }
}

// Guards the level setters: both the level and the current interval, lasting across games.
TEST_F(StateMachine, LevelSettersSetLevelAndInterval) {
  rig.Start();
  EXPECT_EQ(view.Level(), 350);
  EXPECT_EQ(view.Interval(), 350);
  const std::vector<std::pair<std::function<void()>, int>> cases = {{[&] { view.OnLevelBeginner(); }, 750},
                                                                    {[&] { view.OnLevelIntermediate(); }, 500},
                                                                    {[&] { view.OnLevelAdvanced(); }, 350},
                                                                    {[&] { view.OnLevelBeginner(); }, 750}};
  for (const auto& [setLevel, level] : cases) {
    ASSERT_EQ(view.GetGameState(), Waiting);
    setLevel();
    EXPECT_EQ(view.Level(), level);
    EXPECT_EQ(view.Interval(), level);
    view.OnNewGame();
    EXPECT_EQ(host.TimerPeriod(TIMER_SHOW), static_cast<unsigned>(level)) << "the first lamp is lit for the level";
    host.RunUntil([&] { return view.GetGameState() == Answering; });
    rig.Press(static_cast<std::uint8_t>(view.Sequence()[0] % 8 + 1));  // wrong: back to Waiting
  }
}

// Guards the mended speed rule: the interval keeps falling by 5 and sets the show timer's period
// down to 35 ms; below that the period holds at 34 ms, so that every lamp of a showing stays lit
// for two frames of a 60 Hz display (33.3 ms), and a long game neither stalls nor spins.
TEST_F(StateMachine, ShowPeriodKeepsEveryLampLitForTwoFramesAt60Hz) {
  constexpr double kTwoFramesAt60HzMs = 2 * 1000.0 / 60;
  rig.Start();
  rig.NewGameAndWatch();
  for (int completed = 1; completed <= 72; ++completed) {
    host.ClearRecords();
    rig.AnswerSequence();
    const int interval = 350 - 5 * completed;
    ASSERT_EQ(view.Interval(), interval);
    ASSERT_TRUE(host.TimerRunning(TIMER_SHOW));
    const std::int64_t period = std::max(interval, 34);
    EXPECT_EQ(host.TimerPeriod(TIMER_SHOW), static_cast<unsigned>(period));
    ASSERT_TRUE(host.RunUntil([&] { return view.GetGameState() == Answering; }));
    // The showing's lamps are the last spans; the player's presses before them last no time.
    const std::vector<Span> spans = LitSpans(host.repaints);
    const std::size_t shown = view.Sequence().size();
    ASSERT_GE(spans.size(), shown);
    for (std::size_t i = spans.size() - shown; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].to - spans[i].from, period) << "round " << completed << ", lamp " << i;
      EXPECT_GE(static_cast<double>(spans[i].to - spans[i].from), kTwoFramesAt60HzMs);
    }
  }
  EXPECT_EQ(view.Interval(), -10);
  EXPECT_EQ(view.Sequence().size(), 73u);
}

// Guards LightLamp: it always repaints, and at most one lamp is ever lit.
TEST_F(StateMachine, LightLampRepaintsAndKeepsOneLampLit) {
  rig.Start();
  view.LightLamp(0);
  ASSERT_EQ(host.repaints.size(), 1u);
  EXPECT_FALSE(host.repaints[0].area.has_value()) << "the whole view";
  view.LightLamp(3);
  EXPECT_EQ(view.LitMask(), 0b100);
  view.LightLamp(7);
  EXPECT_EQ(view.LitMask(), 0b1000000);
  EXPECT_EQ(view.LitLamp(), 7);
  view.LightLamp(9);
  EXPECT_EQ(view.LitLamp(), 7) << "a lamp number above 8 changes no lamp";
  EXPECT_EQ(host.repaints.size(), 4u);
}

}  // namespace
