// What the outputs on a sound server share: the one voice's tickets, the calls in progress, the idle
// clock, and the plays of built-in tones. Built into each back end that uses it.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/sound_output.h"
#include "platform/tone_cache.h"
#include "platform/wave.h"

namespace platform {

struct ServerOutputOptions {
  // The latency asked of the server, in frames at the tones' rate.
  int latency_frames = 256;
  // How long a play may wait past its tone's length, and for a stream to open.
  std::chrono::milliseconds stall_margin{200};
  // How long the stream stays open after the last play has ended; zero: until CloseIfIdle.
  std::chrono::milliseconds idle_close{10000};
  // How long construction waits for the server to answer.
  std::chrono::milliseconds connect_bound{2000};
};

// How long `frames` of a tone sound.
inline std::chrono::microseconds ToneDuration(std::size_t frames) {
  return std::chrono::microseconds(static_cast<std::int64_t>(frames) * 1000000 / kToneSampleRate);
}

// Each play takes a ticket; the sounding voice is the one whose ticket `voice_ticket_` holds, and a
// newer play or a stop (which takes a ticket too) cuts it off. A play counts as a caller from its
// first step to its last, so the output's end can wait for every play to leave.
class ServerSoundOutput : public SoundOutput {
 public:
  using Options = ServerOutputOptions;

  // Plays WAVE resource `id` (decoded once and cached) as the one voice, cutting off the sound that
  // plays, and blocks until it has ended or been cut off. Returns at once with no server, or when
  // the resource is missing or refused by ParseWave.
  void PlayResource(int id) override {
    if (!available_) return;
    const std::uint64_t ticket = Enter();
    if (ticket == 0) return;
    if (const std::vector<std::int16_t>* tone = tones_.Find(id)) PlaySamples(ticket, *tone);
    Leave();
  }

  // Whether a server answered at construction; plays are silent without one.
  bool HasServer() const { return available_; }
  // Whether the stream is open now: it is closed while idle and opened again by the next play.
  bool StreamOpen() const {
    std::lock_guard lock(mutex_);
    return stream_open_;
  }
  // Tones handed to the server so far.
  std::uint64_t VoicesStarted() const {
    std::lock_guard lock(mutex_);
    return voices_started_;
  }
  // Streams opened so far (the first play's and each after an idle close or a lost server).
  std::uint64_t StreamsOpened() const {
    std::lock_guard lock(mutex_);
    return streams_opened_;
  }
  // Connections to the server begun so far (the first, and each after a lost server).
  std::uint64_t ConnectionsMade() const {
    std::lock_guard lock(mutex_);
    return connections_made_;
  }
  // Whether a connection to the server is ready now.
  virtual bool Connected() const = 0;

  // Opens again, without waiting for the server, a stream that idleness closed, so that a tone
  // soon after (a New Game's first, half a second after its press) is not held up while the
  // server makes one; the stream then stays for another idle period. Returns at once, and does
  // nothing while a play or a close is opening or dropping the stream.
  void Prepare() override {
    if (!available_) return;
    const std::unique_lock device_lock(device_mutex_, std::try_to_lock);
    if (!device_lock.owns_lock()) return;
    {
      std::lock_guard lock(mutex_);
      if (closing_ || stream_open_) return;
      last_activity_ = std::chrono::steady_clock::now();
    }
    // A deadline already past: the stream is asked for where the connection is ready, and not
    // waited for; a connection the server dropped is begun anew, and not waited for either.
    WakeStream(std::chrono::steady_clock::now());
  }
  // The resting stream is corked or inactive, unwoken by the server: kept, it costs nothing.
  void KeepReady(bool keep) override {
    if (!available_) return;
    {
      std::lock_guard lock(mutex_);
      keep_ready_ = keep;
      last_activity_ = std::chrono::steady_clock::now();
    }
    if (!keep) return;
    Prepare();
    Rouse();
  }
  // Prepare where the server is still connected; a server that has gone is left to the next
  // Prepare or play, rather than tried again at every move of the pointer.
  void PrepareCheaply() override {
    if (Connected()) Prepare();
  }
  // Closes the stream when no play is in progress and the last one ended `idle_close` or more
  // before `now`; returns whether it closed it. The output calls it itself when idle_close is set.
  bool CloseIfIdle(std::chrono::steady_clock::time_point now) {
    if (!available_) return false;
    std::lock_guard device_lock(device_mutex_);
    {
      std::lock_guard lock(mutex_);
      if (!IdleLocked(now)) return false;
    }
    DropStream();
    return true;
  }

