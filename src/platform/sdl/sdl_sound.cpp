// SDL2 audio output with one voice.
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/resources.h"
#include "platform/translate.h"
#include "platform/wave.h"
#include "res/app_names.h"

namespace platform {

// ---- Keeping the libraries quiet ---------------------------------------------------------------

namespace {

// ALSA's error handler type; it is variadic, like printf.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void DiscardAlsaError(const char*, int, const char*, int, const char*, ...) {}

SDL_LogOutputFunction g_previous_log_output = nullptr;
void* g_previous_log_userdata = nullptr;

void FilterSdlLog(void* /*userdata*/, int category, SDL_LogPriority priority, const char* message) {
  if (category == SDL_LOG_CATEGORY_AUDIO) return;  // e.g. the disk driver's banner
  if (g_previous_log_output) g_previous_log_output(g_previous_log_userdata, category, priority, message);
}

// Once per process, before SDL's audio starts: ALSA prints to standard error when it finds no
// card, and SDL logs audio notices there. Neither tells the player anything, so both are dropped.
// SDL loads the same libasound, so the handler set here is the one it sees; the library is left
// loaded so that the handler stays valid.
void QuietAudioLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
      using SetHandler = int (*)(AlsaErrorHandler);
      if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&DiscardAlsaError);
    }
    SDL_LogGetOutputFunction(&g_previous_log_output, &g_previous_log_userdata);
    SDL_LogSetOutputFunction(&FilterSdlLog, nullptr);
  });
}

// SDL keeps a thread's error text in storage that it frees only for threads it started itself, and
// for the main one at SDL_Quit. The output is made, woken and closed on threads of ours (the
// opening thread, tone workers, the idle thread), so each of those hands its storage back as it
// ends. Called before a thread's first SDL call that may set an error.
void ReleaseSdlStorageWhenThreadEnds() {
  struct Release {
    ~Release() { SDL_TLSCleanup(); }
  };
  thread_local Release release;
}

// SDL's audio starts, closes devices and ends one call at a time: a quit would otherwise close,
// under a close still waiting for its server, the same device, and an output made just after
// another has gone would start SDL's audio while the last close is still ending it.
std::mutex& AudioLifecycle() {
  static std::mutex lifecycle;
  return lifecycle;
}

}  // namespace

// ---- The output --------------------------------------------------------------------------------

SdlSoundOutput::SdlSoundOutput() : SdlSoundOutput(Options{}) {}

SdlSoundOutput::SdlSoundOutput(const Options& options) : options_(options) {
  QuietAudioLibraries();
  ReleaseSdlStorageWhenThreadEnds();
  // The audio subsystem brings SDL's event subsystem, which would otherwise take over SIGINT and
  // SIGTERM from the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, std::string(kAppName).c_str());
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, Translate("Sound", "Lamp tones").c_str());
  // Mixers file the stream under games. The PulseAudio back end takes the role, the icon and the id
  // from the environment instead, which PrepareSoundOutput sets before any thread starts.
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
  {
    std::lock_guard lifecycle_lock(AudioLifecycle());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      SDL_ClearError();
      return;
    }
  }
  audio_initialised_ = true;
  buffer_frames_ = std::clamp(options_.buffer_frames, 16, 8192);
  {
    std::lock_guard device_lock(device_mutex_);
    if (!OpenDeviceLocked()) {
      std::lock_guard lifecycle_lock(AudioLifecycle());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audio_initialised_ = false;
      return;
    }
  }
  available_ = true;
  if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;

  // Every built-in tone, decoded before the first lamp lights.
  tones_.DecodeAll();

  {
    std::lock_guard device_lock(device_mutex_);
    // With idle closing, the device that told whether one can be opened goes again at once: the
    // first play opens it like any play after an idle spell, and a program that has not played
    // yet costs no audio wake-ups.
    if (options_.idle_close.count() > 0) {
      CloseBounded(device_.exchange(0), false);
    } else {
      RunDeviceLocked();
    }
    std::lock_guard lock(mutex_);
    last_activity_ = std::chrono::steady_clock::now();
  }
  if (options_.idle_close.count() > 0) idle_thread_ = std::thread([this] { IdleLoop(); });
}

SdlSoundOutput::~SdlSoundOutput() {
  {
    std::unique_lock lock(mutex_);
    closing_ = true;
    ++tickets_;
    ClearVoiceLocked();
    changed_.notify_all();
    idle_changed_.notify_all();
  }
  if (idle_thread_.joinable()) idle_thread_.join();
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return callers_ == 0; });
  }
  std::lock_guard device_lock(device_mutex_);
  if (audio_initialised_) CloseBounded(device_.exchange(0), true);
}

