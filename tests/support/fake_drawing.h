// A drawing back end with no window system: images of plain pixels and a record of the texts drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"

namespace fake {

// One DrawText call, in the client coordinates of the canvas it reached.
struct DrawnText {
  std::string text;
  platform::Rect rect;
  unsigned format = 0;
  std::uint32_t colour = 0;
  std::string family;  // of the font selected, "System" for the system font
  int pixelHeight = 0;
  bool bold = false;
};

// Draws fills, outlines and pictures into device pixels as the classic calls place them; text is
// not rasterised but recorded, and a copy from another canvas carries the texts of the area copied.
class Canvas final : public platform::Dc {
 public:
  Canvas(int width, int height, double scale);

  double Scale() const override { return scale_; }
  platform::Rect PaintArea() const override { return area_; }
  bool PaintsAllOf(const platform::Rect& rect) const override;
  bool PaintsPartOf(const platform::Rect& rect) const override;
  void FillSolidRect(const platform::Rect& rect, std::uint32_t rgb) override;
  platform::Brush SelectBrush(const platform::Brush& brush) override;
  platform::Pen SelectPen(const platform::Pen& pen) override;
  const platform::Font* SelectFont(const platform::Font* font) override;
  std::uint32_t SetTextColor(std::uint32_t rgb) override;
  platform::BkMode SetBkMode(platform::BkMode mode) override;
  void Rectangle(const platform::Rect& rect) override;
  void BitBlt(int x, int y, const platform::Picture& picture) override;
  void BitBlt(int x, int y, int width, int height, const platform::Dc& source, int sx, int sy) override;
  void DrawText(std::string_view utf8, const platform::Rect& rect, unsigned format) override;

  int DeviceWidth() const { return width_; }
  int DeviceHeight() const { return height_; }
  std::uint32_t PixelAt(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPaintArea(const platform::Rect& area);
  const std::vector<DrawnText>& Texts() const { return texts_; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  // Fills device pixels, within the paint area.
  void Fill(const platform::Rect& device, std::uint32_t rgb);

  int width_;
  int height_;
  double scale_;
  platform::Rect clientBounds_;
  platform::Rect area_;
  platform::Rect deviceArea_;
  std::vector<std::uint32_t> pixels_;  // 0xRRGGBB
  std::vector<DrawnText> texts_;
  platform::Brush brush_ = platform::kWhiteBrush;
  platform::Pen pen_ = platform::kBlackPen;
  const platform::Font* font_ = nullptr;
  std::uint32_t textColour_ = 0x000000;
  platform::BkMode bkMode_ = platform::BkMode::Opaque;
};

// Installs a fresh back end of canvases for as long as it lives, and the one before it again after.
class ScopedDrawing final : public platform::Drawing {
 public:
  ScopedDrawing();
  ~ScopedDrawing() override;
  ScopedDrawing(const ScopedDrawing&) = delete;
  ScopedDrawing& operator=(const ScopedDrawing&) = delete;

  std::unique_ptr<platform::FontFace> MakeFont(std::string_view face, int pixelHeight, bool bold) override;
  std::unique_ptr<platform::FontFace> MakeSystemFont() override;
  std::unique_ptr<platform::Image> MakeImage(int width, int height, double scale) override;

  int imagesMade = 0;
  int fontsMade = 0;

 private:
  platform::Drawing* previous_;
};

// The canvas behind an image that the fake back end made.
Canvas& CanvasOf(platform::ImageDc& image);

}  // namespace fake
