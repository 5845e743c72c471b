// libpipewire output with one voice, each quantum of the tone copied on the graph's data thread.
#include "platform/pipewire/pipewire_sound.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/translate.h"
#include "platform/wave.h"
#include "res/app_names.h"

namespace platform {

namespace {

// The thread loop's lock for a scope; libpipewire's calls on the core and stream need it.
class LoopLock {
 public:
  explicit LoopLock(pw_thread_loop* loop) : loop_(loop) { pw_thread_loop_lock(loop_); }
  ~LoopLock() { pw_thread_loop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pw_thread_loop* loop_;
};

void InitPipeWire() {
  static std::once_flag once;
  std::call_once(once, [] {
    pw_init(nullptr, nullptr);
    // libpipewire reports a missing server, or a desktop that grants no real-time priority, on
    // standard error; a game says nothing there unless the user asks libpipewire for its log.
    const char* asked = std::getenv("PIPEWIRE_DEBUG");
    if (!asked || !*asked) pw_log_set_level(SPA_LOG_LEVEL_NONE);
  });
}

bool StreamGood(int state) {
  return state == PW_STREAM_STATE_CONNECTING || state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING;
}

}  // namespace

struct PipeWireSoundOutput::Listeners {
  spa_hook core{};
  spa_hook registry{};
  spa_hook stream{};

  static void CoreDone(void* self, std::uint32_t id, int seq) {
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    if (id != PW_ID_CORE || seq != output->sync_seq_) return;
    std::lock_guard lock(output->mutex_);
    if (output->core_link_ == Link::Connecting) output->core_link_ = Link::Ready;
    output->server_changed_.notify_all();
  }

  static void CoreError(void* self, std::uint32_t id, int /*seq*/, int res, const char* /*message*/) {
    // The connection itself broke (the server went): everything on it is gone.
    if (id != PW_ID_CORE || res != -EPIPE) return;
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    std::lock_guard lock(output->mutex_);
    output->core_link_ = Link::Lost;
    output->server_changed_.notify_all();
  }

  static void StreamChanged(void* self, pw_stream_state /*old*/, pw_stream_state state, const char* /*error*/) {
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    // On the thread loop, where the stream's node id may be read.
    const std::uint32_t node = output->stream_ ? pw_stream_get_node_id(output->stream_) : PW_ID_ANY;
    {
      std::lock_guard lock(output->mutex_);
      output->stream_state_ = state;
      output->stream_node_ = node;
      output->server_changed_.notify_all();
    }
    if (state == PW_STREAM_STATE_PAUSED && output->wake_when_made_) {
      output->wake_when_made_ = false;
      output->WakeLocked();
    }
  }

  // The graph's sinks and links as the server announces them: a stream is played once the session
  // manager has linked it to a sink, some milliseconds after it is made.
  static void GlobalAdded(void* self, std::uint32_t id, std::uint32_t /*permissions*/, const char* type,
                          std::uint32_t /*version*/, const spa_dict* props) {
    if (!type || !props) return;
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0) {
      const char* media_class = spa_dict_lookup(props, PW_KEY_MEDIA_CLASS);
      if (!media_class || std::strcmp(media_class, "Audio/Sink") != 0) return;
      std::lock_guard lock(output->mutex_);
      output->audio_sinks_.insert(id);
      return;
    }
    if (std::strcmp(type, PW_TYPE_INTERFACE_Link) != 0) return;
    const char* from = spa_dict_lookup(props, PW_KEY_LINK_OUTPUT_NODE);
    if (!from) return;
    std::lock_guard lock(output->mutex_);
    output->link_sources_[id] = static_cast<std::uint32_t>(std::strtoul(from, nullptr, 10));
    output->server_changed_.notify_all();
  }

  static void GlobalRemoved(void* self, std::uint32_t id) {
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    std::lock_guard lock(output->mutex_);
    output->link_sources_.erase(id);
    output->audio_sinks_.erase(id);
  }

