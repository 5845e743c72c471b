// The Qt drawing back end: a Dc over a QPainter, the Qt font behind a Font, images; Qt code only.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dc.h"

namespace platform {

struct QtFontFace final : FontFace {
  // `face` as a font of this system has it ("Arial" in its metric-compatible stand-in).
  static std::unique_ptr<QtFontFace> Make(std::string_view face, int pixelHeight, bool bold);
  // The font a fresh drawing context starts with.
  static std::unique_ptr<QtFontFace> System();

  QFont font;  // at its size in client pixels
  // The face's glyphs and metrics at one device scale: text is placed glyph by glyph, as the
  // classic drawing calls placed it, with no shaping or kerning.
  struct Face {
    QRawFont raw;
    int ascent = 0;
    int descent = 0;
    int underlinePos = 1;  // below the baseline
    int lineWidth = 1;
    QFont font;  // the query `raw` answers, at the device's size
    // The face that draws `c`: `raw` where it has a glyph for it, or else the face fontconfig
    // prefers for the character's writing system; `raw` when none has one.
    const QRawFont& RawFor(char32_t c) const;
    mutable std::map<int, QRawFont> fallbacks;  // by QFontDatabase::WritingSystem
  };
  // Made for each scale that text is drawn at.
  mutable std::map<double, Face> faces;
  const Face& AtScale(double scale) const;

  int PixelHeight() const override { return font.pixelSize(); }
  bool IsBold() const override { return font.bold(); }
  std::string Family() const override { return font.family().toStdString(); }
};

// Drawing through a painter with the pixel rules of the classic drawing calls.
class PainterDc final : public Dc {
 public:
  struct Impl {
    // `paintArea` in client coordinates; `deviceScale` device pixels per client pixel; the painter
    // draws in device pixels unless its device has a pixel ratio of its own, as a window's has.
    Impl(QPainter* p, QRect paintArea, double deviceScale, QImage* surfaceImage = nullptr);

    QPainter* painter = nullptr;
    double scale = 1.0;
    QRect area;               // the area being painted, or the bounds of its parts
    QRect deviceArea;         // the same in device pixels
    bool areaIsWhole = true;  // false when only parts of `area` are painted
    QRegion parts;            // the parts painted, in client coordinates: `area` unless set
    // Set when the painter draws on an image of ours, clipped to `area`: it may be copied from, and
    // solid fills may write its pixels directly.
    QImage* surface = nullptr;

    // What is selected, as a fresh context has it.
    Brush brush = kWhiteBrush;
    Pen pen = kBlackPen;
    const Font* font = nullptr;  // null: the system font
    std::unique_ptr<Font> systemFont;
    std::uint32_t textColor = 0x000000;
    std::uint32_t bkColor = 0xFFFFFF;
    BkMode bkMode = BkMode::Opaque;
  };

  explicit PainterDc(Impl* impl) : impl_(impl) {}

  double Scale() const override;
  Rect PaintArea() const override;
  bool PaintsAllOf(const Rect& rect) const override;
  bool PaintsPartOf(const Rect& rect) const override;
  void FillSolidRect(const Rect& rect, std::uint32_t rgb) override;
  Brush SelectBrush(const Brush& brush) override;
  Pen SelectPen(const Pen& pen) override;
  const Font* SelectFont(const Font* font) override;
  std::uint32_t SetTextColor(std::uint32_t rgb) override;
  BkMode SetBkMode(BkMode mode) override;
  void Rectangle(const Rect& rect) override;
  void BitBlt(int x, int y, const Picture& picture) override;
  void BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy) override;
  void DrawText(std::string_view utf8, const Rect& rect, unsigned format) override;

  Impl* impl() const { return impl_; }

 private:
  Impl* impl_;
};

// An image in device pixels with a painter over it.
class QtImage final : public Image {
 public:
  // An image cleared to black.
  QtImage(int width, int height, double scale);

  Dc& dc() override { return *dc_; }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  double Scale() const override { return impl_->scale; }
  std::uint32_t PixelAt(int x, int y) const override { return image_.pixel(x, y) & 0xFFFFFFu; }
  void SetPaintArea(const Rect& area) override;
  bool SavePng(const std::string& path) const override;

 private:
  QImage image_;  // device pixels
  QSize clientSize_;
  QPainter painter_;
  std::unique_ptr<PainterDc::Impl> impl_;
  std::unique_ptr<PainterDc> dc_;
};

}  // namespace platform
