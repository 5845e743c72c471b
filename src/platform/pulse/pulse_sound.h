// The program's one voice on a PulseAudio-protocol server, each tone written whole into the server.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>

#include "platform/server_sound_output.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_mainloop_api;
struct pa_time_event;
struct pa_server_info;
struct timeval;

namespace platform {

// Silence that leads a tone on a stream that was resting (new, or corked): 2.9 ms, twice the most
// that PulseAudio has been seen to drop from the head of such a stream's tone. PipeWire's server
// for the protocol takes nothing back, and its tones go without.
inline constexpr int kPulseLeadFrames = 128;

// libpulse on a threaded main loop of its own: one context, connected at construction (never
// spawning a server), and one playback stream, opened at construction too.
//
// A play hands its whole tone to the server in one write, over whatever is still queued, so the
// server plays it to the end even when this process gets no core for a while; nothing here refills
// a buffer. The stream asks the server for a short latency (`Options::latency_frames`) and starts as
// soon as data arrives (no prebuffering), so the tone's first sample is the first the sink plays.
// A stop drops what is queued. Between tones (from when the server reports that it has run dry,
// or a stall margin after the tone's end) the stream is corked, which costs no wake-ups of
// this process or the server's sink; opening a stream costs PipeWire's PulseAudio server some
// 15 ms, so the stream opened at construction is there for a first tone within the idle period.
//
// A play blocks until its tone has been played out (its length from the write, plus the asked
// latency), or until another play or a stop cuts it off; it never waits longer than that plus
// `Options::stall_margin` for a server that has stopped answering. After `Options::idle_close` with
// nothing to play, and not kept ready (ServerSoundOutput::KeepReady), the stream is closed (the
// context stays, which costs no wake-ups), and the next play opens it again. A context that the
// server has dropped (killed or restarted) is connected anew by the next play.
//
// The main loop's thread, which sends each tone's write to the server, takes the audio priority
// (TakeAudioPriority) once connected, where this process may have it or rtkit grants it.
//
// Where no server answers at construction the output is silent: every play returns at once.
//
// Lifetime: the output must outlive every call into it. The destructor ends the sound, wakes every
// blocked play and waits for the calls in progress to leave.
class PulseSoundOutput : public ServerSoundOutput {
 public:
  PulseSoundOutput();
  explicit PulseSoundOutput(const Options& options);
  ~PulseSoundOutput() override;
  PulseSoundOutput(const PulseSoundOutput&) = delete;
  PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

  // Ends whatever sound plays, at once, from any thread, and wakes the play it belonged to.
  void Stop() override;

  bool Connected() const override;
  // Whether tones on a resting stream are led by silence: on PulseAudio, not on PipeWire's server.
  bool LeadsTones() const;

 private:
  // Both with the main loop's lock held.
  bool ConnectContextLocked();
  void DropStreamLocked();
  // Drops what the stream has queued and corks it.
  void SilenceLocked();
  bool WakeStream(std::chrono::steady_clock::time_point until) override;
  void DropStream() override;
  // Sets the idle close's timer to one idle period after the last play; with the main loop's lock.
  void ArmIdleTimerLocked();
  // Sets `timer` (made on first use) to fire `after` from now; with the main loop's lock.
  void SetTimerLocked(pa_time_event*& timer, std::chrono::steady_clock::duration after,
                      void (*fired)(pa_mainloop_api*, pa_time_event*, const timeval*, void*));
  static void IdleTimerFired(pa_mainloop_api* api, pa_time_event* timer, const timeval* when, void* self);
  void PlaySamples(std::uint64_t ticket, std::span<const std::int16_t> samples) override;
  static void ContextChanged(pa_context* context, void* self);
  static void ServerInfoArrived(pa_context* context, const pa_server_info* info, void* self);
  static void StreamChanged(pa_stream* stream, void* self);
  // The server has played all that was queued: with no tone due, the stream is corked.
  static void StreamRanDry(pa_stream* stream, void* self);
  static void RestTimerFired(pa_mainloop_api* api, pa_time_event* timer, const timeval* when, void* self);

  pa_threaded_mainloop* loop_ = nullptr;
  // Made, dropped and used under the main loop's lock.
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* idle_timer_ = nullptr;  // on the main loop, while the stream is open
  pa_time_event* rest_timer_ = nullptr;  // corks the stream a stall margin after a tone's end
  bool corked_ = false;
  bool loop_prioritised_ = false;  // the main loop's thread runs at the audio priority; on that thread

  // Guarded by mutex_, which the main loop's callbacks take too.
  int context_state_ = 0;  // pa_context_state_t of context_
  int stream_state_ = 0;   // pa_stream_state_t of stream_
  // Whether the server takes back what its sink has mixed ahead (PulseAudio's rewinds), so that
  // a resting stream's tone wants a lead of silence; until the server has said what it is, it does.
  bool server_rewinds_ = true;
};

}  // namespace platform