  static void Process(void* self) {
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    pw_stream* const stream = output->processed_stream_.load(std::memory_order_acquire);
    if (!stream) return;
    pw_buffer* const buffer = pw_stream_dequeue_buffer(stream);
    if (!buffer) return;
    spa_data& data = buffer->buffer->datas[0];
    if (!data.data) {
      pw_stream_queue_buffer(stream, buffer);
      return;
    }
    std::size_t frames = data.maxsize / sizeof(std::int16_t);
    if (buffer->requested) frames = std::min<std::size_t>(frames, buffer->requested);
    auto* const out = static_cast<std::int16_t*>(data.data);
    // No lock here: a play holding one may be waiting for a core, and this thread for it would
    // leave the graph's cycle without the tone.
    if (const std::optional<VoiceMailbox::Voice> posted = output->mailbox_.TakeNew()) output->sounding_ = *posted;
    VoiceMailbox::Voice& voice = output->sounding_;
    std::size_t copied = 0;
    if (voice.samples) {
      copied = std::min(frames, voice.size);
      std::memcpy(out, voice.samples, copied * sizeof(std::int16_t));
      voice.samples += copied;
      voice.size -= copied;
      if (voice.size == 0) {
        voice.samples = nullptr;
        output->handed_over_at_.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                                      std::memory_order_relaxed);
        output->handed_over_.store(voice.ticket, std::memory_order_release);
      }
    }
    std::memset(out + copied, 0, (frames - copied) * sizeof(std::int16_t));
    data.chunk->offset = 0;
    data.chunk->stride = sizeof(std::int16_t);
    data.chunk->size = static_cast<std::uint32_t>(frames * sizeof(std::int16_t));
    pw_stream_queue_buffer(stream, buffer);
  }

  static void IdleTimerFired(void* self, std::uint64_t /*expirations*/) {
    // On the thread loop, with its lock held. A play counts as a caller before it opens or uses
    // the stream, under this same lock, so none is using the stream that is dropped here.
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    bool idle = false;
    {
      std::lock_guard lock(output->mutex_);
      idle = output->IdleLocked(std::chrono::steady_clock::now());
    }
    if (idle) {
      output->DropStreamLocked();
    } else if (output->stream_) {
      output->ArmIdleTimerLocked();
    }
  }

  static void RestTimerFired(void* self, std::uint64_t /*expirations*/) {
    // On the thread loop, with its lock held, under which a play hands its tone over.
    auto* const output = static_cast<PipeWireSoundOutput*>(self);
    {
      std::lock_guard lock(output->mutex_);
      if (output->voice_ticket_ != 0) return;  // a tone has come since; its end arms the rest again
    }
    if (output->stream_ && output->active_) pw_stream_set_active(output->stream_, false);
    output->active_ = false;
  }

  static const pw_core_events& CoreEvents() {
    static const pw_core_events events = [] {
      pw_core_events e{};
      e.version = PW_VERSION_CORE_EVENTS;
      e.done = &CoreDone;
      e.error = &CoreError;
      return e;
    }();
    return events;
  }

  static const pw_registry_events& RegistryEvents() {
    static const pw_registry_events events = [] {
      pw_registry_events e{};
      e.version = PW_VERSION_REGISTRY_EVENTS;
      e.global = &GlobalAdded;
      e.global_remove = &GlobalRemoved;
      return e;
    }();
    return events;
  }

  static const pw_stream_events& StreamEvents() {
    static const pw_stream_events events = [] {
      pw_stream_events e{};
      e.version = PW_VERSION_STREAM_EVENTS;
      e.state_changed = &StreamChanged;
      e.process = &Process;
      return e;
    }();
    return events;
  }
};

PipeWireSoundOutput::PipeWireSoundOutput() : PipeWireSoundOutput(PipeWireOutputOptions{}) {}

PipeWireSoundOutput::PipeWireSoundOutput(const Options& options)
    : PipeWireSoundOutput(PipeWireOutputOptions{options}) {}

