// The one sound format the program plays, and its decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The one format the output plays: RIFF WAVE, PCM, mono, 44,100 Hz, 16-bit signed little-endian.
inline constexpr int kToneSampleRate = 44100;

// Decodes a WAVE file of that format into samples in host byte order. Anything else (truncated,
// chunks running past the end, no "fmt " or "data" chunk, another encoding, channel count, rate or
// sample size) is refused with nullopt, and `why`, when given, says what was wrong. Chunks other
// than "fmt " and "data" are skipped, odd-sized chunks are padded as RIFF says, and
// WAVE_FORMAT_EXTENSIBLE with the PCM sub-format is accepted.
std::optional<std::vector<std::int16_t>> ParseWave(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

}  // namespace platform
