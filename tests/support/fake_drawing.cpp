// Canvases of plain pixels for the game's painting, with no window system behind them.
#include "support/fake_drawing.h"

#include <algorithm>
#include <utility>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace fake {
namespace {

// Rectangles that do not overlap would come out with crossed edges: 0..10 against 20..30 gives
// left 20, right 10. They become a default Rect instead, so callers can test the result with
// IsEmpty.
platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b) {
  const platform::Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                         std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? platform::Rect{} : r;
}

// Keeps just the values it was asked for and measures nothing; Canvas::DrawText copies them into
// its record.
struct FakeFace final : platform::FontFace {
  FakeFace(std::string family, int height, bool isBold) : name(std::move(family)), pixels(height), bold(isBold) {}
  int PixelHeight() const override { return pixels; }
  bool IsBold() const override { return bold; }
  std::string Family() const override { return name; }
  std::string name;
  int pixels;
  bool bold;
};

class CanvasImage final : public platform::Image {
 public:
  CanvasImage(int width, int height, double scale) : canvas_(width, height, scale) {}
  platform::Dc& dc() override { return canvas_; }
  // Width and height are in device pixels, not the client size the image was made with.
  int Width() const override { return canvas_.DeviceWidth(); }
  int Height() const override { return canvas_.DeviceHeight(); }
  double Scale() const override { return canvas_.Scale(); }
  std::uint32_t PixelAt(int x, int y) const override { return canvas_.PixelAt(x, y); }
  void SetPaintArea(const platform::Rect& area) override { canvas_.SetPaintArea(area); }
  bool SavePng(const std::string& /*path*/) const override { return false; }

 private:
  Canvas canvas_;
};

}  // namespace

// A client size of zero or less is raised to 1, so the canvas has at least one pixel. The whole
// canvas is the paint area until SetPaintArea narrows it.
Canvas::Canvas(int width, int height, double scale)
    : width_(std::max(1, platform::DeviceEdge(width, scale))),
      height_(std::max(1, platform::DeviceEdge(height, scale))),
      scale_(scale),
      clientBounds_{0, 0, std::max(1, width), std::max(1, height)},
      area_(clientBounds_),
      deviceArea_{0, 0, width_, height_},
      pixels_(static_cast<std::size_t>(width_) * height_, 0x000000) {}

// Compared in client coordinates; a rectangle that shares an edge with the paint area still counts
// as inside.
bool Canvas::PaintsAllOf(const platform::Rect& rect) const {
  return rect.left >= area_.left && rect.top >= area_.top && rect.right <= area_.right && rect.bottom <= area_.bottom;
}

bool Canvas::PaintsPartOf(const platform::Rect& rect) const { return !Intersect(rect, area_).IsEmpty(); }

// Replaces the previous area rather than narrowing it further. The area is kept in two forms:
// client coordinates for PaintsAllOf and PaintsPartOf, device pixels for the drawing calls. Both
// are clipped to the canvas, because Index checks no bounds.
void Canvas::SetPaintArea(const platform::Rect& area) {
  area_ = Intersect(area, clientBounds_);
  deviceArea_ = Intersect(platform::DeviceRect(area, scale_), {0, 0, width_, height_});
}

// The mask drops the top byte, so 0xFF112233 is stored as 0x112233 and PixelAt can be compared
// with plain 0xRRGGBB values.
void Canvas::Fill(const platform::Rect& device, std::uint32_t rgb) {
  const platform::Rect r = Intersect(device, deviceArea_);
  for (int y = r.top; y < r.bottom; ++y) std::fill_n(pixels_.begin() + Index(r.left, y), r.Width(), rgb & 0xFFFFFFu);
}

void Canvas::FillSolidRect(const platform::Rect& rect, std::uint32_t rgb) {
  if (!rect.IsEmpty()) Fill(platform::DeviceRect(rect, scale_), rgb);
}

// Each of these setters hands back the value it replaces, so a caller can restore it afterwards.
// The font is held by pointer and not owned: it must outlive its selection, since DrawText reads
// through it.
platform::Brush Canvas::SelectBrush(const platform::Brush& brush) { return std::exchange(brush_, brush); }
platform::Pen Canvas::SelectPen(const platform::Pen& pen) { return std::exchange(pen_, pen); }
const platform::Font* Canvas::SelectFont(const platform::Font* font) { return std::exchange(font_, font); }
std::uint32_t Canvas::SetTextColor(std::uint32_t rgb) { return std::exchange(textColour_, rgb); }
platform::BkMode Canvas::SetBkMode(platform::BkMode mode) { return std::exchange(bkMode_, mode); }

