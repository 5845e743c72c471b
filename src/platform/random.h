// The C library's pseudo-random generator, with the classic linear congruential sequence of the
// original platform, so a game's lamps depend only on its seed.
#pragma once

#include <cstdint>

namespace platform {

class Random {
 public:
  void Seed(std::uint32_t seed) { state_ = seed; }
  // 0 to 32767.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

 private:
  std::uint32_t state_ = 1;
};

}  // namespace platform
