// The program's one voice on PipeWire's own protocol, handed to the graph from its data thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>

#include "platform/pipewire/voice_mailbox.h"
#include "platform/server_sound_output.h"

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;
struct pw_registry;
struct spa_source;

namespace platform {

// libpipewire on a thread loop of its own: one connection to the server, made at construction
// (never starting a server), and one playback stream, opened at construction too.
//
// The stream is a node of the server's graph that asks for a short quantum
// (`Options::latency_frames`); each cycle of the graph, the stream's process callback copies the
// next stretch of the sounding tone on PipeWire's real-time data thread, which libpipewire raises
// to real-time priority where the desktop lets it (through rtkit, as every PipeWire client does).
// That thread takes no lock: plays post the tone to it through a VoiceMailbox.
// A play replaces the tone that sounds from the next cycle on; a stop leaves the next cycles
// silent. A tone wakes the stream (the graph then calls it at every cycle); once the tone has
// played out or been cut off, it stays awake for `PipeWireOutputOptions::rest_after` (in a game
// `rest_after_in_game`), so that the next tone of a showing or of an answer begins at the next
// cycle, and then rests inactive, which costs no wake-ups of this process or the sink's.
//
// A play blocks until its tone has been handed to the graph and played out (one latency more), or
// until another play or a stop cuts it off; it never waits longer than the tone's length, the
// latency and `Options::stall_margin` together for a server that has stopped answering. After
// `Options::idle_close` with nothing to play, and not kept ready (ServerSoundOutput::KeepReady), the
// stream is closed (the connection stays), and the next play opens it again. A connection that the
// server has dropped (killed or restarted) is made anew by the next play.
//
// Where no server answers at construction the output is silent: every play returns at once.
//
// Lifetime: the output must outlive every call into it. The destructor ends the sound, wakes every
// blocked play and waits for the calls in progress to leave.
struct PipeWireOutputOptions : ServerOutputOptions {
  // How long the stream stays awake after a tone. A tone that has to wake it waits for the server
  // to take the stream back into the graph, some milliseconds more on a loaded machine; awake, the
  // stream is called at every cycle of the graph (about 1 % of a core here).
  std::chrono::milliseconds rest_after{1000};
  // The spell while a game runs (the output kept ready): long enough for most of a player's thinks
  // between two answers, whose tones would otherwise each wait for a wake.
  std::chrono::milliseconds rest_after_in_game{5000};
};

class PipeWireSoundOutput : public ServerSoundOutput {
 public:
  PipeWireSoundOutput();
  explicit PipeWireSoundOutput(const Options& options);
  explicit PipeWireSoundOutput(const PipeWireOutputOptions& options);
  ~PipeWireSoundOutput() override;
  PipeWireSoundOutput(const PipeWireSoundOutput&) = delete;
  PipeWireSoundOutput& operator=(const PipeWireSoundOutput&) = delete;

  // Ends whatever sound plays, from any thread, and wakes the play it belonged to; the graph plays
  // at most what it already holds (one quantum).
  void Stop() override;
  // A game's end puts an awake stream to rest a between-games spell on.
  void KeepReady(bool keep) override;

  // Whether the graph calls the stream at every cycle now: from a play until its rest, a spell on.
  bool StreamActive() const;
  // Whether the session manager has linked the open stream to a sink.
  bool StreamLinked() const;
  // Whether the graph has a sink to play into: PipeWire may run on a desktop whose sound another
  // server plays (for screen sharing, say), with no sink of its own.
  bool HasAudioSink() const;
  bool Connected() const override;

 private:
  // libpipewire's hooks, and the callbacks they call, which reach the members below.
  struct Listeners;
  enum class Link { Connecting, Ready, Lost };

  // All with the thread loop's lock held.
  bool ConnectCoreLocked();
  void DropCoreLocked();
  void DropStreamLocked();
  void ArmIdleTimerLocked();
  // Puts the stream to rest a spell from now, unless a tone has come by then.
  void ArmRestTimerLocked();
  // Wakes the stream for a spell, ahead of a tone.
  void WakeLocked();
  void SetTimerLocked(spa_source* timer, std::chrono::steady_clock::duration after);
  bool WakeStream(std::chrono::steady_clock::time_point until) override;
  void DropStream() override;
  void Rouse() override;
  // Whether a link of the graph leaves the stream's node. With mutex_ held.
  bool LinkedLocked() const;
  void PlaySamples(std::uint64_t ticket, std::span<const std::int16_t> samples) override;
  void EndVoiceLocked() override;

  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  std::unique_ptr<Listeners> listeners_;
  // Made, dropped and used under the thread loop's lock.
  pw_core* core_ = nullptr;
  pw_registry* registry_ = nullptr;  // the server's objects, watched for the stream's link
  pw_stream* stream_ = nullptr;
  spa_source* idle_timer_ = nullptr;
  spa_source* rest_timer_ = nullptr;
  const std::chrono::milliseconds rest_after_;
  const std::chrono::milliseconds rest_after_in_game_;
  bool active_ = false;
  bool wake_when_made_ = false;  // a Rouse came while the stream was still being made
  int sync_seq_ = 0;
  // The stream the data thread fills; set before the stream connects, cleared after it is gone.
  std::atomic<pw_stream*> processed_stream_{nullptr};

  // Guarded by mutex_ (the data thread reads none of them).
  Link core_link_ = Link::Lost;
  int stream_state_ = 0;  // pw_stream_state of stream_
  // The stream's node in the graph once the server has made it (PipeWire's "any" id before), and
  // each link of the graph with the node it leaves.
  std::uint32_t stream_node_ = 0xffffffff;
  std::map<std::uint32_t, std::uint32_t> link_sources_;
  std::set<std::uint32_t> audio_sinks_;  // the graph's nodes of class Audio/Sink

  // The sounding voice, posted under mutex_ and taken by the data thread, which keeps what is left
  // of it to hand over; the data thread tells the last voice handed over whole, and when.
  VoiceMailbox mailbox_;
  VoiceMailbox::Voice sounding_;  // the data thread's own
  std::atomic<std::uint64_t> handed_over_{0};
  std::atomic<std::chrono::steady_clock::rep> handed_over_at_{0};
};

}  // namespace platform
