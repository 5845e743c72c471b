// A picture decoded once into 32-bit pixels, ready to be copied opaquely, with its renditions for finer screens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/resources.h"

namespace platform {

struct PictureRenditions;

struct Picture {
  int width = 0;
  int height = 0;
  // Row-major, top row first, 0xFFRRGGBB. A picture loaded on demand decodes them on first use
  // (At, Rendition); until then `undecoded` holds the built-in bytes they come from.
  mutable std::vector<std::uint32_t> pixels;
  mutable std::span<const std::uint8_t> undecoded;

  // The same picture drawn at each scale of kFinerBitmapKinds, still encoded as bitmaps: each is
  // decoded the first time a screen needs it, so a screen at 1x holds none of them and a screen
  // at 3x never the 2x one. Empty where the build has none.
  std::array<std::span<const std::uint8_t>, kFinerBitmapKinds.size()> finerBitmaps;
  // For a picture not worth keeping decoded at its finer scales (the board, which the frame keeps
  // once drawn; an overlay, small enough to decode afresh each time its lamp is drawn): there its
  // finer drawings are decoded in bands as they are drawn (DrawInBands) and never held whole.
  bool drawnInBands = false;
  // For a lit overlay: the picture it is laid over and where its top-left corner lies on it, so
  // that a resampled overlay matches the resampled backdrop wherever the two pictures agree.
  const Picture* backdrop = nullptr;
  Point backdropAt;
  // What was made from this picture for device scales; copies of the picture share it.
  mutable std::shared_ptr<PictureRenditions> renditions;

  bool IsNull() const { return width <= 0 || height <= 0; }
  std::uint32_t At(int x, int y) const {
    if (!undecoded.empty()) DecodePending();
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
  // Decodes the pixels of a picture loaded on demand.
  void DecodePending() const;
};

// Decodes an uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits per pixel); nothing on malformed input.
std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> bytes);

// The built-in bitmap resource `id`, decoded, with its finer drawings attached where the build has
// them; an empty picture when it is missing or malformed.
Picture LoadBitmapResource(int id);
// The same with its size read and its pixels left encoded until first used, so that a picture a
// screen never shows at its own size (an overlay before its lamp lights, any 1x picture on a
// finer screen) is never decoded.
Picture LoadBitmapResourceOnDemand(int id);

// Marks `overlay` as laid over `backdrop` with its top-left corner at `at` on it. The backdrop must
// outlive the overlay's renditions.
void LayOver(Picture& overlay, const Picture& backdrop, Point at);

// The picture as a device of `scale` device pixels per client pixel shows it with its top-left
// corner at client (x, y): the device pixels DeviceEdge(x) to DeviceEdge(x + width), and the same
// for rows. At scale 1 the picture itself; at 2 or 3 its drawing at that scale; at any other
// scale the nearest drawing at least as fine (the finest above 3, the picture itself below 1)
// resampled once with an area filter in linear light and kept. Never a picture enlarged, unless
// the build has no finer drawing.
const Picture& Rendition(const Picture& picture, double scale, int x, int y);

// The bytes the picture's decoded pixels take, with its finer drawings and renditions decoded so far.
std::size_t DecodedBytes(const Picture& picture);

// Where `picture` is drawn in bands and `scale` is one of its finer drawings' scales, not decoded
// whole already: hands the part `part` of that drawing (device pixels counted from the picture's
// top-left corner) to `draw` in bands, top to bottom, each with the device pixel of the picture
// its top-left corner is, giving back the encoded bytes as it goes, and answers true (drawing
// nothing for a part outside the picture). Otherwise answers false, and the caller draws the
// picture's Rendition.
bool DrawInBands(const Picture& picture, double scale, const Rect& part,
                 const std::function<void(const Picture& band, Point at)>& draw);

}  // namespace platform
