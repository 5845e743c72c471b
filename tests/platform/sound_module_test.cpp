// The output that loads the sound back ends' module on first need: one load however many first
// plays meet it, on a thread of its own, stops and newer plays that still end the plays waiting
// for it, and silence, with nothing printed, where there is no module to load.
#include "platform/sound_module.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/latch.h"
#include "support/scratch_dir.h"
#include "support/stderr_capture.h"
#include "support/wait_until.h"

namespace {

using platform::OnDemandSoundOutput;
using platform::SoundOutput;
using namespace std::chrono_literals;

constexpr int kLamp1Tone = 201;

// What the module's output is told, standing in for it.
class RecordingOutput : public SoundOutput {
 public:
  void Stop() override {
    std::lock_guard lock(mutex_);
    ++stops_;
  }
  void PlayResource(int id) override {
    std::lock_guard lock(mutex_);
    plays_.push_back(id);
  }
  void Prepare() override {
    std::lock_guard lock(mutex_);
    ++prepares_;
  }
  void KeepReady(bool keep) override {
    std::lock_guard lock(mutex_);
    keeps_.push_back(keep);
  }
  std::vector<int> Plays() const {
    std::lock_guard lock(mutex_);
    return plays_;
  }
  int Prepares() const {
    std::lock_guard lock(mutex_);
    return prepares_;
  }
  std::vector<bool> Keeps() const {
    std::lock_guard lock(mutex_);
    return keeps_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<int> plays_;
  std::vector<bool> keeps_;
  int stops_ = 0;
  int prepares_ = 0;
};

// A load that waits for the test to let it end, counting its calls and the thread it ran on.
class HeldLoad {
 public:
  OnDemandSoundOutput::Loader Loader() {
    return [this]() -> std::unique_ptr<SoundOutput> {
      {
        std::lock_guard lock(mutex_);
        ++loads_;
        thread_ = std::this_thread::get_id();
      }
      started_.Set();
      release_.Wait();
      if (!gives_output_) return nullptr;
      auto output = std::make_unique<RecordingOutput>();
      made_ = output.get();
      return output;
    };
  }
  void GiveNothing() { gives_output_ = false; }
  bool WaitStarted() { return started_.Wait(); }
  bool Started() { return started_.IsSet(); }
  void Release() { release_.Set(); }
  int Loads() {
    std::lock_guard lock(mutex_);
    return loads_;
  }
  std::thread::id Thread() {
    std::lock_guard lock(mutex_);
    return thread_;
  }
  RecordingOutput* Made() const { return made_; }  // read once the output has loaded

