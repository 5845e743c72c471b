// Names in the score file are 8-bit Windows-1252 text; the program shows and edits UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Every byte has a character: the five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) decode to the C1 controls of the same number, as the platform's own decoder does.
std::string Cp1252ToUtf8(std::string_view bytes);

// Nothing when some character has no Windows-1252 byte, or when `utf8` is not valid UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// The byte that holds `c`, if Windows-1252 has one.
std::optional<unsigned char> Cp1252ByteOf(char32_t c);

// Like Utf8ToCp1252, but a character without a byte, or a malformed sequence, becomes '?', as the
// platform's own encoder substitutes.
std::string Utf8ToCp1252Lossy(std::string_view utf8);