void Canvas::Rectangle(const platform::Rect& rect) {
  if (rect.IsEmpty()) return;
  const platform::Rect r = platform::DeviceRect(rect, scale_);
  // The outline is at least one device pixel wide, however small the scale.
  const int line = std::max(1, platform::DeviceEdge(1, scale_));
  // The pen colour fills the whole rectangle and the brush then covers the inside, leaving the
  // border. With a line of 1, a rectangle 2 pixels wide stays all pen, while one 3 wide has a
  // single column of brush.
  Fill(r, pen_.rgb);
  if (r.Width() > 2 * line && r.Height() > 2 * line)
    Fill({r.left + line, r.top + line, r.right - line, r.bottom - line}, brush_.rgb);
}

void Canvas::BitBlt(int x, int y, const platform::Picture& picture) {
  if (picture.IsNull()) return;
  // The rendition is copied pixel for pixel, never stretched, so the area covered comes from its
  // size and not from that of the picture passed in.
  const platform::Picture& shown = platform::Rendition(picture, scale_, x, y);
  const int left = platform::DeviceEdge(x, scale_);
  const int top = platform::DeviceEdge(y, scale_);
  const platform::Rect r = Intersect({left, top, left + shown.width, top + shown.height}, deviceArea_);
  for (int row = r.top; row < r.bottom; ++row)
    for (int column = r.left; column < r.right; ++column)
      pixels_[Index(column, row)] = shown.At(column - left, row - top) & 0xFFFFFFu;
}

void Canvas::BitBlt(int x, int y, int width, int height, const platform::Dc& source, int sx, int sy) {
  // A source that is not a Canvas has no pixels or texts to read here, so nothing is copied.
  const auto* from = dynamic_cast<const Canvas*>(&source);
  if (!from || width <= 0 || height <= 0) return;
  // The source area is measured at the source's scale and the destination at this canvas's own;
  // pixels are then copied one for one, without stretching.
  const platform::Rect copied = platform::DeviceRect({sx, sy, sx + width, sy + height}, from->scale_);
  const int dx = platform::DeviceEdge(x, scale_) - copied.left;
  const int dy = platform::DeviceEdge(y, scale_) - copied.top;
  // Clipped to the source first, because PixelAt checks no bounds, then shifted and clipped to
  // this canvas's paint area.
  const platform::Rect source_area = Intersect(copied, {0, 0, from->width_, from->height_});
  const platform::Rect r = Intersect(
      {source_area.left + dx, source_area.top + dy, source_area.right + dx, source_area.bottom + dy}, deviceArea_);
  for (int row = r.top; row < r.bottom; ++row)
    for (int column = r.left; column < r.right; ++column)
      pixels_[Index(column, row)] = from->PixelAt(column - dx, row - dy);
  // Texts follow in client coordinates. One that only partly overlaps the copied area is carried
  // with its whole rectangle, and the paint area does not filter them. A text at left 12, copied
  // from sx 10 to x 50, is recorded at 52.
  const platform::Rect client{sx, sy, sx + width, sy + height};
  for (DrawnText text : from->texts_) {
    if (Intersect(text.rect, client).IsEmpty()) continue;
    text.rect = {text.rect.left - sx + x, text.rect.top - sy + y, text.rect.right - sx + x, text.rect.bottom - sy + y};
    texts_.push_back(std::move(text));
  }
}

void Canvas::DrawText(std::string_view utf8, const platform::Rect& rect, unsigned format) {
  // With no font selected the record gets the same family, height and weight that MakeSystemFont
  // gives its face.
  DrawnText text{std::string(utf8), rect, format, textColour_, "System", 0, true};
  if (font_) {
    text.family = font_->Family();
    text.pixelHeight = font_->PixelHeight();
    text.bold = font_->IsBold();
  }
  texts_.push_back(std::move(text));
}

// Nested instances must end in reverse order of creation, because the destructor puts back the
// previous back end without checking which one is installed.
ScopedDrawing::ScopedDrawing() : previous_(platform::SetDrawing(this)) {}
ScopedDrawing::~ScopedDrawing() { platform::SetDrawing(previous_); }

std::unique_ptr<platform::FontFace> ScopedDrawing::MakeFont(std::string_view face, int pixelHeight, bool bold) {
  ++fontsMade;
  return std::make_unique<FakeFace>(std::string(face), pixelHeight, bold);
}

std::unique_ptr<platform::FontFace> ScopedDrawing::MakeSystemFont() {
  ++fontsMade;
  return std::make_unique<FakeFace>("System", 0, true);
}

std::unique_ptr<platform::Image> ScopedDrawing::MakeImage(int width, int height, double scale) {
  ++imagesMade;
  return std::make_unique<CanvasImage>(width, height, scale);
}

// Throws std::bad_cast if the image's drawing context is not a Canvas.
Canvas& CanvasOf(platform::ImageDc& image) { return dynamic_cast<Canvas&>(image.dc()); }

}  // namespace fake
