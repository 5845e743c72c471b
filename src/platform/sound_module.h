// The program's sound output, whose back ends live in a module loaded when first needed, so that
// a game that has not played yet holds neither them nor the libraries they bring.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sound_output.h"

// What the module defines for the program to find: a new output of the back ends, which the
// caller owns (and deletes through SoundOutput); null when none can be made.
extern "C" platform::SoundOutput* glowtrace_make_sound_output();

namespace platform {

inline constexpr char kSoundModuleEntry[] = "glowtrace_make_sound_output";

// Where the program looks for the module: beside its own binary (the build tree), then in its
// installed place relative to that binary. Empty when neither holds it.
std::string SoundModulePath();

// The back ends' output out of the module at `path`, or null: a module that is missing, cannot be
// loaded or lacks the entry point gives nothing, and nothing is printed. The module stays loaded.
std::unique_ptr<SoundOutput> LoadSoundModule(const std::string& path);

// A sound output that makes the real one on first need, on a thread of its own: when Prepare is
// called or, at the latest, when the first play comes. Plays that come while it loads wait for it
// (a stop, or a newer play, still ends them at once, and they then play nothing); then the newest
// of them plays from its first sample. Once loaded, every call goes straight to the real output,
// Prepare too.
// Where loading gives no output, every play returns at once.
class OnDemandSoundOutput : public SoundOutput {
 public:
  using Loader = std::function<std::unique_ptr<SoundOutput>()>;
  explicit OnDemandSoundOutput(Loader load);
  ~OnDemandSoundOutput() override;
  OnDemandSoundOutput(const OnDemandSoundOutput&) = delete;
  OnDemandSoundOutput& operator=(const OnDemandSoundOutput&) = delete;

  void Stop() override;
  void PlayResource(int id) override;
  void Prepare() override;
  // Gets the real output ready where it has been loaded (a stream closed while idle, opened
  // again): the pointer's moves come long before any press, and a game nobody plays must not
  // spend the module's memory.
  void PrepareCheaply() override;
  // Kept from the load on where it was asked before the output was there.
  void KeepReady(bool keep) override;

  // Observation for tests: plays waiting for the load now, whether it has begun, and whether it
  // has ended.
  int PlaysWaiting() const;
  bool LoadStarted() const;
  bool Loaded() const;

 private:
  void StartLoadLocked();

  const Loader load_;
  mutable std::mutex mutex_;
  std::condition_variable loaded_changed_;  // the load ended, or a stop or play came
  bool load_started_ = false;
  bool loaded_ = false;
  std::unique_ptr<SoundOutput> real_;  // set once, when loaded_ becomes true; then never changed
  std::uint64_t calls_ = 0;            // plays and stops so far: the newest one owns the voice
  int waiting_ = 0;
  std::thread loading_;
  // Held while the wish to keep ready is changed or handed to the real output, so that the newest
  // wish is the one it ends with; taken before mutex_, never after.
  std::mutex keep_mutex_;
  bool keep_ready_ = false;  // guarded by keep_mutex_
};

// The program's output: the module at SoundModulePath(), loaded on first need.
std::unique_ptr<SoundOutput> MakeOnDemandSoundOutput();

}  // namespace platform
