// The program's one voice on SDL2 audio: a device opened once, a callback that mixes one tone,
// a stop that ends it at once and a play that blocks until its tone has ended or been cut off.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound_output.h"
#include "platform/tone_cache.h"
#include "platform/wave.h"

namespace platform {

// Silence handed to a freshly opened device before any voice (see SdlSoundOutput): one buffer,
// 5.8 ms, four times the most that a starting PulseAudio stream has been seen to drop.
inline constexpr int kOpenLeadFrames = 256;

// SDL2's audio subsystem alone (no video), one device opened at construction (to learn whether one
// can be), a callback that hands the one voice's samples to the device.
//
// A sound server starts a new stream before its first data can reach it, and the server drops the
// part of that data it has already passed (PulseAudio with a sink that rewinds: the first 30 to 65
// samples). So after every open the device is handed `kOpenLeadFrames` of silence before a voice
// may start, and what the server loses is silence.
//
// A running device wakes the process for every buffer, silent or not. After `Options::idle_close`
// with nothing to play, the device is closed, and the next play opens it again before it starts
// its voice, so a game that waits costs no audio wake-ups; a game that runs too, as its player
// thinks (the output takes no KeepReady: its open device would wake the process at every buffer).
// With idle closing the device opened at construction is closed at once, until the first play.
//
// Where no device can be opened (no sound server, a driver that is not there), the output is
// silent: every play returns at once, nothing is shown and nothing is printed. ALSA's and SDL's
// audio diagnostics are kept off standard error for the whole process.
//
// A play never waits longer than its tone's length plus `Options::stall_margin`, even when the
// device stops calling back; a tone that runs out of time that way is cut off.
//
// Lifetime: the output must outlive every call into it. The destructor ends the sound, wakes every
// blocked play and waits for the calls in progress to leave before it closes the device, but a
// call that starts after destruction has begun is undefined: join or drain the callers first.
// Closing waits for the device no longer than `Options::close_bound`: a device that takes longer
// is closed on a thread of its own, and the audio callback no longer reaches the output.
class SdlSoundOutput : public SoundOutput {
 public:
  struct Options {
    // Device buffer in frames: the latency from a play to its first sample is up to one buffer.
    int buffer_frames = 256;
    // How long past its tone's length a play may wait for a device that has stalled.
    std::chrono::milliseconds stall_margin{200};
    // How long the device stays open after the last play has ended; zero: until CloseIfIdle.
    std::chrono::milliseconds idle_close{10000};
    // How long a close waits for the device to go (the destructor's and the idle close's alike).
    // SDL's close waits for its audio thread, which waits for the sound server; a server that has
    // stopped answering would otherwise hold the program's exit for as long as it stays stopped.
    // A close that runs out of time is left to finish by itself.
    std::chrono::milliseconds close_bound{1000};
    // Closes an SDL audio device; SDL_CloseAudioDevice unless a test puts a slow one here.
    std::function<void(std::uint32_t device)> close_device;
  };

  // The moment a voice's first sample was handed to the device (in the audio callback).
  struct VoiceStart {
    std::uint64_t generation = 0;  // of the play that started the voice; grows with every play
    int resource_id = 0;           // 0 for PlayWave
    std::uint64_t frame = 0;       // position of that first sample in the output stream since the open
    std::chrono::steady_clock::time_point time{};
  };
  // Called on the audio thread, with no lock of the output held, each time a voice's first sample
  // has been handed to the device. It may call Stop; it must not call a play (which would wait for
  // the audio thread it is blocking) nor SetVoiceStartObserver.
  using VoiceStartObserver = std::function<void(const VoiceStart&)>;

  SdlSoundOutput();
  explicit SdlSoundOutput(const Options& options);
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  // Ends whatever sound plays, at once, from any thread, and wakes the play that it belonged to.
  // A play that has been entered but has not started its voice yet does not start it.
  void Stop() override;
  // Plays WAVE resource `id` (decoded once and cached) as the one voice, cutting off the sound that
  // plays, and blocks until it has ended (its last sample consumed by the device) or been cut off
  // by another play or a stop. Returns at once with no device, or when the resource is missing or
  // refused by ParseWave; a refused resource leaves the sounding voice alone (though, as the newer
  // call, it still wins over a play entered before it that has not started its voice yet).
  void PlayResource(int id) override;
  // The same for WAVE bytes of the caller's, decoded for this call; they need only last the call.
  void PlayWave(std::span<const std::uint8_t> wave);

