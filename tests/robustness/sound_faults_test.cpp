// The game with no sound device and with a device that has stopped consuming: it plays on, its tone
// workers all end, and the view goes away without waiting on the device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdl/sdl_sound.h"
#include "robustness/robust_support.h"
#include "support/game_rig.h"
#include "support/scoped_env.h"

namespace {

using namespace std::chrono_literals;

// Only keeps a broken build from hanging; nothing here comes near it.
constexpr unsigned kSafetyMs = 10000;

// Passes calls on to the real output and counts them, and the plays in progress.
class WatchedOutput : public platform::SoundOutput {
 public:
  explicit WatchedOutput(platform::SoundOutput& inner) : inner_(inner) {}
  void Stop() override {
    stops_.fetch_add(1);
    inner_.Stop();
  }
  void PlayResource(int id) override {
    {
      std::lock_guard lock(mutex_);
      ++plays_;
      ++playing_;
    }
    began_.notify_all();
    inner_.PlayResource(id);
    std::lock_guard lock(mutex_);
    --playing_;
  }
  int Playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
  }
  int Plays() const {
    std::lock_guard lock(mutex_);
    return plays_;
  }
  int Stops() const { return stops_.load(); }
  // Waits until `count` plays have begun in all.
  bool WaitForPlays(int count) {
    std::unique_lock lock(mutex_);
    return began_.wait_for(lock, std::chrono::milliseconds(kSafetyMs), [&] { return plays_ >= count; });
  }

 private:
  platform::SoundOutput& inner_;
  mutable std::mutex mutex_;
  std::condition_variable began_;
  int plays_ = 0;
  int playing_ = 0;
  std::atomic<int> stops_{0};
};

// A device whose plays begin late: a play waits for the first stop after it was asked for, then
// sounds until the stop after that. At the view's end, the view's own stop is what starts it.
class LateStartOutput : public platform::SoundOutput {
 public:
  void Stop() override {
    std::lock_guard lock(mutex_);
    ++stops_;
    changed_.notify_all();
  }
  void PlayResource(int) override {
    std::unique_lock lock(mutex_);
    ++asked_;
    changed_.notify_all();
    const int stopsWhenAsked = stops_;
    changed_.wait(lock, [&] { return stops_ > stopsWhenAsked; });
    --asked_;
    ++playing_;
    const int stopsWhenBegun = stops_;
    changed_.wait(lock, [&] { return stops_ > stopsWhenBegun; });
    --playing_;
  }
  // Plays asked for and not yet begun, or sounding.
  int Busy() const {
    std::lock_guard lock(mutex_);
    return asked_ + playing_;
  }
  bool WaitForAskedPlay() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(kSafetyMs), [&] { return asked_ > 0; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int stops_ = 0;
  int asked_ = 0;
  int playing_ = 0;
};

class RobustSound : public ::testing::Test {
 protected:
  // Opens the output through SDL `driver`; a stalled one is paused at once and never calls back
  // again, nor is it closed when idle, which would bring it back running at the next play.
  void Open(const char* driver, std::chrono::milliseconds margin, bool stalled) {
    ScopedEnv env("SDL_AUDIODRIVER", driver);
    platform::SdlSoundOutput::Options options;
    options.stall_margin = margin;
    if (stalled) options.idle_close = 0ms;
    output_ = std::make_unique<platform::SdlSoundOutput>(options);
    if (stalled && output_->HasDevice()) {
      // The running device may have taken a buffer of silence before the pause: that one counts
      // as consumed before the stall.
      SDL_PauseAudioDevice(output_->DeviceId(), 1);
      framesBeforeStall_ = output_->FramesHanded();
    }
    watched_ = std::make_unique<WatchedOutput>(*output_);
    previous_ = platform::GetSoundOutput();
    platform::SetSoundOutput(watched_.get());
    rig_ = std::make_unique<robust::ThreadedRig>();
    rig_->view.OnInitialUpdate();
  }
  void TearDown() override {
    if (rig_) {
      rig_->view.WaitForToneWorkers(kSafetyMs);
      rig_.reset();
    }
    if (watched_) platform::SetSoundOutput(previous_);
    watched_.reset();
    output_.reset();
  }

  CGlowtraceView& View() { return rig_->view; }
  fake::Host& Host() { return rig_->host; }
  void Press(std::uint8_t lamp) {
    View().OnMouseMove(0, LampPoint(lamp));
    View().OnLButtonDown(0, LampPoint(lamp));
    View().OnLButtonUp(0, LampPoint(lamp));
  }
  // Stops the sound until no worker is left: the workers of lamps shown earlier may still be
  // starting their plays.
  bool Quiesce() {
    for (unsigned waited = 0; waited < kSafetyMs; waited += 10) {
      watched_->Stop();
      if (View().WaitForToneWorkers(10)) return true;
    }
    return false;
  }
  bool RunUntilAnswering() {
    return Host().RunUntil([this] { return View().GetGameState() == Answering; });
  }
  // A fresh game waiting for its answer, with no worker of an earlier lamp left: the next lamp held
  // down stays lit, so its worker is sure to go through the output.
  bool FreshAnswerWithNoWorkers() {
    View().OnNewGame();
    return RunUntilAnswering() && Quiesce();
  }

