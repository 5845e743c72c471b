// The WAVE decoder for the built-in tones; the bytes are checked as if they came from outside.
#include "platform/wave.h"

#include <cstring>

#include "platform/little_endian.h"

namespace platform {

namespace {

bool IsTag(const std::uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM after its leading format code: 00000001-0000-0010-8000-00aa00389b71.
constexpr std::uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Checks a "fmt " chunk body against the one format that plays; nullptr when it is that format.
const char* CheckFormat(const std::uint8_t* body, std::uint32_t size) {
  if (size < 16) return "fmt chunk too short";
  std::uint16_t tag = ReadLe16(body);
  const std::uint16_t channels = ReadLe16(body + 2);
  const std::uint32_t rate = ReadLe32(body + 4);
  const std::uint32_t byte_rate = ReadLe32(body + 8);
  const std::uint16_t block_align = ReadLe16(body + 12);
  const std::uint16_t bits = ReadLe16(body + 14);
  if (tag == kFormatExtensible) {
    if (size < 40 || ReadLe16(body + 16) < 22) return "extensible fmt chunk too short";
    if (ReadLe16(body + 18) != 16) return "unsupported valid bits per sample";
    tag = ReadLe16(body + 24);
    if (std::memcmp(body + 26, kPcmGuidTail, sizeof kPcmGuidTail) != 0) return "unsupported sub-format";
  }
  if (tag != kFormatPcm) return "not PCM";
  if (channels != 1) return "not mono";
  if (rate != static_cast<std::uint32_t>(kToneSampleRate)) return "not 44100 Hz";
  if (bits != 16) return "not 16-bit";
  if (block_align != 2 || byte_rate != 2u * rate) return "inconsistent block alignment or byte rate";
  return nullptr;
}

}  // namespace

std::optional<std::vector<std::int16_t>> ParseWave(std::span<const std::uint8_t> bytes, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<std::vector<std::int16_t>> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const std::uint8_t* const b = bytes.data();
  const std::size_t n = bytes.size();
  if (n < 12) return refuse("too short for a RIFF header");
  if (!IsTag(b, "RIFF") || !IsTag(b + 8, "WAVE")) return refuse("not a RIFF WAVE file");
  const std::uint32_t riff_size = ReadLe32(b + 4);
  if (riff_size < 4) return refuse("RIFF size too small");
  if (riff_size > n - 8) return refuse("truncated: RIFF size beyond the data");
  const std::size_t end = 8 + static_cast<std::size_t>(riff_size);

  bool have_format = false;
  const std::uint8_t* data = nullptr;
  std::size_t data_size = 0;
  std::size_t pos = 12;
  while (end - pos >= 8) {  // bytes left too few for a chunk header are ignored
    const std::uint8_t* header = b + pos;
    const std::size_t body = pos + 8;
    const std::uint32_t size = ReadLe32(header + 4);
    if (size > end - body) return refuse("chunk runs past the end");
    if (IsTag(header, "fmt ") && !have_format) {
      if (const char* problem = CheckFormat(b + body, size)) return refuse(problem);
      have_format = true;
    } else if (IsTag(header, "data") && !data) {
      data = b + body;
      data_size = size;
    }
    // Chunks are padded to an even size; a last chunk may lack its pad byte.
    const std::size_t advance = static_cast<std::size_t>(size) + (size & 1u);
    pos = advance > end - body ? end : body + advance;
  }
  if (!have_format) return refuse("no fmt chunk");
  if (!data) return refuse("no data chunk");
  if (data_size % 2 != 0) return refuse("data is not a whole number of samples");

  std::vector<std::int16_t> samples(data_size / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(ReadLe16(data + 2 * i));
  return samples;
}

}  // namespace platform