  // Whether a device could be opened at construction; plays are silent without one.
  bool HasDevice() const { return available_; }
  // Whether the device is open now: it is closed while idle and opened again by the next play.
  bool DeviceOpen() const { return device_ != 0; }
  // Closes the device when no play is in progress and the last one ended `idle_close` or more
  // before `now`; returns whether it closed it. The output calls it itself when idle_close is set.
  bool CloseIfIdle(std::chrono::steady_clock::time_point now);
  // The SDL audio driver in use ("pulseaudio", "alsa", "disk", "dummy", ...), empty with no device.
  const std::string& DriverName() const { return driver_; }
  // The SDL audio device id, 0 with no device or while it is closed.
  std::uint32_t DeviceId() const { return device_; }
  // The buffer size, in frames, that the callback is asked to fill.
  int BufferFrames() const { return buffer_frames_; }

  // Observation for tests and measurements.
  void SetVoiceStartObserver(VoiceStartObserver observer);
  std::optional<VoiceStart> LastVoiceStart() const;
  // Frames handed to the device since it was last opened (tone and silence alike): a position in
  // its output stream, which starts anew with every open.
  std::uint64_t FramesHanded() const;
  // Voices that plays have started so far.
  std::uint64_t VoicesStarted() const;

 private:
  // Both with device_mutex_ held. The device opens paused.
  bool OpenDeviceLocked();
  void RunDeviceLocked();
  // Opens the device again if idleness closed it; false when it cannot be opened.
  bool WakeDevice();
  void IdleLoop();

  // Entering a play takes a ticket: the newest ticket, if no stop came after it, owns the voice.
  std::uint64_t Enter();
  void Leave();
  void PlaySamples(std::uint64_t ticket, const std::int16_t* samples, std::size_t count, int id);
  void ClearVoiceLocked();
  void Mix(std::int16_t* out, std::size_t frames);
  static void AudioCallback(void* target, std::uint8_t* stream, int len);
  // Closes `device` (and SDL's audio with it when `quit_audio`) on a thread of its own, waiting
  // for it up to the close bound; the device's callback reaches the output no more.
  void CloseBounded(std::uint32_t device, bool quit_audio);

  // What an open device's callback mixes for: the output, until that device is being closed. The
  // callback holds `mutex` while it mixes; the closing thread keeps the target alive until SDL's
  // close has returned, however long after the output is gone.
  struct CallbackTarget {
    std::mutex mutex;
    SdlSoundOutput* output = nullptr;
  };

  const Options options_;
  bool available_ = false;  // set in the constructor only
  // Opened and closed under device_mutex_, never while mutex_ is held: SDL's calls wait for the
  // audio thread, which takes mutex_ in the callback. Lock order: device_mutex_, then mutex_.
  std::mutex device_mutex_;
  std::atomic<std::uint32_t> device_{0};
  std::shared_ptr<CallbackTarget> callback_target_;  // of the open device; under device_mutex_
  bool audio_initialised_ = false;
  std::string driver_;
  int buffer_frames_ = 0;

  ToneCache tones_;

  // Everything below is guarded by mutex_, which the audio callback takes for each buffer.
  mutable std::mutex mutex_;
  std::condition_variable changed_;  // the voice ended or changed, or the output is closing
  std::uint64_t tickets_ = 0;        // last ticket given out; a stop takes one too
  std::uint64_t voice_ticket_ = 0;   // ticket of the sounding voice, 0 when silent
  const std::int16_t* voice_samples_ = nullptr;
  std::size_t voice_count_ = 0;
  std::size_t voice_position_ = 0;
  int voice_id_ = 0;
  bool voice_draining_ = false;  // all samples handed over; ends at the device's next request
  bool closing_ = false;
  int callers_ = 0;                                        // plays in progress
  std::chrono::steady_clock::time_point last_activity_{};  // a play's start or end
  std::condition_variable idle_changed_;                   // for the idle thread: the output closes or reopened
  std::uint64_t frames_handed_ = 0;                        // since the device was opened
  std::uint64_t lead_left_ = 0;                            // frames of silence still due before a voice may start
  std::uint64_t voices_started_ = 0;
  std::optional<VoiceStart> last_start_;

  std::mutex observer_mutex_;
  VoiceStartObserver observer_;  // guarded by observer_mutex_

  std::thread idle_thread_;  // closes the device once idle; runs while idle_close is set
};

}  // namespace platform
