// The sounding tone, passed from the plays to the graph's real-time thread without a lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// A sequence lock with one slot: the plays post under a lock of their own, and the real-time thread,
// which must never wait for a thread of lower priority, takes what was posted. A take that meets a
// post under way takes nothing this time and finds it at the next cycle. The samples a voice points
// to must outlive every take that may return it.
class VoiceMailbox {
 public:
  struct Voice {
    const std::int16_t* samples = nullptr;  // null: silence
    std::size_t size = 0;
    std::uint64_t ticket = 0;
  };

  // For writers, one at a time.
  void Post(const Voice& voice) {
    const std::uint64_t sequence = sequence_.load(std::memory_order_relaxed);
    sequence_.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    samples_.store(voice.samples, std::memory_order_relaxed);
    size_.store(voice.size, std::memory_order_relaxed);
    ticket_.store(voice.ticket, std::memory_order_relaxed);
    sequence_.store(sequence + 2, std::memory_order_release);
  }

  // For the one reader: the voice posted since its last take, if one was and no post is under way.
  std::optional<Voice> TakeNew() {
    const std::uint64_t before = sequence_.load(std::memory_order_acquire);
    if ((before & 1) != 0 || before == taken_) return std::nullopt;
    const Voice voice{samples_.load(std::memory_order_relaxed), size_.load(std::memory_order_relaxed),
                      ticket_.load(std::memory_order_relaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence_.load(std::memory_order_relaxed) != before) return std::nullopt;
    taken_ = before;
    return voice;
  }

 private:
  std::atomic<std::uint64_t> sequence_{0};  // odd while a post is under way
  std::atomic<const std::int16_t*> samples_{nullptr};
  std::atomic<std::size_t> size_{0};
  std::atomic<std::uint64_t> ticket_{0};
  std::uint64_t taken_ = 0;  // the reader's own: the sequence of its last take
};

}  // namespace platform
