// The built-in tones of a sound output, each decoded once and kept while the output lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/resources.h"
#include "platform/wave.h"

namespace platform {

class ToneCache {
 public:
  // The samples of WAVE resource `id`, decoded at the first call; null when the resource is
  // missing or ParseWave refuses it. Entries are never removed or changed, so a voice may point
  // into them without holding any lock.
  const std::vector<std::int16_t>* Find(int id) {
    std::lock_guard lock(mutex_);
    auto found = tones_.find(id);
    if (found == tones_.end()) {
      std::unique_ptr<const std::vector<std::int16_t>> tone;
      if (auto samples = ParseWave(FindResource(ResourceKind::Wave, id)))
        tone = std::make_unique<const std::vector<std::int16_t>>(std::move(*samples));
      found = tones_.emplace(id, std::move(tone)).first;
    }
    return found->second.get();
  }

  // Decodes every built-in tone now, so that no lamp waits for its decoding.
  void DecodeAll() {
    for (std::size_t i = 0; i < kResourceCount; ++i) {
      if (kResourceTable[i].kind == ResourceKind::Wave) Find(kResourceTable[i].id);
    }
  }

 private:
  std::mutex mutex_;
  std::map<int, std::unique_ptr<const std::vector<std::int16_t>>> tones_;
};

}  // namespace platform
