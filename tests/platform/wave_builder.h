// Builds RIFF WAVE bytes, well-formed or not, for the sound output's tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace sound_test {

using Bytes = std::vector<std::uint8_t>;

inline void Append16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Append32(Bytes& b, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF));
}

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF);
}

struct FmtFields {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint32_t byte_rate = 88200;
  std::uint16_t align = 2;
  std::uint16_t bits = 16;
};

inline Bytes FmtBody(const FmtFields& f) {
  Bytes b;
  Append16(b, f.tag);
  Append16(b, f.channels);
  Append32(b, f.rate);
  Append32(b, f.byte_rate);
  Append16(b, f.align);
  Append16(b, f.bits);
  return b;
}

// WAVE_FORMAT_EXTENSIBLE, mono 16-bit 44100 Hz, with the PCM sub-format or (pcm false) IEEE float's.
inline Bytes ExtensibleFmtBody(bool pcm) {
  FmtFields f;
  f.tag = 0xFFFE;
  Bytes b = FmtBody(f);
  Append16(b, 22);  // extension size
  Append16(b, 16);  // valid bits
  Append32(b, 4);   // channel mask: front centre
  Append16(b, pcm ? 1 : 3);
  const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  b.insert(b.end(), tail, tail + 14);
  return b;
}

inline Bytes PcmBody(const std::vector<std::int16_t>& samples) {
  Bytes b;
  for (std::int16_t s : samples) Append16(b, static_cast<std::uint16_t>(s));
  return b;
}

// A chunk with its header and, for an odd size, its pad byte.
inline Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes b(tag, tag + 4);
  Append32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}

inline Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes inner = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
  Bytes b = {'R', 'I', 'F', 'F'};
  Append32(b, static_cast<std::uint32_t>(inner.size()));
  b.insert(b.end(), inner.begin(), inner.end());
  return b;
}

}  // namespace sound_test