void SdlSoundOutput::CloseBounded(std::uint32_t device, bool quit_audio) {
  if (device != 0 && callback_target_) {
    std::lock_guard lock(callback_target_->mutex);  // waits for a callback in progress
    callback_target_->output = nullptr;
  }
  struct Closing {
    std::mutex mutex;
    std::condition_variable done_changed;
    bool done = false;
  };
  auto closing = std::make_shared<Closing>();
  std::function<void(std::uint32_t)> close_device = options_.close_device;
  if (!close_device) close_device = [](std::uint32_t id) { SDL_CloseAudioDevice(id); };
  std::thread closer(
      [closing, device, quit_audio, close_device = std::move(close_device), target = std::move(callback_target_)] {
        ReleaseSdlStorageWhenThreadEnds();
        {
          std::lock_guard lifecycle_lock(AudioLifecycle());
          if (device != 0) close_device(device);  // joins SDL's audio thread, which may wait on the server
          if (quit_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        std::lock_guard lock(closing->mutex);
        closing->done = true;
        closing->done_changed.notify_all();
      });
  std::unique_lock lock(closing->mutex);
  if (closing->done_changed.wait_for(lock, options_.close_bound, [&] { return closing->done; })) {
    lock.unlock();
    closer.join();
  } else {
    closer.detach();  // the process may end before it does; nothing of the output is left to it
  }
}

bool SdlSoundOutput::OpenDeviceLocked() {
  ReleaseSdlStorageWhenThreadEnds();
  SDL_AudioSpec wanted{};
  wanted.freq = kToneSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(buffer_frames_);
  auto target = std::make_shared<CallbackTarget>();
  target->output = this;
  wanted.callback = &SdlSoundOutput::AudioCallback;
  wanted.userdata = target.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware wants, and the callback always
  // sees this format and buffer size.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_ClearError();
    return false;
  }
  {
    // The device is paused, so its callback is not running yet.
    std::lock_guard lock(mutex_);
    frames_handed_ = 0;
    lead_left_ = kOpenLeadFrames;
  }
  callback_target_ = std::move(target);
  device_ = device;
  return true;
}

void SdlSoundOutput::RunDeviceLocked() {
  // The device runs from now on, handing silence over while no voice sounds, so a play has only
  // to wait for the next buffer.
  SDL_PauseAudioDevice(device_, 0);
}

bool SdlSoundOutput::WakeDevice() {
  std::lock_guard device_lock(device_mutex_);
  // SDL stops a device whose sound server has gone (killed, or restarted as desktops do when a
  // headset connects) and from then on runs its callback into nothing. Such a device is closed and
  // a new one opened, so that this tone goes to the server that answers now.
  if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) CloseBounded(device_.exchange(0), false);
  const bool reopened = device_ == 0 && OpenDeviceLocked();
  if (reopened) RunDeviceLocked();
  std::lock_guard lock(mutex_);
  last_activity_ = std::chrono::steady_clock::now();
  if (reopened) idle_changed_.notify_all();
  return device_ != 0;
}

bool SdlSoundOutput::CloseIfIdle(std::chrono::steady_clock::time_point now) {
  std::lock_guard device_lock(device_mutex_);
  if (device_ == 0) return false;
  {
    std::lock_guard lock(mutex_);
    if (closing_ || callers_ > 0 || voice_ticket_ != 0 || now - last_activity_ < options_.idle_close) return false;
  }
  // A play counts as a caller before it wakes the device, and wakes it under device_mutex_, so none
  // can start a voice on the device being closed.
  CloseBounded(device_.exchange(0), false);
  return true;
}

void SdlSoundOutput::IdleLoop() {
  std::unique_lock lock(mutex_);
  auto due = last_activity_ + options_.idle_close;
  while (!closing_) {
    if (device_ == 0) {
      idle_changed_.wait(lock, [this] { return closing_ || device_ != 0; });
      due = last_activity_ + options_.idle_close;
      continue;
    }
    idle_changed_.wait_until(lock, due, [this] { return closing_; });
    if (closing_) break;
    const auto now = std::chrono::steady_clock::now();
    if (now < last_activity_ + options_.idle_close) {
      due = last_activity_ + options_.idle_close;
      continue;
    }
    lock.unlock();
    const bool closed = CloseIfIdle(now);
    lock.lock();
    // A play in progress kept the device: look again one idle period on.
    if (!closed) due = std::max(last_activity_, now) + options_.idle_close;
  }
}

void SdlSoundOutput::Stop() {
  std::lock_guard lock(mutex_);
  ++tickets_;
  if (voice_ticket_ != 0) {
    ClearVoiceLocked();
    changed_.notify_all();
  }
}

void SdlSoundOutput::PlayResource(int id) {
  if (!available_) return;
  const std::uint64_t ticket = Enter();
  if (ticket != 0) {
    const std::vector<std::int16_t>* tone = tones_.Find(id);
    if (tone && WakeDevice()) PlaySamples(ticket, tone->data(), tone->size(), id);
    Leave();
  }
}