PipeWireSoundOutput::PipeWireSoundOutput(const PipeWireOutputOptions& options)
    : ServerSoundOutput(options),
      listeners_(std::make_unique<Listeners>()),
      rest_after_(options.rest_after),
      rest_after_in_game_(options.rest_after_in_game) {
  InitPipeWire();
  loop_ = pw_thread_loop_new("glowtrace-sound", nullptr);
  if (!loop_) return;
  // client-rt.conf, as audio clients take it, loads libpipewire's module that asks the desktop (its
  // rtkit) for the data thread's real-time priority.
  pw_properties* properties = pw_properties_new(
      PW_KEY_CONFIG_NAME, "client-rt.conf", PW_KEY_APP_NAME, std::string(kAppName).c_str(), PW_KEY_APP_ID,
      std::string(kAppId).c_str(), PW_KEY_APP_ICON_NAME, std::string(kAppIconName).c_str(), nullptr);
  context_ = pw_context_new(pw_thread_loop_get_loop(loop_), properties, 0);
  if (context_ && pw_thread_loop_start(loop_) == 0) {
    {
      LoopLock lock(loop_);
      ConnectCoreLocked();
    }
    std::unique_lock lock(mutex_);
    server_changed_.wait_for(lock, options_.connect_bound, [this] { return core_link_ != Link::Connecting; });
    available_ = core_link_ == Link::Ready;
  }
  if (!available_) {
    if (context_) {
      {
        LoopLock lock(loop_);
        DropCoreLocked();
      }
      pw_thread_loop_stop(loop_);
      pw_context_destroy(context_);
      context_ = nullptr;
    }
    pw_thread_loop_destroy(loop_);
    loop_ = nullptr;
    return;
  }
  tones_.DecodeAll();
  {
    LoopLock lock(loop_);
    pw_loop* const loop = pw_thread_loop_get_loop(loop_);
    idle_timer_ = pw_loop_add_timer(loop, &Listeners::IdleTimerFired, this);
    rest_timer_ = pw_loop_add_timer(loop, &Listeners::RestTimerFired, this);
  }
  {
    std::lock_guard lock(mutex_);
    last_activity_ = std::chrono::steady_clock::now();
  }
  // The server has told every node it has before it answered the connection's round trip: with
  // no sink, no session manager will link a stream, and none is made for it to wait on.
  if (!HasAudioSink()) return;
  std::lock_guard device_lock(device_mutex_);
  WakeStream(std::chrono::steady_clock::now() + options_.connect_bound);
}

PipeWireSoundOutput::~PipeWireSoundOutput() {
  if (!loop_) return;
  EndPlays();
  {
    LoopLock lock(loop_);
    pw_loop* const loop = pw_thread_loop_get_loop(loop_);
    if (idle_timer_) pw_loop_destroy_source(loop, idle_timer_);
    if (rest_timer_) pw_loop_destroy_source(loop, rest_timer_);
    idle_timer_ = nullptr;
    rest_timer_ = nullptr;
    DropCoreLocked();
  }
  pw_thread_loop_stop(loop_);
  pw_context_destroy(context_);
  pw_thread_loop_destroy(loop_);
}

bool PipeWireSoundOutput::ConnectCoreLocked() {
  DropCoreLocked();
  {
    std::lock_guard lock(mutex_);
    core_link_ = Link::Connecting;
    ++connections_made_;
  }
  // A game never starts a sound server of its own: where none runs, it is silent.
  core_ = pw_context_connect(context_, nullptr, 0);
  if (!core_) {
    std::lock_guard lock(mutex_);
    core_link_ = Link::Lost;
    server_changed_.notify_all();
    return false;
  }
  pw_core_add_listener(core_, &listeners_->core, &Listeners::CoreEvents(), this);
  registry_ = pw_core_get_registry(core_, PW_VERSION_REGISTRY, 0);
  if (registry_) pw_registry_add_listener(registry_, &listeners_->registry, &Listeners::RegistryEvents(), this);
  // The server has taken the connection once it answers a round trip.
  sync_seq_ = pw_core_sync(core_, PW_ID_CORE, 0);
  return true;
}

void PipeWireSoundOutput::DropCoreLocked() {
  DropStreamLocked();
  if (!core_) return;
  if (registry_) {
    spa_hook_remove(&listeners_->registry);
    pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry_));
    registry_ = nullptr;
  }
  spa_hook_remove(&listeners_->core);
  pw_core_disconnect(core_);
  core_ = nullptr;
  std::lock_guard lock(mutex_);
  core_link_ = Link::Lost;
  link_sources_.clear();
  audio_sinks_.clear();
}

void PipeWireSoundOutput::DropStreamLocked() {
  if (!stream_) return;
  spa_hook_remove(&listeners_->stream);
  // Destroying the stream takes its node off the data thread, which is not in Process after this.
  pw_stream_destroy(stream_);
  stream_ = nullptr;
  processed_stream_.store(nullptr, std::memory_order_release);
  active_ = false;
  wake_when_made_ = false;
  std::lock_guard lock(mutex_);
  stream_state_ = PW_STREAM_STATE_UNCONNECTED;
  stream_node_ = PW_ID_ANY;
  stream_open_ = false;
}

