// A drawing context: the drawing operations the view's paint code uses, and the back end behind them.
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

// A face at a size as the back end made it.
class FontFace {
 public:
  virtual ~FontFace() = default;
  virtual int PixelHeight() const = 0;
  virtual bool IsBold() const = 0;
  virtual std::string Family() const = 0;
};

// A face at a size; releases its platform font when destroyed.
class Font {
 public:
  // `tenthsOfPoint` against the screen: the em height is tenths * 96 / 720 pixels, cut to a whole
  // number. "Arial" is drawn in a metric-compatible face; a face name ending in " Bold" asks for bold.
  static Font CreatePointFont(int tenthsOfPoint, std::string_view face);
  // The font a fresh drawing context starts with; labels that choose no font are drawn in it.
  static Font SystemFont();

  explicit Font(std::unique_ptr<FontFace> face);
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  int PixelHeight() const { return face_->PixelHeight(); }
  bool IsBold() const { return face_->IsBold(); }
  std::string Family() const { return face_->Family(); }

  const FontFace& face() const { return *face_; }

 private:
  std::unique_ptr<FontFace> face_;
};

enum class BkMode { Transparent, Opaque };

enum TextFormat : unsigned {
  kTextCenter = 1u << 0,      // centred horizontally, else from the left edge
  kTextVCenter = 1u << 1,     // centred vertically (single lines only), else from the top
  kTextSingleLine = 1u << 2,  // line breaks are not honoured
  kTextNoClip = 1u << 3,      // glyphs may reach beyond the rectangle
  kTextNoPrefix = 1u << 4,    // ampersands are shown as they are
};

// Drawing on one surface, by the back end that owns it: a window being painted or an image.
class Dc {
 public:
  Dc() = default;
  virtual ~Dc() = default;
  Dc(const Dc&) = delete;
  Dc& operator=(const Dc&) = delete;

  // Device pixels per client pixel of the surface drawn on. Every operation takes client
  // coordinates; edges land on DeviceEdge, pictures are drawn in their rendition for the scale,
  // text is set at the device's resolution, and the pen is a whole number of device pixels wide.
  virtual double Scale() const = 0;
  // The area being painted, in client coordinates: the bounds of its parts when it has several.
  virtual Rect PaintArea() const = 0;
  // Whether every pixel of `rect` is being painted.
  virtual bool PaintsAllOf(const Rect& rect) const = 0;
  // Whether any pixel of `rect` is being painted: what lies wholly outside the paint need not be drawn.
  virtual bool PaintsPartOf(const Rect& rect) const = 0;
  virtual void FillSolidRect(const Rect& rect, std::uint32_t rgb) = 0;

  // Each returns what was selected before, so it can be put back.
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual Pen SelectPen(const Pen& pen) = 0;
  // Null selects the system font. The font must outlive its selection.
  virtual const Font* SelectFont(const Font* font) = 0;
  virtual std::uint32_t SetTextColor(std::uint32_t rgb) = 0;
  virtual BkMode SetBkMode(BkMode mode) = 0;

  // Fills columns left..right-1 and rows top..bottom-1 with the brush and draws their outermost
  // ring with the pen; nothing for an empty rectangle.
  virtual void Rectangle(const Rect& rect) = 0;
  // Opaque, unscaled copy of the whole picture with its top-left corner at (x, y).
  virtual void BitBlt(int x, int y, const Picture& picture) = 0;
  // Opaque copy of `source`'s area (sx, sy, width, height) to (x, y); `source` must be an image of
  // the same back end.
  virtual void BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy) = 0;
  // UTF-8 text in the selected font and text colour. Ampersands mark the next character as a
  // mnemonic (underlined) unless kTextNoPrefix is given; "&&" shows one ampersand.
  virtual void DrawText(std::string_view utf8, const Rect& rect, unsigned format) = 0;
};

// An image of the back end's with a drawing context over it.
class Image {
 public:
  virtual ~Image() = default;
  virtual Dc& dc() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual double Scale() const = 0;
  virtual std::uint32_t PixelAt(int x, int y) const = 0;
  virtual void SetPaintArea(const Rect& area) = 0;
  virtual bool SavePng(const std::string& path) const = 0;
};

// What draws: the back end that makes the fonts and images the game draws with. One is installed
// before the first font or image is made (by the window that shows the view, or a test's or tool's
// main).
class Drawing {
 public:
  virtual ~Drawing() = default;
  // `face` as asked for (" Bold" already taken off), with an em `pixelHeight` pixels high.
  virtual std::unique_ptr<FontFace> MakeFont(std::string_view face, int pixelHeight, bool bold) = 0;
  virtual std::unique_ptr<FontFace> MakeSystemFont() = 0;
  // As ImageDc's constructor describes it.
  virtual std::unique_ptr<Image> MakeImage(int width, int height, double scale) = 0;
};

// Installs `drawing` (null: none) and returns the one it replaces.
Drawing* SetDrawing(Drawing* drawing);
// The drawing back end installed; ends the program with a message when there is none.
Drawing& GetDrawing();

// A drawing context over an image of its own: the target that tests and tools compose frames into.
class ImageDc {
 public:
  // `width` x `height` client pixels at `scale` device pixels each. Pixels start black.
  ImageDc(int width, int height, double scale = 1.0);
  ~ImageDc();
  ImageDc(const ImageDc&) = delete;
  ImageDc& operator=(const ImageDc&) = delete;

  Dc& dc() { return image_->dc(); }
  // The image's size in device pixels, which PixelAt counts in; at scale 1 also its client size.
  int Width() const { return image_->Width(); }
  int Height() const { return image_->Height(); }
  double Scale() const { return image_->Scale(); }
  // 0xRRGGBB of device pixel (x, y).
  std::uint32_t PixelAt(int x, int y) const { return image_->PixelAt(x, y); }
  // Limits later drawing to `area` (client coordinates), as a paint of that area of a window would.
  void SetPaintArea(const Rect& area) { image_->SetPaintArea(area); }
  bool SavePng(const std::string& path) const { return image_->SavePng(path); }

 private:
  std::unique_ptr<Image> image_;
};

}  // namespace platform
