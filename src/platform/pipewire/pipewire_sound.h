// The program's one voice on PipeWire's own protocol, handed to the graph from its data thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "platform/sound_output.h"
#include "platform/tone_cache.h"

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;
struct spa_source;

namespace platform {

// libpipewire on a thread loop of its own: one connection to the server, made at construction
// (never starting a server), and one playback stream, opened at construction too.
//
// The stream is a node of the server's graph that asks for a short quantum
// (`Options::latency_frames`); each cycle of the graph, the stream's process callback copies the
// next stretch of the sounding tone on PipeWire's real-time data thread, which libpipewire raises
// to real-time priority where the desktop lets it (through rtkit, as every PipeWire client does).
// A play replaces the tone that sounds from the next cycle on; a stop leaves the next cycles
// silent. Between tones (from a tone's end to the next) the stream is inactive, which costs no
// wake-ups of this process.
//
// A play blocks until its tone has been handed to the graph and played out (one latency more), or
// until another play or a stop cuts it off; it never waits longer than the tone's length, the
// latency and `Options::stall_margin` together for a server that has stopped answering. After
// `Options::idle_close` with nothing to play the stream is closed (the connection stays), and the
// next play opens it again. A connection that the server has dropped (killed or restarted) is made
// anew by the next play.
//
// Where no server answers at construction the output is silent: every play returns at once.
//
// Lifetime: the output must outlive every call into it. The destructor ends the sound, wakes every
// blocked play and waits for the calls in progress to leave.
class PipeWireSoundOutput : public SoundOutput {
 public:
  struct Options {
    // The quantum asked of the graph, in frames at the tones' rate.
    int latency_frames = 256;
    // How long a play may wait past its tone's length, and for a stream to open.
    std::chrono::milliseconds stall_margin{200};
    // How long the stream stays open after the last play has ended; zero: until CloseIfIdle.
    std::chrono::milliseconds idle_close{10000};
    // How long construction waits for the server to answer.
    std::chrono::milliseconds connect_bound{2000};
  };

  PipeWireSoundOutput();
  explicit PipeWireSoundOutput(const Options& options);
  ~PipeWireSoundOutput() override;
  PipeWireSoundOutput(const PipeWireSoundOutput&) = delete;
  PipeWireSoundOutput& operator=(const PipeWireSoundOutput&) = delete;

  // Ends whatever sound plays, from any thread, and wakes the play it belonged to; the graph plays
  // at most what it already holds (one quantum).
  void Stop() override;
  // Plays WAVE resource `id` (decoded once and cached) as the one voice, cutting off the sound that
  // plays, and blocks until it has ended or been cut off. Returns at once with no server, or when
  // the resource is missing or refused by ParseWave.
  void PlayResource(int id) override;
  // The same for WAVE bytes of the caller's, decoded for this call.
  void PlayWave(std::span<const std::uint8_t> wave);
  // Opens again, without waiting for the server, a stream that idleness closed, so that a tone soon
  // after is not held up while the server links a new one; the stream then stays for another idle
  // period. Returns at once, and does nothing while a play or a close is opening or dropping it.
  void Prepare() override;
  // Prepare where the server is still connected; a server that has gone is left to the next
  // Prepare or play, rather than tried again at every move of the pointer.
  void PrepareCheaply() override;

  // Whether a server answered at construction; plays are silent without one.
  bool HasServer() const { return available_; }
  // Whether the stream is open now: it is closed while idle and opened again by the next play.
  bool StreamOpen() const;
  // Whether the graph calls the stream at every cycle now: from a play until its rest.
  bool StreamActive() const;
  // Closes the stream when no play is in progress and the last one ended `idle_close` or more
  // before `now`; returns whether it closed it. The output calls it itself when idle_close is set.
  bool CloseIfIdle(std::chrono::steady_clock::time_point now);
  // Tones handed to the stream so far.
  std::uint64_t VoicesStarted() const;
  // Streams opened so far (the first play's and each after an idle close or a lost server).
  std::uint64_t StreamsOpened() const;
  // Connections to the server begun so far (the first, and each after a lost server), and whether
  // one is ready now.
  std::uint64_t ConnectionsMade() const;
  bool Connected() const;

 private:
  // libpipewire's hooks, and the callbacks they call, which reach the members below.
  struct Listeners;
  enum class Link { Connecting, Ready, Lost };

  // All with the thread loop's lock held.
  bool ConnectCoreLocked();
  void DropCoreLocked();
  void DropStreamLocked();
  void ArmIdleTimerLocked();
  void SetTimerLocked(spa_source* timer, std::chrono::steady_clock::duration after);
  // Connects again where the server was lost, opens the stream where it is missing, and waits for
  // both at most until `until`; false when the stream is not ready by then. With device_mutex_ held.
  bool WakeStream(std::chrono::steady_clock::time_point until);
  std::uint64_t Enter();
  void Leave();
  void PlaySamples(std::uint64_t ticket, std::span<const std::int16_t> samples);

  const Options options_;
  bool available_ = false;  // set in the constructor only
  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  std::unique_ptr<Listeners> listeners_;
  // Made, dropped and used under the thread loop's lock.
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  spa_source* idle_timer_ = nullptr;
  bool active_ = false;
  int sync_seq_ = 0;
  // The stream the data thread fills; set before the stream connects, cleared after it is gone.
  std::atomic<pw_stream*> processed_stream_{nullptr};

  // Held by whoever opens or closes the stream, never while mutex_ is. Lock order: device_mutex_,
  // the thread loop's lock, mutex_.
  std::mutex device_mutex_;

  ToneCache tones_;

  // Everything below is guarded by mutex_; the data thread takes it for each quantum's copy.
  mutable std::mutex mutex_;
  std::condition_variable changed_;         // the voice ended, was handed over whole, or changed
  std::condition_variable server_changed_;  // the connection's or the stream's state changed
  Link core_link_ = Link::Lost;
  int stream_state_ = 0;  // pw_stream_state of stream_
  bool stream_open_ = false;
  std::uint64_t tickets_ = 0;            // last ticket given out; a stop takes one too
  std::uint64_t voice_ticket_ = 0;       // ticket of the sounding voice, 0 when silent
  const std::int16_t* voice_ = nullptr;  // what is still to be handed to the graph of that voice
  std::size_t voice_left_ = 0;
  std::chrono::steady_clock::time_point handed_over_{};  // when the voice's last sample went
  bool closing_ = false;
  int callers_ = 0;
  std::chrono::steady_clock::time_point last_activity_{};
  std::uint64_t voices_started_ = 0;
  std::uint64_t streams_opened_ = 0;
  std::uint64_t connections_made_ = 0;
};

}  // namespace platform
