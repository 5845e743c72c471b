/*
 * Turns floating-point samples into 16-bit integers and writes them as a WAVE file, built byte by
 * byte in memory and sent to the stream in one write.
 */
#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tonegen {

std::vector<std::int16_t> Quantise(std::span<const double> x) {
  std::vector<std::int16_t> out(x.size());
  for (std::size_t n = 0; n < x.size(); ++n)
    out[n] = static_cast<std::int16_t>(std::clamp(std::lround(x[n] * 32768.0), -32768L, 32767L));
  return out;
}

bool WriteWave(const std::string& path, std::span<const std::int16_t> samples) {
  std::vector<unsigned char> b;
  b.reserve(44 + 2 * samples.size());
  auto text = [&b](const char* s) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(s[i]));
  };
  // Shifting puts the low byte first whatever the byte order of the host.
  auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(2 * samples.size());
  text("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes; for lamp 8 it
  // is 36 + 8378 = 8414.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);     // fmt chunk size
  u16(1);      // PCM
  u16(1);      // mono
  u32(44100);  // samples per second
  u32(88200);  // bytes per second
  u16(2);      // block align
  u16(16);     // bits per sample
  text("data");
  u32(dataBytes);
  for (std::int16_t v : samples) u16(static_cast<std::uint16_t>(v));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // After a failed open this write does nothing and the stream tests false below.
  file.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(file);
}

}  // namespace tonegen