bool PipeWireSoundOutput::WakeStream(std::chrono::steady_clock::time_point until) {
  {
    LoopLock loop_lock(loop_);
    bool core_lost = false, stream_lost = false;
    {
      std::lock_guard lock(mutex_);
      core_lost = core_link_ == Link::Lost;
      stream_lost = stream_ && !StreamGood(stream_state_);
    }
    // The server has gone (or restarted): the next tone goes to the one that answers now.
    if (core_lost || stream_lost) DropStreamLocked();
    if (core_lost && !ConnectCoreLocked()) return false;
  }
  std::unique_lock lock(mutex_);
  const bool settled =
      server_changed_.wait_until(lock, until, [this] { return closing_ || core_link_ != Link::Connecting; });
  if (!settled || closing_ || core_link_ != Link::Ready) return false;
  lock.unlock();
  {
    LoopLock loop_lock(loop_);
    if (!stream_) {
      const std::string name = Translate("Sound", "Lamp tones");
      pw_properties* properties = pw_properties_new(
          PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_ROLE, "Game", PW_KEY_MEDIA_NAME,
          name.c_str(), PW_KEY_APP_NAME, std::string(kAppName).c_str(), PW_KEY_APP_ID, std::string(kAppId).c_str(),
          PW_KEY_APP_ICON_NAME, std::string(kAppIconName).c_str(), nullptr);
      pw_properties_setf(properties, PW_KEY_NODE_LATENCY, "%d/%d", LatencyFrames(), kToneSampleRate);
      stream_ = pw_stream_new(core_, name.c_str(), properties);
      if (!stream_) return false;
      {
        std::lock_guard state_lock(mutex_);
        stream_state_ = PW_STREAM_STATE_CONNECTING;
        stream_open_ = true;
        ++streams_opened_;
      }
      pw_stream_add_listener(stream_, &listeners_->stream, &Listeners::StreamEvents(), this);
      processed_stream_.store(stream_, std::memory_order_release);
      ArmIdleTimerLocked();
      std::array<std::uint8_t, 512> pod{};
      spa_pod_builder builder = SPA_POD_BUILDER_INIT(pod.data(), static_cast<std::uint32_t>(pod.size()));
      spa_audio_info_raw format{};
      format.format = SPA_AUDIO_FORMAT_S16;
      format.rate = static_cast<std::uint32_t>(kToneSampleRate);
      format.channels = 1;
      format.position[0] = SPA_AUDIO_CHANNEL_MONO;
      const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &format)};
      // Made inactive, as the stream rests between tones: the graph calls it only while it plays.
      active_ = false;
      const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                      PW_STREAM_FLAG_RT_PROCESS | PW_STREAM_FLAG_INACTIVE);
      if (pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0) {
        DropStreamLocked();
        return false;
      }
    }
  }
  lock.lock();
  // Ready once the session manager has linked the stream: a tone handed over before would wait in
  // the stream for the link. Where no link comes by `until` (no session manager, or a Prepare that
  // does not wait), a stream that the server made takes the tone all the same.
  server_changed_.wait_until(lock, until, [this] {
    return closing_ || !stream_open_ || core_link_ == Link::Lost || !StreamGood(stream_state_) || LinkedLocked();
  });
  return !closing_ && stream_open_ && core_link_ == Link::Ready && StreamGood(stream_state_) &&
         stream_state_ != PW_STREAM_STATE_CONNECTING;
}

bool PipeWireSoundOutput::LinkedLocked() const {
  if (stream_node_ == PW_ID_ANY) return false;
  return std::any_of(link_sources_.begin(), link_sources_.end(),
                     [this](const auto& link) { return link.second == stream_node_; });
}

bool PipeWireSoundOutput::HasAudioSink() const {
  std::lock_guard lock(mutex_);
  return !audio_sinks_.empty();
}

bool PipeWireSoundOutput::StreamLinked() const {
  std::lock_guard lock(mutex_);
  return LinkedLocked();
}

bool PipeWireSoundOutput::StreamActive() const {
  if (!available_) return false;
  LoopLock loop_lock(loop_);
  return stream_ && active_;
}

void PipeWireSoundOutput::DropStream() {
  LoopLock loop_lock(loop_);
  DropStreamLocked();
}

void PipeWireSoundOutput::ArmIdleTimerLocked() {
  if (options_.idle_close.count() <= 0 || !idle_timer_) return;
  std::chrono::steady_clock::time_point due;
  {
    std::lock_guard lock(mutex_);
    due = IdleCloseDueLocked();
  }
  SetTimerLocked(idle_timer_, due - std::chrono::steady_clock::now());
}

