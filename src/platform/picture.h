// A picture decoded once into 32-bit pixels, ready to be copied opaquely.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, top row first, 0xFFRRGGBB

  bool IsNull() const { return width <= 0 || height <= 0; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Decodes an uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits per pixel); nothing on malformed input.
std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> bytes);

// The built-in bitmap resource `id`, decoded; an empty picture when it is missing or malformed.
Picture LoadBitmapResource(int id);

}  // namespace platform
