// libpulse output with one voice, each tone written whole into the server's buffer.
#include "platform/pulse/pulse_sound.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/audio_priority.h"
#include "platform/resources.h"
#include "platform/translate.h"
#include "platform/wave.h"
#include "res/app_names.h"

namespace platform {

namespace {

// The main loop's lock for a scope; libpulse's calls on the context and stream need it.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

void Release(pa_operation* operation) {
  if (operation) pa_operation_unref(operation);
}

void SetText(pa_proplist* list, const char* key, std::string_view value) {
  pa_proplist_sets(list, key, std::string(value).c_str());
}

}  // namespace

PulseSoundOutput::PulseSoundOutput() : PulseSoundOutput(Options{}) {}

PulseSoundOutput::PulseSoundOutput(const Options& options) : ServerSoundOutput(options) {
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) return;
  bool connecting = false;
  {
    LoopLock lock(loop_);
    connecting = ConnectContextLocked();
  }
  if (connecting && pa_threaded_mainloop_start(loop_) == 0) {
    std::unique_lock lock(mutex_);
    server_changed_.wait_for(lock, options_.connect_bound, [this] {
      return context_state_ == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(static_cast<pa_context_state_t>(context_state_));
    });
    available_ = context_state_ == PA_CONTEXT_READY;
  }
  if (!available_) {
    pa_threaded_mainloop_stop(loop_);
    if (context_) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      context_ = nullptr;
    }
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    return;
  }
  tones_.DecodeAll();
  {
    std::lock_guard lock(mutex_);
    last_activity_ = std::chrono::steady_clock::now();
  }
  std::lock_guard device_lock(device_mutex_);
  WakeStream(std::chrono::steady_clock::now() + options_.connect_bound);
}

PulseSoundOutput::~PulseSoundOutput() {
  if (!loop_) return;
  EndPlays();
  {
    LoopLock lock(loop_);
    for (pa_time_event** timer : {&idle_timer_, &rest_timer_}) {
      if (*timer) pa_threaded_mainloop_get_api(loop_)->time_free(*timer);
      *timer = nullptr;
    }
    DropStreamLocked();
    if (context_) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      context_ = nullptr;
    }
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

bool PulseSoundOutput::ConnectContextLocked() {
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  pa_proplist* properties = pa_proplist_new();
  SetText(properties, PA_PROP_APPLICATION_NAME, kAppName);
  SetText(properties, PA_PROP_APPLICATION_ID, kAppId);
  SetText(properties, PA_PROP_APPLICATION_ICON_NAME, kAppIconName);
  context_ =
      pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), std::string(kAppName).c_str(), properties);
  pa_proplist_free(properties);
  if (!context_) return false;
  {
    std::lock_guard lock(mutex_);
    context_state_ = PA_CONTEXT_CONNECTING;
    ++connections_made_;
  }
  pa_context_set_state_callback(context_, &PulseSoundOutput::ContextChanged, this);
  // A game never starts a sound server of its own: where none runs, it is silent.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    std::lock_guard lock(mutex_);
    context_state_ = PA_CONTEXT_FAILED;
    return false;
  }
  return true;
}

void PulseSoundOutput::ContextChanged(pa_context* context, void* self) {
  auto* const output = static_cast<PulseSoundOutput*>(self);
  const pa_context_state_t state = pa_context_get_state(context);
  {
    std::lock_guard lock(output->mutex_);
    output->context_state_ = state;
    output->server_rewinds_ = true;  // a new server is asked again
    output->server_changed_.notify_all();
  }
  if (state != PA_CONTEXT_READY) return;
  Release(pa_context_get_server_info(context, &PulseSoundOutput::ServerInfoArrived, self));
  // Every tone's write leaves for the server from this thread, which a busy machine would otherwise
  // keep waiting for a core. Connecting is begun on the caller's thread, which is not to be raised.
  if (!output->loop_prioritised_ && pa_threaded_mainloop_in_thread(output->loop_)) {
    output->loop_prioritised_ = TakeAudioPriority();
  }
}

void PulseSoundOutput::ServerInfoArrived(pa_context* /*context*/, const pa_server_info* info, void* self) {
  auto* const output = static_cast<PulseSoundOutput*>(self);
  // PipeWire's server names itself "PulseAudio (on PipeWire 0.3.65)".
  const bool pipewire =
      info && info->server_name && std::string_view(info->server_name).find("PipeWire") != std::string_view::npos;
  std::lock_guard lock(output->mutex_);
  output->server_rewinds_ = !pipewire;
}

void PulseSoundOutput::StreamChanged(pa_stream* stream, void* self) {
  auto* const output = static_cast<PulseSoundOutput*>(self);
  std::lock_guard lock(output->mutex_);
  output->stream_state_ = pa_stream_get_state(stream);
  output->server_changed_.notify_all();
}