void SdlSoundOutput::PlayWave(std::span<const std::uint8_t> wave) {
  if (!available_) return;
  const std::uint64_t ticket = Enter();
  if (ticket != 0) {
    const std::optional<std::vector<std::int16_t>> samples = ParseWave(wave);
    if (samples && WakeDevice()) PlaySamples(ticket, samples->data(), samples->size(), 0);
    Leave();
  }
}

std::uint64_t SdlSoundOutput::Enter() {
  std::lock_guard lock(mutex_);
  if (closing_) return 0;
  ++callers_;
  return ++tickets_;
}

void SdlSoundOutput::Leave() {
  std::lock_guard lock(mutex_);
  --callers_;
  last_activity_ = std::chrono::steady_clock::now();
  if (closing_) changed_.notify_all();  // the destructor waits for the last caller to leave
}

void SdlSoundOutput::PlaySamples(std::uint64_t ticket, const std::int16_t* samples, std::size_t count, int id) {
  std::unique_lock lock(mutex_);
  // A stop, or a play entered later, came while this one was looking its samples up: it is over.
  if (closing_ || tickets_ != ticket || count == 0) return;
  ClearVoiceLocked();
  voice_ticket_ = ticket;
  voice_samples_ = samples;
  voice_count_ = count;
  voice_position_ = 0;
  voice_id_ = id;
  ++voices_started_;
  changed_.notify_all();  // the play that was sounding has been cut off

  const auto length = std::chrono::microseconds(static_cast<std::int64_t>(count) * 1000000 / kToneSampleRate);
  const auto deadline = std::chrono::steady_clock::now() + length + options_.stall_margin;
  const bool ended = changed_.wait_until(lock, deadline, [&] { return closing_ || voice_ticket_ != ticket; });
  // The device has stalled: end the voice here, so that nothing refers to the samples any more.
  if (!ended) ClearVoiceLocked();
}

void SdlSoundOutput::ClearVoiceLocked() {
  voice_ticket_ = 0;
  voice_samples_ = nullptr;
  voice_count_ = 0;
  voice_position_ = 0;
  voice_id_ = 0;
  voice_draining_ = false;
}

void SdlSoundOutput::AudioCallback(void* target, std::uint8_t* stream, int len) {
  const std::size_t bytes = len > 0 ? static_cast<std::size_t>(len) : 0;
  auto* const callback_target = static_cast<CallbackTarget*>(target);
  std::lock_guard lock(callback_target->mutex);
  if (callback_target->output) {
    callback_target->output->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t));
  } else {
    std::memset(stream, 0, bytes);
  }
}

void SdlSoundOutput::Mix(std::int16_t* out, std::size_t frames) {
  std::optional<VoiceStart> started;
  bool ended = false;
  std::size_t lead = 0;
  std::size_t written = 0;
  {
    std::lock_guard lock(mutex_);
    lead = static_cast<std::size_t>(std::min<std::uint64_t>(lead_left_, frames));
    lead_left_ -= lead;
    if (voice_draining_) {
      // The buffer with the voice's last samples has gone to the device: the tone has ended.
      ClearVoiceLocked();
      ended = true;
    } else if (voice_ticket_ != 0 && lead < frames) {
      if (voice_position_ == 0) {
        started = VoiceStart{voice_ticket_, voice_id_, frames_handed_ + lead, std::chrono::steady_clock::now()};
        last_start_ = started;
      }
      written = std::min(frames - lead, voice_count_ - voice_position_);
      std::memcpy(out + lead, voice_samples_ + voice_position_, written * sizeof(std::int16_t));
      voice_position_ += written;
      if (voice_position_ == voice_count_) voice_draining_ = true;
    }
    frames_handed_ += frames;
  }
  std::memset(out, 0, lead * sizeof(std::int16_t));
  std::memset(out + lead + written, 0, (frames - lead - written) * sizeof(std::int16_t));
  if (ended) changed_.notify_all();
  if (started) {
    std::lock_guard lock(observer_mutex_);
    if (observer_) observer_(*started);
  }
}

void SdlSoundOutput::SetVoiceStartObserver(VoiceStartObserver observer) {
  std::lock_guard lock(observer_mutex_);
  observer_ = std::move(observer);
}

std::optional<SdlSoundOutput::VoiceStart> SdlSoundOutput::LastVoiceStart() const {
  std::lock_guard lock(mutex_);
  return last_start_;
}

std::uint64_t SdlSoundOutput::FramesHanded() const {
  std::lock_guard lock(mutex_);
  return frames_handed_;
}

std::uint64_t SdlSoundOutput::VoicesStarted() const {
  std::lock_guard lock(mutex_);
  return voices_started_;
}

}  // namespace platform
