// Tones played between games on threads of their own, racing the chase and the start of a game.
#include <gtest/gtest.h>

#include <set>

#include "platform/keys.h"
#include "sound/tone_table.h"
#include "support/threaded_rig.h"

namespace {

using platform::Key;

// Guards the practice tones against their race with the game: lamp keys pressed between games on
// real worker threads, with the chase stepping and a game starting meanwhile, play only the
// pressed lamps' tones (the chase none), every worker ends, and the view waits for them at its end.
TEST(SoundWorkerPractice, KeysBetweenGamesPlayOnlyTheirLampsAndEveryWorkerEnds) {
  fake::Sound sound;
  ThreadedRig rig;
  rig.view.OnInitialUpdate();
  const Key keys[] = {Key::Main1, Key::Main4, Key::Pad9, Key::Main8, Key::Pad1};
  std::set<int> pressed;
  for (int round = 0; round < 40; ++round) {
    const Key key = keys[round % 5];
    pressed.insert(ToneResourceId(LampForKey(key)));
    rig.view.OnKeyDown({key, false, false});
    rig.view.OnKeyUp({key, false, false});
    rig.host.Advance(150);
  }
  rig.view.OnNewGame();
  ASSERT_TRUE(rig.view.WaitForToneWorkers(5000));
  for (const fake::Sound::Call& call : sound.Calls()) {
    if (!call.play) continue;
    const bool shownLamp = call.id == ToneResourceId(rig.view.Sequence()[0]);
    EXPECT_TRUE(pressed.count(call.id) != 0 || shownLamp) << call.id;
  }
  EXPECT_GE(rig.host.threadsStarted, 40);
}

}  // namespace