void PulseSoundOutput::DropStreamLocked() {
  if (!stream_) return;
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
  std::lock_guard lock(mutex_);
  stream_state_ = PA_STREAM_UNCONNECTED;
  stream_open_ = false;
}

bool PulseSoundOutput::WakeStream(std::chrono::steady_clock::time_point until) {
  {
    LoopLock loop_lock(loop_);
    bool context_lost = false, stream_lost = false;
    {
      std::lock_guard lock(mutex_);
      context_lost = !PA_CONTEXT_IS_GOOD(static_cast<pa_context_state_t>(context_state_));
      stream_lost = stream_ && !PA_STREAM_IS_GOOD(static_cast<pa_stream_state_t>(stream_state_));
    }
    // The server has gone (or restarted): the next tone goes to the one that answers now.
    if (context_lost || stream_lost) DropStreamLocked();
    if (context_lost && !ConnectContextLocked()) return false;
  }
  // The stream is made once the context is ready, which a new context is only after a round trip.
  std::unique_lock lock(mutex_);
  const bool settled = server_changed_.wait_until(lock, until, [this] {
    return closing_ || context_state_ == PA_CONTEXT_READY ||
           !PA_CONTEXT_IS_GOOD(static_cast<pa_context_state_t>(context_state_));
  });
  if (!settled || closing_ || context_state_ != PA_CONTEXT_READY) return false;
  lock.unlock();
  {
    LoopLock loop_lock(loop_);
    if (!stream_) {
      pa_sample_spec sample_format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(kToneSampleRate), 1};
      pa_proplist* properties = pa_proplist_new();
      SetText(properties, PA_PROP_MEDIA_ROLE, "game");
      SetText(properties, PA_PROP_MEDIA_NAME, Translate("Sound", "Lamp tones"));
      stream_ = pa_stream_new_with_proplist(context_, Translate("Sound", "Lamp tones").c_str(), &sample_format, nullptr,
                                            properties);
      pa_proplist_free(properties);
      if (!stream_) return false;
      {
        std::lock_guard state_lock(mutex_);
        stream_state_ = PA_STREAM_CREATING;
        stream_open_ = true;
        ++streams_opened_;
      }
      ArmIdleTimerLocked();
      pa_stream_set_state_callback(stream_, &PulseSoundOutput::StreamChanged, this);
      pa_stream_set_underflow_callback(stream_, &PulseSoundOutput::StreamRanDry, this);
      // Started corked, as the stream rests between tones: an uncorked new stream plays silence
      // from the moment it is made, and the server dropped the first 30 to 65 samples of the tone
      // that came after.
      corked_ = true;
      const auto bytes = static_cast<std::uint32_t>(LatencyFrames() * sizeof(std::int16_t));
      // Played as soon as the first data is there; the whole tone fits in what the server keeps.
      pa_buffer_attr attributes{};
      attributes.maxlength = static_cast<std::uint32_t>(-1);
      attributes.tlength = bytes;
      attributes.prebuf = 0;
      attributes.minreq = static_cast<std::uint32_t>(-1);
      attributes.fragsize = static_cast<std::uint32_t>(-1);
      const auto flags =
          static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED | PA_STREAM_START_UNMUTED);
      if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
        DropStreamLocked();
        return false;
      }
    }
  }
  lock.lock();
  return server_changed_.wait_until(
             lock, until, [this] { return closing_ || !stream_open_ || stream_state_ != PA_STREAM_CREATING; }) &&
         !closing_ && stream_state_ == PA_STREAM_READY;
}

void PulseSoundOutput::DropStream() {
  LoopLock loop_lock(loop_);
  DropStreamLocked();
}

void PulseSoundOutput::ArmIdleTimerLocked() {
  if (options_.idle_close.count() <= 0) return;
  std::chrono::steady_clock::time_point due;
  {
    std::lock_guard lock(mutex_);
    due = IdleCloseDueLocked();
  }
  SetTimerLocked(idle_timer_, due - std::chrono::steady_clock::now(), &PulseSoundOutput::IdleTimerFired);
}

void PulseSoundOutput::SetTimerLocked(pa_time_event*& timer, std::chrono::steady_clock::duration after,
                                      pa_time_event_cb_t fired) {
  const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(after);
  const pa_usec_t when = pa_rtclock_now() + static_cast<pa_usec_t>(std::max<std::int64_t>(0, wait.count()));
  if (timer) {
    pa_context_rttime_restart(context_, timer, when);
  } else {
    timer = pa_context_rttime_new(context_, when, fired, this);
  }
}

void PulseSoundOutput::IdleTimerFired(pa_mainloop_api* /*api*/, pa_time_event* /*timer*/, const timeval* /*when*/,
                                      void* self) {
  // On the main loop, with its lock held. A play counts as a caller before it opens or writes to the
  // stream, under this same lock, so none is using the stream that is dropped here.
  auto* const output = static_cast<PulseSoundOutput*>(self);
  bool idle = false;
  {
    std::lock_guard lock(output->mutex_);
    idle = output->IdleLocked(std::chrono::steady_clock::now());
  }
  if (idle) {
    output->DropStreamLocked();
  } else if (output->stream_) {
    output->ArmIdleTimerLocked();  // one idle period after the last play, or on from now
  }
}

