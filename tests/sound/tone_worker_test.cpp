// The tone start in LightLamp and the worker's checks, with workers run when the test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/tone_table.h"
#include "support/game_rig.h"

namespace {

using Call = fake::Sound::Call;

const Call kStop{false, 0};
Call Play(std::uint8_t lamp) { return {true, 202 - lamp}; }

class SoundWorker : public ::testing::Test {
 protected:
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;

  void SetUp() override {
    rig.Start();
    rig.NewGameAndWatch();
    rig.sound.Clear();
    host.threadsStarted = 0;
  }
};

// Guards the lamp-to-tone table: lamp n sounds WAVE resource 202 - n, lamp 1 the lowest.
TEST(SoundWorkerTable, LampNSoundsResource202MinusN) {
  for (std::uint8_t lamp = 1; lamp <= 8; ++lamp) EXPECT_EQ(ToneResourceId(lamp), 202 - lamp);
}

// Guards the order of the tone start: the flag and the lamp are set before the worker starts (the
// worker, run at once, already sees both), and the worker starts before the repaint.
TEST_F(SoundWorker, EveryLitLampPlaysItsToneAfterStoppingTheLast) {
  int threadsAtRepaint = -1;
  host.onRepaint = [&](const platform::Rect*) { threadsAtRepaint = host.threadsStarted; };
  for (std::uint8_t lamp : std::initializer_list<std::uint8_t>{3, 3, 8, 1}) {
    rig.sound.Clear();
    view.OnLButtonDown(0, LampPoint(lamp));
    if (view.LitLamp() != lamp) view.OnLButtonDown(0, LampPoint(lamp));  // pressing the lit lamp put it out
    EXPECT_EQ(rig.sound.Calls(), (std::vector<Call>{kStop, Play(lamp)}));
    EXPECT_EQ(threadsAtRepaint, host.threadsStarted);
    EXPECT_EQ(view.SoundPending(), 0) << "a worker that played clears the flag";
  }
}

// Guards the showing's tones: each lamp of the shown sequence sounds as it lights.
TEST_F(SoundWorker, ShownSequenceSoundsEachLamp) {
  const std::uint8_t answered = view.Sequence()[0];
  view.OnLButtonDown(0, LampPoint(answered));
  rig.sound.Clear();
  view.OnLButtonUp(0, LampPoint(answered));  // completes the sequence: the longer one is shown
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  std::vector<Call> expected;
  for (std::uint8_t lamp : view.Sequence()) {
    expected.push_back(kStop);
    expected.push_back(Play(lamp));
  }
  EXPECT_EQ(rig.sound.Calls(), expected);
}

// Guards the silent chase: workers start but end at their state check, touching no sound and
// leaving the flag set.
TEST_F(SoundWorker, ChaseWorkersEndWithoutTouchingTheSound) {
  view.OnLButtonDown(0, LampPoint(2));
  host.runThreadsInline = false;
  view.OnLButtonUp(0, LampPoint(5));  // answered (right or wrong); get back to Waiting
  if (view.GetGameState() != Waiting) {
    view.OnLButtonDown(0, LampPoint(view.Sequence()[0] % 8 + 1));
    view.OnLButtonUp(0, LampPoint(1));
  }
  host.RunPendingThreads();
  ASSERT_EQ(view.GetGameState(), Waiting);
  rig.sound.Clear();
  host.runThreadsInline = true;
  host.threadsStarted = 0;
  host.Advance(150 * 9);
  EXPECT_EQ(host.threadsStarted, 9);
  EXPECT_TRUE(rig.sound.Calls().empty());
  EXPECT_EQ(view.SoundPending(), 1);
}

// Guards the worker reading the lamp when it runs: a lamp put out before its worker ran stops the
// playing tone and plays nothing; a lamp lit meanwhile is the one that sounds.
TEST_F(SoundWorker, WorkerPlaysTheLampLitWhenItRuns) {
  host.runThreadsInline = false;
  view.OnLButtonDown(0, LampPoint(4));
  view.OnLButtonDown(0, LampPoint(4));  // out again before the worker ran
  host.RunPendingThreads();
  EXPECT_EQ(rig.sound.Calls(), (std::vector<Call>{kStop}));
  EXPECT_EQ(view.SoundPending(), 0);

  rig.sound.Clear();
  view.OnLButtonDown(0, LampPoint(4));
  view.OnLButtonDown(0, LampPoint(6));
  host.RunPendingThreads();  // the first worker finds lamp 6; the second finds the flag cleared
  EXPECT_EQ(rig.sound.Calls(), (std::vector<Call>{kStop, Play(6)}));
}

// Guards Sound > Off and On: no worker while off; turning sound on does not sound the lamp that is
// already lit, only the next one.
TEST_F(SoundWorker, SoundSwitchAffectsOnlyLampsLitLater) {
  view.OnSoundOff();
  view.OnLButtonDown(0, LampPoint(2));
  EXPECT_EQ(host.threadsStarted, 0);
  EXPECT_EQ(view.SoundPending(), 1) << "the flag is set whether sound is on or off";
  view.OnSoundOn();
  EXPECT_TRUE(rig.sound.Calls().empty());
  view.OnLButtonDown(0, LampPoint(7));
  EXPECT_EQ(rig.sound.Calls(), (std::vector<Call>{kStop, Play(7)}));
}

// Guards the tone start's limits: putting the lamps out starts nothing and keeps the flag; a lamp
// number above 8 sets the flag but starts no worker.
TEST_F(SoundWorker, NoWorkerForNoLampOrAnUnknownLamp) {
  host.runThreadsInline = false;
  view.LightLamp(3);
  host.RunPendingThreads();
  ASSERT_EQ(view.SoundPending(), 0);
  view.LightLamp(0);
  view.LightLamp(9);
  EXPECT_EQ(view.SoundPending(), 1);
  EXPECT_EQ(host.threadsStarted, 1);
}

// Guards the output kept ready for a game: from New Game, before the showing's dark pause, until
// the game is back in Waiting, through the showings, a long think mid-answer and a New Game that
// abandons the game, so that no tone of a game waits for a stream that idleness closed; released
// between games, where the idle close may shut it.
TEST(SoundWorkerReady, TheOutputIsKeptReadyFromNewGameUntilTheGameEnds) {
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;
  rig.Start();
  EXPECT_EQ(rig.sound.KeepReadyCalls(), (std::vector<bool>{false})) << "kept ready with no game";
  rig.sound.Clear();
  std::vector<bool> keptAtDark;
  host.onRepaint = [&](const platform::Rect*) {
    if (keptAtDark.empty()) keptAtDark = rig.sound.KeepReadyCalls();
  };
  rig.NewGameAndWatch();
  host.onRepaint = nullptr;
  EXPECT_EQ(keptAtDark, (std::vector<bool>{true})) << "not kept ready when the board went dark for the showing";
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  host.Advance(60000);  // the player thinks a minute
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  view.OnNewGame();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  rig.Press(view.Sequence()[0] % 8 + 1);
  ASSERT_EQ(view.GetGameState(), Waiting);

  const std::vector<bool> keeps = rig.sound.KeepReadyCalls();
  ASSERT_GE(keeps.size(), 2u);
  EXPECT_EQ(std::count(keeps.begin(), keeps.end() - 1, false), 0) << "released during the game";
  EXPECT_FALSE(keeps.back()) << "still kept ready after the game";
  const std::vector<bool> kept = rig.sound.KeptAtPlays();
  ASSERT_GE(kept.size(), 8u);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), false), 0) << "a tone of the game played while not kept ready";
}

}  // namespace