void PipeWireSoundOutput::Rouse() {
  LoopLock loop_lock(loop_);
  if (!stream_) return;
  {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    // A stream still being made is woken once the server has made its node.
    if (stream_state_ == PW_STREAM_STATE_CONNECTING) {
      wake_when_made_ = true;
      return;
    }
    if (!StreamGood(stream_state_)) return;
  }
  WakeLocked();
}

void PipeWireSoundOutput::WakeLocked() {
  if (!stream_) return;
  if (!active_) pw_stream_set_active(stream_, true);
  active_ = true;
  ArmRestTimerLocked();
}

void PipeWireSoundOutput::ArmRestTimerLocked() {
  if (!stream_ || !active_) return;
  bool in_game = false;
  {
    std::lock_guard lock(mutex_);
    in_game = keep_ready_;
  }
  SetTimerLocked(rest_timer_, in_game ? rest_after_in_game_ : rest_after_);
}

void PipeWireSoundOutput::KeepReady(bool keep) {
  ServerSoundOutput::KeepReady(keep);
  if (keep || !available_) return;
  LoopLock loop_lock(loop_);
  {
    std::lock_guard lock(mutex_);
    if (voice_ticket_ != 0) return;  // the sounding tone's end arms the rest
  }
  ArmRestTimerLocked();
}

void PipeWireSoundOutput::SetTimerLocked(spa_source* timer, std::chrono::steady_clock::duration after) {
  if (!timer) return;
  // A zero time disarms a timer: the soonest is a nanosecond.
  const auto wait = std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::nanoseconds>(after).count());
  timespec value{};
  value.tv_sec = static_cast<std::time_t>(wait / 1000000000);
  value.tv_nsec = static_cast<long>(wait % 1000000000);
  pw_loop_update_timer(pw_thread_loop_get_loop(loop_), timer, &value, nullptr, false);
}

void PipeWireSoundOutput::Stop() {
  if (!available_) return;
  std::lock_guard lock(mutex_);
  ++tickets_;
  if (voice_ticket_ == 0) return;
  voice_ticket_ = 0;
  mailbox_.Post({});
  changed_.notify_all();
}

void PipeWireSoundOutput::EndVoiceLocked() { mailbox_.Post({}); }

void PipeWireSoundOutput::PlaySamples(std::uint64_t ticket, std::span<const std::int16_t> samples) {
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
    {
      std::lock_guard lock(mutex_);
      if (closing_ || tickets_ != ticket) return;
      // The data thread takes the tone from its next cycle on; what it holds of the tone before is
      // dropped with it.
      voice_ticket_ = ticket;
      mailbox_.Post({samples.data(), samples.size(), ticket});
      ++voices_started_;
      changed_.notify_all();  // the play that was sounding has been cut off
    }
    WakeLocked();
  }
  const auto latency = ToneDuration(static_cast<std::size_t>(LatencyFrames()));
  const auto played_out = std::chrono::steady_clock::now() + ToneDuration(samples.size()) + latency;
  const auto bound = played_out + options_.stall_margin;
  {
    std::unique_lock lock(mutex_);
    const auto mine = [&] { return !closing_ && voice_ticket_ == ticket; };
    const auto handed_over = [&] { return handed_over_.load(std::memory_order_acquire) == ticket; };
    // The data thread tells nobody: the play looks when the tone should be over, and then every
    // millisecond while a late graph (one that started late, or stalls) is still taking it.
    changed_.wait_until(lock, played_out, [&] { return !mine(); });
    while (mine() && !handed_over() && std::chrono::steady_clock::now() < bound)
      changed_.wait_for(lock, std::chrono::milliseconds(1), [&] { return !mine(); });
    if (mine() && handed_over()) {
      // Its last cycle is one latency after its last sample went.
      const auto last = std::chrono::steady_clock::time_point(
          std::chrono::steady_clock::duration(handed_over_at_.load(std::memory_order_relaxed)));
      changed_.wait_until(lock, std::min(bound, last + latency), [&] { return !mine(); });
    }
    if (mine()) {
      // Ended, or the server stalled: what is left of it does not sound later.
      voice_ticket_ = 0;
      mailbox_.Post({});
    }
  }
  // Played out, or cut off by a stop or a newer tone: the stream rests a spell on, unless a tone
  // sounds then.
  LoopLock loop_lock(loop_);
  ArmRestTimerLocked();
}

bool PipeWireSoundOutput::Connected() const {
  std::lock_guard lock(mutex_);
  return core_link_ == Link::Ready;
}

}  // namespace platform