void PulseSoundOutput::Stop() {
  if (!available_) return;
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = ++tickets_;
    if (voice_ticket_ == 0) return;
    voice_ticket_ = 0;
    changed_.notify_all();
  }
  LoopLock loop_lock(loop_);
  {
    // A play entered after this stop may have written its tone already; that one stays.
    std::lock_guard lock(mutex_);
    if (voice_ticket_ > ticket) return;
  }
  SilenceLocked();
}

void PulseSoundOutput::SilenceLocked() {
  if (!stream_) return;
  Release(pa_stream_flush(stream_, nullptr, nullptr));
  // A corked stream asks nothing of this process; an uncorked one with nothing queued would be
  // sent a request for data at every turn of the sink.
  if (!corked_) Release(pa_stream_cork(stream_, 1, nullptr, nullptr));
  corked_ = true;
}

void PulseSoundOutput::PlaySamples(std::uint64_t ticket, std::span<const std::int16_t> samples) {
  if (samples.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  {
    std::lock_guard device_lock(device_mutex_);
    {
      std::lock_guard lock(mutex_);
      if (closing_ || tickets_ != ticket) return;
      last_activity_ = start;
    }
    if (!WakeStream(start + options_.stall_margin)) return;
    LoopLock loop_lock(loop_);
    bool cutting = false;  // the tone before is still sounding, and the stream playing
    bool rewinds = true;
    {
      std::lock_guard lock(mutex_);
      if (closing_ || tickets_ != ticket) return;
      cutting = voice_ticket_ != 0;
      rewinds = server_rewinds_;
      voice_ticket_ = ticket;
      ++voices_started_;
      changed_.notify_all();  // the play that was sounding has been cut off
    }
    // What is still queued of the tone before goes, and this one is played from the next sample the
    // sink takes.
    Release(pa_stream_flush(stream_, nullptr, nullptr));
    // A tone that does not cut another follows a lead of silence. PulseAudio, taking back what its
    // sink had mixed ahead when a tone came to a stream with nothing queued (new, corked, or run
    // dry and not yet corked), dropped the tone's first samples on a busy machine; now it drops
    // silence. Uncorking before the write keeps the tone at the head of what the stream is given.
    const bool lead = !cutting && rewinds;
    if (corked_) Release(pa_stream_cork(stream_, 0, nullptr, nullptr));
    corked_ = false;
    if (lead) {
      static constexpr std::array<std::int16_t, kPulseLeadFrames> kLead{};
      pa_stream_write(stream_, kLead.data(), sizeof kLead, nullptr, 0, PA_SEEK_RELATIVE_ON_READ);
    }
    const auto seek = lead ? PA_SEEK_RELATIVE : PA_SEEK_RELATIVE_ON_READ;
    pa_stream_write(stream_, samples.data(), samples.size_bytes(), nullptr, 0, seek);
  }
  const auto deadline = std::chrono::steady_clock::now() + ToneDuration(samples.size()) +
                        ToneDuration(static_cast<std::size_t>(LatencyFrames()));
  // Played out. The stream is corked when the server reports it has run dry (a busy server may
  // still be playing the tone's tail now).
  {
    std::unique_lock lock(mutex_);
    if (changed_.wait_until(lock, deadline, [&] { return closing_ || voice_ticket_ != ticket; })) return;
    voice_ticket_ = 0;
  }
  // Where the report does not come (PulseAudio sends it once per run dry), the stream is corked
  // a stall margin on.
  LoopLock loop_lock(loop_);
  if (!stream_) return;
  SetTimerLocked(rest_timer_, options_.stall_margin, &PulseSoundOutput::RestTimerFired);
}

void PulseSoundOutput::RestTimerFired(pa_mainloop_api* /*api*/, pa_time_event* /*timer*/, const timeval* /*when*/,
                                      void* self) {
  StreamRanDry(nullptr, self);
}

void PulseSoundOutput::StreamRanDry(pa_stream* /*stream*/, void* self) {
  auto* const output = static_cast<PulseSoundOutput*>(self);
  if (!output->stream_ || output->corked_) return;
  {
    std::lock_guard lock(output->mutex_);
    if (output->voice_ticket_ != 0) return;  // a tone has been written since
  }
  output->SilenceLocked();
}

bool PulseSoundOutput::LeadsTones() const {
  std::lock_guard lock(mutex_);
  return server_rewinds_;
}

bool PulseSoundOutput::Connected() const {
  std::lock_guard lock(mutex_);
  return context_state_ == PA_CONTEXT_READY;
}

}  // namespace platform
