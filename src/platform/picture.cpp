// Decoding of the built-in bitmaps; the bytes are checked as if they came from outside.
#include "platform/picture.h"

#include "platform/resources.h"

namespace platform {
namespace {

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

}  // namespace

std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const std::uint32_t dataOffset = Le(b, 10, 4);
  const std::uint32_t headerSize = Le(b, 14, 4);
  if (headerSize < 40 || 14u + headerSize > b.size()) return std::nullopt;
  const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
  auto height = static_cast<std::int32_t>(Le(b, 22, 4));
  const std::uint32_t bpp = Le(b, 28, 2);
  const std::uint32_t compression = Le(b, 30, 4);
  std::uint32_t colours = Le(b, 46, 4);
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
  if (compression != 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) return std::nullopt;

  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
    const std::size_t palAt = 14u + headerSize;
    if (palAt + 4u * colours > b.size()) return std::nullopt;
    for (std::uint32_t i = 0; i < colours; ++i) palette.push_back(0xFF000000u | (Le(b, palAt + 4u * i, 4) & 0xFFFFFFu));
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
        case 24: out[x] = 0xFF000000u | Le(b, row + 3 * ux, 3); break;
        default: out[x] = 0xFF000000u | (Le(b, row + 4 * ux, 4) & 0xFFFFFFu); break;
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