 private:
  std::mutex mutex_;
  int loads_ = 0;
  std::thread::id thread_;
  bool gives_output_ = true;
  RecordingOutput* made_ = nullptr;
  Latch started_, release_;
};

// Plays on threads of their own; counts those that have returned.
class Players {
 public:
  void Play(SoundOutput& output, int id) {
    threads_.emplace_back([this, &output, id] {
      output.PlayResource(id);
      std::lock_guard lock(mutex_);
      ++returned_;
      changed_.notify_all();
    });
  }
  bool WaitReturned(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return returned_ >= count; });
  }
  int Returned() {
    std::lock_guard lock(mutex_);
    return returned_;
  }
  ~Players() {
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int returned_ = 0;
  std::vector<std::thread> threads_;
};

// Guards the load under the tone workers of a showing's start, several of which can meet the
// first play at once: the module is loaded once, and only the newest of the waiting plays sounds,
// as one voice cuts off the one before it.
TEST(OnDemandSound, ConcurrentFirstPlaysLoadOnceAndOnlyTheNewestSounds) {
  HeldLoad load;
  OnDemandSoundOutput output(load.Loader());
  constexpr int kPlays = 8;
  {
    Players players;
    for (int i = 0; i < kPlays; ++i) players.Play(output, 190 + i);
    ASSERT_TRUE(load.WaitStarted());
    // Each newer play ends the one waiting before it; the last one waits on.
    ASSERT_TRUE(players.WaitReturned(kPlays - 1));
    EXPECT_EQ(output.PlaysWaiting(), 1);
    EXPECT_FALSE(output.Loaded());
    load.Release();
    ASSERT_TRUE(players.WaitReturned(kPlays));
  }
  EXPECT_EQ(load.Loads(), 1);
  ASSERT_NE(load.Made(), nullptr);
  EXPECT_EQ(load.Made()->Plays().size(), 1u);
  output.PlayResource(kLamp1Tone);
  EXPECT_EQ(load.Loads(), 1) << "a later play loaded again";
  EXPECT_EQ(load.Made()->Plays().size(), 2u) << "a play after the load did not reach the output";
}

// Prepare is called on the UI thread at the player's first press: it must come back at once and
// load elsewhere, and the play that follows must not load a second time.
TEST(OnDemandSound, PrepareLoadsOnAThreadOfItsOwnAndReturnsAtOnce) {
  HeldLoad load;
  OnDemandSoundOutput output(load.Loader());
  EXPECT_FALSE(load.Started()) << "loaded before it was needed";
  output.Prepare();  // with the load held, a Prepare that waited for it would never return
  ASSERT_TRUE(load.WaitStarted());
  EXPECT_NE(load.Thread(), std::this_thread::get_id());
  output.Prepare();
  load.Release();
  output.PlayResource(kLamp1Tone);
  EXPECT_EQ(load.Loads(), 1);
  ASSERT_NE(load.Made(), nullptr);
  EXPECT_EQ(load.Made()->Plays(), std::vector<int>{kLamp1Tone});
  EXPECT_EQ(load.Made()->Prepares(), 0) << "a Prepare made during the load reached the output later";
  // Once loaded, a press gets the output itself ready (a stream closed while idle, opened again).
  output.Prepare();
  EXPECT_EQ(load.Made()->Prepares(), 1);
  EXPECT_EQ(load.Loads(), 1);
}

// The pointer's moves get the output ready only once it is loaded: a pointer passing over a game
// nobody has pressed yet must not load the module, and a move during the load must not wait for it.
TEST(OnDemandSound, PrepareCheaplyLoadsNothingAndReachesALoadedOutput) {
  HeldLoad load;
  OnDemandSoundOutput output(load.Loader());
  output.PrepareCheaply();
  EXPECT_FALSE(output.LoadStarted()) << "a move loaded the module";
  output.Prepare();
  ASSERT_TRUE(load.WaitStarted());
  output.PrepareCheaply();  // with the load held, a move that waited for it would never return
  load.Release();
  ASSERT_TRUE(WaitUntil([&] { return output.Loaded(); }));
  ASSERT_NE(load.Made(), nullptr);
  EXPECT_EQ(load.Made()->Prepares(), 0) << "a move made during the load reached the output later";
  output.PrepareCheaply();
  output.PrepareCheaply();
  EXPECT_EQ(load.Made()->Prepares(), 2) << "each move once loaded gets the output ready";
  EXPECT_EQ(load.Loads(), 1);
}

// A game begins (KeepReady) before any press has loaded the module, or while it loads: the wish
// starts the load and returns at once, and the loaded output begins with the newest wish made
// during the load and is told each one after; a release alone loads nothing.
TEST(OnDemandSound, KeepReadyLoadsAndTheOutputTakesTheNewestWish) {
  struct Case {
    std::vector<bool> during_load;
    std::vector<bool> at_load;
  };
  for (const Case& c : {Case{{true}, {true}}, Case{{true, false}, {}}, Case{{true, false, true}, {true}}}) {
    SCOPED_TRACE(::testing::PrintToString(c.during_load));
    HeldLoad load;
    OnDemandSoundOutput output(load.Loader());
    output.KeepReady(false);
    EXPECT_FALSE(output.LoadStarted()) << "a release loaded the module";
    // With the load held, a wish that waited for it would never return.
    for (bool keep : c.during_load) output.KeepReady(keep);
    ASSERT_TRUE(load.WaitStarted());
    load.Release();
    ASSERT_TRUE(WaitUntil([&] { return output.Loaded(); }));
    ASSERT_NE(load.Made(), nullptr);
    EXPECT_EQ(load.Made()->Keeps(), c.at_load);
    EXPECT_EQ(load.Made()->Prepares(), 0) << "the wish made a Prepare of its own";
    output.KeepReady(false);
    std::vector<bool> after = c.at_load;
    after.push_back(false);
    EXPECT_EQ(load.Made()->Keeps(), after) << "a release after the load did not reach the output";
    EXPECT_EQ(load.Loads(), 1);
  }
}

// The view's close stops the sound until its workers have gone: a worker waiting for the load must
// return at the stop, not once the load ends, and then play nothing.
TEST(OnDemandSound, AStopEndsAPlayWaitingForTheLoad) {
  HeldLoad load;
  OnDemandSoundOutput output(load.Loader());
  {
    Players players;
    players.Play(output, kLamp1Tone);
    ASSERT_TRUE(WaitUntil([&] { return output.PlaysWaiting() == 1; }));
    output.Stop();
    EXPECT_TRUE(players.WaitReturned(1));
    load.Release();
  }
  ASSERT_TRUE(WaitUntil([&] { return output.Loaded(); }));
  ASSERT_NE(load.Made(), nullptr);
  EXPECT_TRUE(load.Made()->Plays().empty()) << "the stopped play sounded once the module was there";
}

// A load that gives no output leaves a silent game: plays return at once, stops do nothing.
TEST(OnDemandSound, WithoutAnOutputPlaysReturnAtOnce) {
  HeldLoad load;
  load.GiveNothing();
  load.Release();
  OnDemandSoundOutput output(load.Loader());
  output.PlayResource(kLamp1Tone);
  output.Stop();
  output.PlayResource(kLamp1Tone);
  EXPECT_TRUE(output.Loaded());
  EXPECT_EQ(load.Loads(), 1);
}

// A module that is missing, is no shared object, or is one without the entry point: no output,
// and nothing on standard error, where a player started from the desktop would never read it.
TEST(SoundModule, WhatCannotBeLoadedGivesNoOutputAndPrintsNothing) {
  ScratchDir dir;
  const std::filesystem::path garbage = dir.File("glowtrace-sound.so");
  std::ofstream(garbage) << "not a shared object\n";
  const std::string cases[] = {
      "", dir.File("missing.so").string(), garbage.string(),
      "libm.so.6",  // loads, but has no entry point
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    StderrCapture capture;
    {
      OnDemandSoundOutput output([&] { return platform::LoadSoundModule(path); });
      output.PlayResource(kLamp1Tone);
      output.Stop();
      EXPECT_TRUE(output.Loaded());
    }
    EXPECT_EQ(capture.Finish(), "");
  }
}

// The module this build made loads, with the program's own symbols that it needs, and gives the
// back ends' output.
TEST(SoundModule, TheBuiltModuleLoadsAndPlays) {
  std::unique_ptr<SoundOutput> output = platform::LoadSoundModule(GLOWTRACE_SOUND_MODULE);
  ASSERT_NE(output, nullptr);
  output->Stop();
  output->PlayResource(kLamp1Tone);
}

}  // namespace
