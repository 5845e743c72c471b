// Windows-1252 to UTF-8 and back, for the names in the score file.
#include "scores/cp1252.h"

#include <array>
#include <cstdint>

namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80u];
  return byte;
}

// Handles code points up to 0xFFFF only, since there is no four-byte form. That is enough for
// CodePointOf, whose largest result is 0x2122. For example 0x20AC becomes the bytes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next code point of `s` from `at`, moving `at` past it; nothing for malformed input.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& at) {
  // The caller must make sure that `at` is inside `s`; both loops below test it first.
  const auto lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  // The smallest code point that needs a sequence of this length, used below to reject overlong
  // forms.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07u, least = 0x10000;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    if (at >= s.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(s[at++]);
    // The offending byte has already been consumed here, so a caller that goes on after a failure
    // must set `at` back itself.
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3Fu);
  }
  // C0 80 decodes to 0, below its least value of 0x80, and is refused as overlong; surrogates and
  // values above 0x10FFFF are refused too.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char b : bytes) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(b)));
  return out;
}

// U+0080 to U+009F are left to the table search: U+0081 is found at index 1 and gives 0x81, while
// U+0080 is not in the table and gives nothing.
std::optional<unsigned char> Cp1252ByteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> c = NextCodePoint(utf8, at);
    if (!c) return std::nullopt;
    const std::optional<unsigned char> byte = Cp1252ByteOf(*c);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string Utf8ToCp1252Lossy(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t start = at;
    const std::optional<char32_t> c = NextCodePoint(utf8, at);
    const std::optional<unsigned char> byte = c ? Cp1252ByteOf(*c) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    // Each byte of a malformed sequence becomes a '?' of its own.
    if (!c) at = start + 1;
  }
  return out;
}