  // A game with `rounds` sequences repeated and then a wrong lamp, every lamp sounding through the
  // output on a worker of its own; checks the game went as it should have.
  void PlayGame(int rounds) {
    const std::size_t boxesBefore = Host().boxes.size();
    View().OnNewGame();
    ASSERT_TRUE(RunUntilAnswering());
    for (int round = 0; round < rounds; ++round) {
      const std::vector<std::uint8_t> sequence = View().Sequence();
      for (std::uint8_t lamp : sequence) Press(lamp);
      ASSERT_EQ(View().Score(), static_cast<std::uint32_t>(round + 1));
      ASSERT_TRUE(RunUntilAnswering());
      ASSERT_EQ(View().Sequence().size(), sequence.size() + 1);
    }
    Press(static_cast<std::uint8_t>(View().Sequence()[0] % 8 + 1));
    ASSERT_EQ(View().GetGameState(), Waiting);
    ASSERT_EQ(Host().boxes.size(), boxesBefore + 1);
    EXPECT_EQ(Host().boxes.back().text, "You Lose!");
    EXPECT_GE(View().LongestStreak(), static_cast<std::uint32_t>(rounds));
  }

  std::unique_ptr<platform::SdlSoundOutput> output_;
  std::unique_ptr<WatchedOutput> watched_;
  platform::SoundOutput* previous_ = nullptr;
  std::unique_ptr<robust::ThreadedRig> rig_;
  std::uint64_t framesBeforeStall_ = 0;
};

// Guards play without a sound device: games go as they always do and every worker ends.
TEST_F(RobustSound, NoDeviceGamesPlayAndWorkersEnd) {
  Open("glowtrace-no-such-driver", 200ms, false);
  ASSERT_FALSE(output_->HasDevice());
  for (int rounds : {0, 3, 6}) PlayGame(rounds);
  // Those games run in virtual time, faster than their workers start, which may all find their
  // lamps out already; one lamp held down makes sure a worker reaches the silent output.
  ASSERT_TRUE(FreshAnswerWithNoWorkers());
  View().OnLButtonDown(0, LampPoint(View().Sequence()[0]));
  EXPECT_TRUE(View().WaitForToneWorkers(kSafetyMs));
  EXPECT_EQ(watched_->Playing(), 0);
  EXPECT_GT(watched_->Plays(), 0);
}

// Guards play on a device that has stopped consuming: the game never waits for a tone, each new
// lamp's worker cuts off the one before, and the last worker ends with no stop and no device
// progress, which leaves only its deadline of one tone's length plus the margin to end it.
TEST_F(RobustSound, StalledDeviceGamesPlayAndEveryWorkerEndsByItsDeadline) {
  Open("dummy", 20ms, true);
  ASSERT_TRUE(output_->HasDevice());
  for (int rounds : {0, 3, 6}) PlayGame(rounds);
  // One more lamp, sounded while nothing else happens: a press in a fresh game's answer.
  ASSERT_TRUE(FreshAnswerWithNoWorkers());
  const int stopsBefore = watched_->Stops();
  const int playsBefore = watched_->Plays();
  View().OnLButtonDown(0, LampPoint(View().Sequence()[0]));
  ASSERT_TRUE(watched_->WaitForPlays(playsBefore + 1));
  ASSERT_EQ(watched_->Stops(), stopsBefore + 1) << "the worker stops the sound and then plays";
  EXPECT_TRUE(View().WaitForToneWorkers(kSafetyMs));
  EXPECT_EQ(watched_->Stops(), stopsBefore + 1) << "nothing else stopped the play";
  EXPECT_EQ(watched_->Playing(), 0);
  EXPECT_EQ(output_->FramesHanded(), framesBeforeStall_) << "the stalled device consumed";
}

// Guards exit on a stalled device with a deadline far away: destroying the view stops the sound,
// which frees the blocked worker, so nothing is left playing once the view is gone.
TEST_F(RobustSound, StalledDeviceDoesNotHoldUpTheViewsEnd) {
  Open("dummy", 3600s, true);
  ASSERT_TRUE(output_->HasDevice());
  ASSERT_TRUE(FreshAnswerWithNoWorkers());
  const int playsBefore = watched_->Plays();
  View().OnLButtonDown(0, LampPoint(View().Sequence()[0]));
  ASSERT_TRUE(watched_->WaitForPlays(playsBefore + 1));
  EXPECT_EQ(watched_->Playing(), 1);
  EXPECT_FALSE(View().WaitForToneWorkers(0));
  rig_.reset();
  EXPECT_EQ(watched_->Playing(), 0) << "a worker still plays after the view has gone";
}

// Guards the view's end against a worker whose play begins only after the view's first stop: the
// view stops the sound again until its workers are done, so no play outlives it. It once stopped
// only once, waited its two seconds, and left the worker playing with the view gone.
TEST(RobustSoundEnd, APlayBegunAfterTheViewsFirstStopIsStoppedToo) {
  LateStartOutput output;
  platform::SoundOutput* previous = platform::GetSoundOutput();
  platform::SetSoundOutput(&output);
  auto rig = std::make_unique<robust::ThreadedRig>();
  rig->view.OnInitialUpdate();
  rig->view.OnNewGame();
  const bool answering = rig->host.RunUntil([&] { return rig->view.GetGameState() == Answering; });
  // The showing's workers wait on stops of their own.
  for (unsigned waited = 0; waited < kSafetyMs && !rig->view.WaitForToneWorkers(10); waited += 10) output.Stop();
  if (answering) {
    rig->view.OnLButtonDown(0, LampPoint(rig->view.Sequence()[0]));
    EXPECT_TRUE(output.WaitForAskedPlay());
  }
  rig.reset();
  EXPECT_TRUE(answering);
  EXPECT_EQ(output.Busy(), 0) << "a play outlived the view";
  for (int i = 0; i < 4 && output.Busy() > 0; ++i) output.Stop();  // frees the worker all the same
  platform::SetSoundOutput(previous);
}

}  // namespace
