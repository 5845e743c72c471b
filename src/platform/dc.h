// A drawing context over a painter: the drawing operations the view's paint code uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace platform {

// Colours are 0xRRGGBB.
constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// Fills with one colour.
struct Brush {
  std::uint32_t rgb = 0xFFFFFF;
};
// Solid, one pixel wide whatever width was asked for: on a finer screen, the whole number of device
// pixels nearest to one client pixel.
struct Pen {
  std::uint32_t rgb = 0x000000;
};

inline constexpr Brush kBlackBrush{Rgb(0, 0, 0)};
inline constexpr Brush kDarkGrayBrush{Rgb(64, 64, 64)};
inline constexpr Brush kWhiteBrush{Rgb(255, 255, 255)};
inline constexpr Pen kBlackPen{Rgb(0, 0, 0)};
inline constexpr Pen kWhitePen{Rgb(255, 255, 255)};

inline Brush CreateSolidBrush(std::uint32_t rgb) { return Brush{rgb}; }
inline Pen CreatePen(std::uint32_t rgb) { return Pen{rgb}; }

// The screen that point sizes are measured against.
inline constexpr int kScreenDpi = 96;

// A face at a size; releases its platform font when destroyed.
class Font {
 public:
  // `tenthsOfPoint` against the screen: the em height is tenths * 96 / 720 pixels, cut to a whole
  // number. "Arial" is drawn in a metric-compatible face; a face name ending in " Bold" asks for bold.
  static Font CreatePointFont(int tenthsOfPoint, std::string_view face);
  // The font a fresh drawing context starts with; labels that choose no font are drawn in it.
  static Font SystemFont();

  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  int PixelHeight() const;
  bool IsBold() const;
  std::string Family() const;

  struct Impl;
  const Impl& impl() const { return *impl_; }

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

enum class BkMode { Transparent, Opaque };

enum TextFormat : unsigned {
  kTextCenter = 1u << 0,      // centred horizontally, else from the left edge
  kTextVCenter = 1u << 1,     // centred vertically (single lines only), else from the top
  kTextSingleLine = 1u << 2,  // line breaks are not honoured
  kTextNoClip = 1u << 3,      // glyphs may reach beyond the rectangle
  kTextNoPrefix = 1u << 4,    // ampersands are shown as they are
};

class Dc {
 public:
  struct Impl;  // the painter behind it, known only to the platform's Qt code
  explicit Dc(Impl* impl) : impl_(impl) {}
  Dc(const Dc&) = delete;
  Dc& operator=(const Dc&) = delete;

  // Device pixels per client pixel of the surface drawn on. Every operation takes client
  // coordinates; edges land on DeviceEdge, pictures are drawn in their rendition for the scale,
  // text is set at the device's resolution, and the pen is a whole number of device pixels wide.
  double Scale() const;
  // The area being painted, in client coordinates: the bounds of its parts when it has several.
  Rect PaintArea() const;
  // Whether every pixel of `rect` is being painted.
  bool PaintsAllOf(const Rect& rect) const;
  void FillSolidRect(const Rect& rect, std::uint32_t rgb);

  // Each returns what was selected before, so it can be put back.
  Brush SelectBrush(const Brush& brush);
  Pen SelectPen(const Pen& pen);
  // Null selects the system font. The font must outlive its selection.
  const Font* SelectFont(const Font* font);
  std::uint32_t SetTextColor(std::uint32_t rgb);
  BkMode SetBkMode(BkMode mode);

  // Fills columns left..right-1 and rows top..bottom-1 with the brush and draws their outermost
  // ring with the pen; nothing for an empty rectangle.
  void Rectangle(const Rect& rect);
  // Opaque, unscaled copy of the whole picture with its top-left corner at (x, y).
  void BitBlt(int x, int y, const Picture& picture);
  // Opaque copy of `source`'s area (sx, sy, width, height) to (x, y); `source` must be an image.
  void BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy);
  // UTF-8 text in the selected font and text colour. Ampersands mark the next character as a
  // mnemonic (underlined) unless kTextNoPrefix is given; "&&" shows one ampersand.
  void DrawText(std::string_view utf8, const Rect& rect, unsigned format);

  Impl* impl() const { return impl_; }

 private:
  Impl* impl_;
};

// A drawing context over an image of its own: the back buffer of a paint, and the target that tests
// and tools compose frames into.
class ImageDc {
 public:
  // `width` x `height` client pixels at `scale` device pixels each. Pixels start black.
  ImageDc(int width, int height, double scale = 1.0);
  // A back buffer for `reference`: its scale, and the same pixel layout as its surface where it
  // has one, so copies to it are plain copies. Pixels start undefined; the caller draws all of them.
  ImageDc(const Dc& reference, int width, int height);
  ~ImageDc();
  ImageDc(const ImageDc&) = delete;
  ImageDc& operator=(const ImageDc&) = delete;

  Dc& dc();
  // The image's size in device pixels, which PixelAt counts in; at scale 1 also its client size.
  int Width() const;
  int Height() const;
  double Scale() const;
  // Whether this image is what a back buffer for `reference` of that size would be, so that one
  // made for an earlier paint can serve again.
  bool Suits(const Dc& reference, int width, int height) const;
  // 0xRRGGBB of device pixel (x, y).
  std::uint32_t PixelAt(int x, int y) const;
  // Limits later drawing to `area` (client coordinates), as a paint of that area of a window would.
  void SetPaintArea(const Rect& area);
  bool SavePng(const std::string& path) const;

  struct Parts;
  const Parts& parts() const { return *parts_; }

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace platform