 protected:
  explicit ServerSoundOutput(const Options& options) : options_(options) {}

  // Plays `samples` under `ticket`, which Enter gave; blocks as PlayResource does. The samples are the
  // tone cache's, which a back end's other threads may go on reading after the play has returned.
  virtual void PlaySamples(std::uint64_t ticket, std::span<const std::int16_t> samples) = 0;
  // With mutex_ held, as the output's end silences the voice: what the back end lets go of then.
  virtual void EndVoiceLocked() {}
  // Connects again where the server was lost, opens the stream where it is missing, and waits for
  // both at most until `until`; false when the stream is not ready by then. With device_mutex_ held.
  virtual bool WakeStream(std::chrono::steady_clock::time_point until) = 0;
  // Closes the stream, under the back end's loop lock. With device_mutex_ held.
  virtual void DropStream() = 0;
  // Wakes a resting stream for a tone due soon (a game's first lamp, half a second on), to rest
  // again a spell later if none comes. Nothing where the stream rests corked: uncorked with nothing
  // queued, it would be asked for data at every turn of the sink.
  virtual void Rouse() {}

  // A ticket for a play, counted as a caller until Leave; 0 once the output is closing.
  std::uint64_t Enter() {
    std::lock_guard lock(mutex_);
    if (closing_) return 0;
    ++callers_;
    return ++tickets_;
  }
  void Leave() {
    std::lock_guard lock(mutex_);
    --callers_;
    last_activity_ = std::chrono::steady_clock::now();
    if (closing_) changed_.notify_all();
  }
  // The destructor's first step: every blocked play is woken, no new one begins, and this returns
  // once the calls in progress have left.
  void EndPlays() {
    std::unique_lock lock(mutex_);
    closing_ = true;
    ++tickets_;
    voice_ticket_ = 0;
    EndVoiceLocked();
    changed_.notify_all();
    server_changed_.notify_all();
    changed_.wait(lock, [this] { return callers_ == 0; });
  }
  // Whether the open stream may close at `now`: not kept ready, no play in progress, and the last
  // one (or the release) an idle period or more before. With mutex_ held.
  bool IdleLocked(std::chrono::steady_clock::time_point now) const {
    return stream_open_ && !closing_ && !keep_ready_ && callers_ == 0 && voice_ticket_ == 0 &&
           now - last_activity_ >= options_.idle_close;
  }
  // When the idle close is due, from the last play or from now, whichever is later. With mutex_ held.
  std::chrono::steady_clock::time_point IdleCloseDueLocked() const {
    return std::max(last_activity_, std::chrono::steady_clock::now()) + options_.idle_close;
  }
  // The latency asked of the server, in frames: never under 16.
  int LatencyFrames() const { return std::max(16, options_.latency_frames); }

  const Options options_;
  bool available_ = false;  // set in the constructor only
  ToneCache tones_;

  // Held by whoever opens or closes the stream, never while mutex_ is. Lock order: device_mutex_,
  // the back end's loop lock, mutex_.
  std::mutex device_mutex_;

  // Everything below is guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable changed_;         // the voice ended or changed, or the output is closing
  std::condition_variable server_changed_;  // the connection's or the stream's state changed
  bool stream_open_ = false;
  std::uint64_t tickets_ = 0;       // last ticket given out; a stop takes one too
  std::uint64_t voice_ticket_ = 0;  // ticket of the sounding voice, 0 when silent
  bool closing_ = false;
  bool keep_ready_ = false;  // between KeepReady(true) and KeepReady(false)
  int callers_ = 0;
  std::chrono::steady_clock::time_point last_activity_{};
  std::uint64_t voices_started_ = 0;
  std::uint64_t streams_opened_ = 0;
  std::uint64_t connections_made_ = 0;
};

}  // namespace platform
