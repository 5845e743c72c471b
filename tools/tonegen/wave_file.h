// RIFF WAVE files: PCM, mono, 44.1 kHz, 16-bit signed little-endian, the canonical 44-byte header.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tonegen {

// Rounds full-scale-1.0 samples to 16 bits (full scale 32768, clamped to the 16-bit range).
std::vector<std::int16_t> Quantise(std::span<const double> x);

// Writes the file; false when it cannot be written.
bool WriteWave(const std::string& path, std::span<const std::int16_t> samples);

}  // namespace tonegen
