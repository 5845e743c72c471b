// Decoding of the built-in bitmaps; the bytes are checked as if they came from outside.
#include "platform/picture.h"

#include "platform/little_endian.h"
#include "platform/resources.h"

namespace platform {
std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const std::uint32_t dataOffset = ReadLe32(b.data() + 10);
  const std::uint32_t headerSize = ReadLe32(b.data() + 14);
  if (headerSize < 40 || 14u + headerSize > b.size()) return std::nullopt;
  const auto width = static_cast<std::int32_t>(ReadLe32(b.data() + 18));
  auto height = static_cast<std::int32_t>(ReadLe32(b.data() + 22));
  const std::uint32_t bpp = ReadLe16(b.data() + 28);
  const std::uint32_t compression = ReadLe32(b.data() + 30);
  std::uint32_t colours = ReadLe32(b.data() + 46);
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
  if (compression != 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) return std::nullopt;

  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
    const std::size_t palAt = 14u + headerSize;
    if (palAt + 4u * colours > b.size()) return std::nullopt;
    for (std::uint32_t i = 0; i < colours; ++i) palette.push_back(0xFF000000u | (ReadLe32(b.data() + palAt + 4u * i) & 0xFFFFFFu));
    palette.resize(1u << bpp, 0xFF000000u);
  }
  const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  if (dataOffset > b.size() || stride * static_cast<std::size_t>(height) > b.size() - dataOffset) return std::nullopt;

  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::size_t row = dataOffset + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
    std::uint32_t* out = &pic.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
    for (int x = 0; x < width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      switch (bpp) {
        case 1: out[x] = palette[(b[row + ux / 8] >> (7 - ux % 8)) & 1]; break;
        case 4: out[x] = palette[(b[row + ux / 2] >> (ux % 2 ? 0 : 4)) & 15]; break;
        case 8: out[x] = palette[b[row + ux]]; break;
        case 24: out[x] = 0xFF000000u | ReadLe24(b.data() + row + 3 * ux); break;
        default: out[x] = 0xFF000000u | (ReadLe32(b.data() + row + 4 * ux) & 0xFFFFFFu); break;
      }
    }
  }
  return pic;
}

Picture LoadBitmapResource(int id) {
  auto decoded = DecodeBmp(FindResource(ResourceKind::Bitmap, id));
  return decoded ? std::move(*decoded) : Picture{};
}

}  // namespace platform
