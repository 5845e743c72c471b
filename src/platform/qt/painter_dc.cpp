// Drawing operations on QPainter, with the pixel rules of the classic drawing calls.
#include "platform/qt/painter_dc.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qt/qt_geometry.h"

namespace platform {
namespace {

QColor ToQColor(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu)); }

// Faces that the classic screens had and Debian has not, and their metric-compatible stand-ins.
QString InstalledFace(std::string_view face) {
  if (face == "Arial") return QStringLiteral("Liberation Sans");
  if (face == "Times New Roman") return QStringLiteral("Liberation Serif");
  if (face == "Courier New") return QStringLiteral("Liberation Mono");
  return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}

// The classic system font was a bold sans face with a 16-pixel cell and a 13-pixel em.
constexpr int kSystemFontPixels = 13;
constexpr std::string_view kSystemFontFace = "Liberation Sans";

}  // namespace

std::unique_ptr<QtFontFace> QtFontFace::Make(std::string_view face, int pixelHeight, bool bold) {
  auto impl = std::make_unique<QtFontFace>();
  QFont& font = impl->font;
  font.setFamily(InstalledFace(face));
  font.setPixelSize(std::max(1, pixelHeight));
  font.setBold(bold);
  // Smoothed in grey levels, with the desktop's hinting: colour fringes would show on the board's
  // coloured fills.
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferDefaultHinting);
  return impl;
}

std::unique_ptr<QtFontFace> QtFontFace::System() { return Make(kSystemFontFace, kSystemFontPixels, true); }

const QtFontFace::Face& QtFontFace::AtScale(double scale) const {
  auto it = faces.find(scale);
  if (it != faces.end()) return it->second;
  // The same face at the device's size, so the glyphs are drawn and hinted for its pixels.
  QFont device = font;
  device.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
  Face face;
  face.raw = QRawFont::fromFont(device);
  face.font = device;
  const QFontMetrics metrics(device);
  face.ascent = metrics.ascent();
  face.descent = metrics.descent();
  face.underlinePos = std::max(1, metrics.underlinePos());
  face.lineWidth = std::max(1, metrics.lineWidth());
  return faces.emplace(scale, std::move(face)).first->second;
}

const QRawFont& QtFontFace::Face::RawFor(char32_t c) const {
  if (raw.supportsCharacter(c)) return raw;
  // The board's and the dialogs' faces cover the Latin, Greek and Cyrillic scripts; these are the
  // writing systems whose characters they lack, asked for in this order.
  static constexpr QFontDatabase::WritingSystem kOthers[] = {QFontDatabase::Japanese,
                                                             QFontDatabase::SimplifiedChinese,
                                                             QFontDatabase::TraditionalChinese,
                                                             QFontDatabase::Korean,
                                                             QFontDatabase::Greek,
                                                             QFontDatabase::Cyrillic,
                                                             QFontDatabase::Arabic,
                                                             QFontDatabase::Hebrew,
                                                             QFontDatabase::Thai,
                                                             QFontDatabase::Devanagari};
  for (const QFontDatabase::WritingSystem system : kOthers) {
    auto it = fallbacks.find(system);
    if (it == fallbacks.end()) it = fallbacks.emplace(system, QRawFont::fromFont(font, system)).first;
    if (it->second.isValid() && it->second.supportsCharacter(c)) return it->second;
  }
  return raw;
}

namespace {

const QtFontFace& FaceOf(const Font& font) { return static_cast<const QtFontFace&>(font.face()); }

const QtFontFace& SelectedFont(PainterDc::Impl& impl) {
  if (impl.font) return FaceOf(*impl.font);
  if (!impl.systemFont) impl.systemFont = std::make_unique<Font>(QtFontFace::System());
  return FaceOf(*impl.systemFont);
}

// One line of text after ampersand processing: the characters shown and which are underlined.
struct PrefixedText {
  QString shown;
  QVarLengthArray<int, 4> underlined;
};

PrefixedText ProcessPrefixes(const QString& text, bool prefixes) {
  if (!prefixes || !text.contains(QLatin1Char('&'))) return {text, {}};
  PrefixedText out;
  out.shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) {
      out.shown += text[i];
    } else if (i + 1 < text.size()) {
      ++i;
      if (text[i] != QLatin1Char('&')) out.underlined.append(static_cast<int>(out.shown.size()));
      out.shown += text[i];
    }
  }
  return out;
}

// Draws in device pixels for as long as it lives, whatever pixel ratio the painter's device has.
class DeviceSpace {
 public:
  explicit DeviceSpace(QPainter& painter) : painter_(painter) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    active_ = ratio != 1.0;
    if (active_) {
      painter_.save();
      // At a fractional scale a window's view may begin a fraction of a device pixel into the
      // window's pixels (below a menu bar of an odd height, say). Shifted onto the whole pixel that
      // an image copied there would start at, text and fills land as they do in an image.
      const QTransform device = painter.worldTransform().inverted() * painter.deviceTransform();
      painter_.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio)
                                     .translate(qRound(device.dx()) - device.dx(), qRound(device.dy()) - device.dy()));
    }
  }
  ~DeviceSpace() {
    if (active_) painter_.restore();
  }
  DeviceSpace(const DeviceSpace&) = delete;
  DeviceSpace& operator=(const DeviceSpace&) = delete;

 private:
  QPainter& painter_;
  bool active_ = false;
};

QRect ToDevice(const PainterDc::Impl& impl, const Rect& r) { return ToQRect(DeviceRect(r, impl.scale)); }

// A pen's width in device pixels: the whole number nearest one client pixel, at least one.
int PenWidth(const PainterDc::Impl& impl) { return std::max(1, DeviceEdge(1, impl.scale)); }

// Fills a rectangle of device pixels. Small fills go straight into an image of ours: the
// painter's per-call cost dominates the short runs that outlines are made of, while its vector
// fill wins on large areas.
void FillSolid(PainterDc::Impl& impl, const QRect& rect, std::uint32_t rgb) {
  constexpr qsizetype kDirectFillLimit = 4096;  // pixels
  QImage* image = impl.surface;
  if (!image || static_cast<qsizetype>(rect.width()) * rect.height() > kDirectFillLimit || !image->isDetached() ||
      (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)) {
    DeviceSpace device(*impl.painter);
    impl.painter->fillRect(rect, ToQColor(rgb));
    return;
  }
  const QRect r = rect.intersected(impl.deviceArea);
  if (r.isEmpty()) return;
  const quint32 pixel = 0xFF000000u | (rgb & 0xFFFFFFu);
  uchar* bits = image->bits();
  const qsizetype stride = image->bytesPerLine();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    std::fill_n(reinterpret_cast<quint32*>(bits + stride * y) + r.left(), r.width(), pixel);
  }
}

// Copies that replace the target's pixels, as an opaque block copy does.
class OpaqueCopy {
 public:
  explicit OpaqueCopy(QPainter& painter) : painter_(painter), previous_(painter.compositionMode()) {
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
  }
  ~OpaqueCopy() { painter_.setCompositionMode(previous_); }
  OpaqueCopy(const OpaqueCopy&) = delete;
  OpaqueCopy& operator=(const OpaqueCopy&) = delete;

 private:
  QPainter& painter_;
  QPainter::CompositionMode previous_;
};

}  // namespace

// --- Dc ---

PainterDc::Impl::Impl(QPainter* p, QRect paintArea, double deviceScale, QImage* surfaceImage)
    : painter(p), scale(deviceScale), area(paintArea), parts(paintArea), surface(surfaceImage) {
  deviceArea = ToDevice(*this, FromQRect(area));
}

double PainterDc::Scale() const { return impl_->scale; }

Rect PainterDc::PaintArea() const { return FromQRect(impl_->area); }

bool PainterDc::PaintsAllOf(const Rect& rect) const {
  return impl_->areaIsWhole && impl_->area.contains(ToQRect(rect));
}

bool PainterDc::PaintsPartOf(const Rect& rect) const {
  return !rect.IsEmpty() && impl_->parts.intersects(ToQRect(rect));
}

void PainterDc::FillSolidRect(const Rect& rect, std::uint32_t rgb) {
  if (rect.IsEmpty()) return;
  FillSolid(*impl_, ToDevice(*impl_, rect), rgb);
}

Brush PainterDc::SelectBrush(const Brush& brush) { return std::exchange(impl_->brush, brush); }
Pen PainterDc::SelectPen(const Pen& pen) { return std::exchange(impl_->pen, pen); }
const Font* PainterDc::SelectFont(const Font* font) { return std::exchange(impl_->font, font); }
std::uint32_t PainterDc::SetTextColor(std::uint32_t rgb) { return std::exchange(impl_->textColor, rgb); }
BkMode PainterDc::SetBkMode(BkMode mode) { return std::exchange(impl_->bkMode, mode); }

void PainterDc::Rectangle(const Rect& rect) {
  if (rect.IsEmpty()) return;
  const QRect r = ToDevice(*impl_, rect);
  const std::uint32_t pen = impl_->pen.rgb;
  const int line = PenWidth(*impl_);
  const int w = r.width();
  const int h = r.height();
  // Filling only inside the ring and the ring as four runs keeps every pixel painted exactly once,
  // free of the painter's half-pixel pen placement.
  const int across = std::min(line, h);
  if (w > 2 * line && h > 2 * line) {
    FillSolid(*impl_, QRect(r.left() + line, r.top() + line, w - 2 * line, h - 2 * line), impl_->brush.rgb);
  }
  FillSolid(*impl_, QRect(r.left(), r.top(), w, across), pen);
  if (h > line)
    FillSolid(*impl_, QRect(r.left(), std::max(r.top() + line, r.bottom() + 1 - line), w, std::min(line, h - line)),
              pen);
  if (h > 2 * line) {
    const int down = std::min(line, w);
    FillSolid(*impl_, QRect(r.left(), r.top() + line, down, h - 2 * line), pen);
    if (w > line)
      FillSolid(*impl_,
                QRect(std::max(r.left() + line, r.right() + 1 - line), r.top() + line, std::min(line, w - line),
                      h - 2 * line),
                pen);
  }
}

void PainterDc::BitBlt(int x, int y, const Picture& picture) {
  if (picture.IsNull() || impl_->parts.isEmpty()) return;
  DeviceSpace device(*impl_->painter);
  OpaqueCopy opaque(*impl_->painter);
  const QPoint at(DeviceEdge(x, impl_->scale), DeviceEdge(y, impl_->scale));
  // The picture's pixels are already in the painter's 32-bit layout: wrapped, not converted.
  auto copy = [&](const Picture& shown, Point from, const QRect& source) {
    const QImage image(reinterpret_cast<const uchar*>(shown.pixels.data()), shown.width, shown.height,
                       static_cast<qsizetype>(shown.width) * 4, QImage::Format_RGB32);
    impl_->painter->drawImage(at + QPoint(from.x, from.y) + source.topLeft(), image, source);
  };
  // Only what each part of the paint shows is read and copied: a picture read in bands is decoded
  // there alone, and a copy of just the part spares the painter its clip's work over the rest.
  const Picture* whole = nullptr;
  for (const QRect& part : impl_->parts) {
    const Rect painted = DeviceRect(FromQRect(part), impl_->scale);
    const Rect onPicture{painted.left - at.x(), painted.top - at.y(), painted.right - at.x(), painted.bottom - at.y()};
    const bool banded = !whole && DrawInBands(picture, impl_->scale, onPicture, [&](const Picture& band, Point from) {
      copy(band, from, QRect(0, 0, band.width, band.height));
    });
    if (banded) continue;
    if (!whole) whole = &Rendition(picture, impl_->scale, x, y);
    const QRect source = ToQRect(onPicture).intersected(QRect(0, 0, whole->width, whole->height));
    if (!source.isEmpty()) copy(*whole, {}, source);
  }
}

void PainterDc::BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy) {
  const auto* painted = dynamic_cast<const PainterDc*>(&source);
  const QImage* image = painted ? painted->impl()->surface : nullptr;
  if (!image || width <= 0 || height <= 0) return;
  const QRect from = ToDevice(*painted->impl(), {sx, sy, sx + width, sy + height});
  DeviceSpace device(*impl_->painter);
  OpaqueCopy opaque(*impl_->painter);
  impl_->painter->drawImage(QPoint(DeviceEdge(x, impl_->scale), DeviceEdge(y, impl_->scale)), *image, from);
}

void PainterDc::DrawText(std::string_view utf8, const Rect& rect, unsigned format) {
  const bool clip = !(format & kTextNoClip);
  if (clip && rect.IsEmpty()) return;
  const QtFontFace::Face& font = SelectedFont(*impl_).AtScale(impl_->scale);
  const PrefixedText text =
      ProcessPrefixes(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), !(format & kTextNoPrefix));
  if (text.shown.isEmpty()) return;

  // Each character from the selected face, or from a face of its writing system where the selected
  // one has no glyph for it (fontconfig's choice, as Qt's own text falls back); consecutive glyphs
  // of one face make one run. A character outside the Basic Multilingual Plane stays with the
  // selected face.
  const QString& shown = text.shown;
  QVarLengthArray<quint32, 64> glyphs(shown.size());
  int glyphCount = static_cast<int>(glyphs.size());
  if (!font.raw.glyphIndexesForChars(shown.constData(), static_cast<int>(shown.size()), glyphs.data(), &glyphCount)) {
    return;
  }
  QVarLengthArray<QPointF, 64> advances(glyphCount);
  font.raw.advancesForGlyphIndexes(glyphs.constData(), advances.data(), glyphCount);
  const bool glyphPerChar = glyphCount == shown.size();
  struct Run {
    const QRawFont* raw;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  std::vector<Run> runs;
  // Whole-pixel advances from the line's left end, as the screen fonts had them; all of the
  // placing below is in device pixels.
  QVarLengthArray<int, 64> xs(glyphCount + 1);
  int width = 0;
  for (int i = 0; i < glyphCount; ++i) {
    const QRawFont* raw = &font.raw;
    quint32 glyph = glyphs[i];
    QPointF advance = advances[i];
    if (glyph == 0 && glyphPerChar) {  // glyph 0 is the face's missing-glyph box
      const QRawFont& other = font.RawFor(shown[i].unicode());
      int one = 1;
      if (&other != raw && other.glyphIndexesForChars(shown.constData() + i, 1, &glyph, &one) && one == 1) {
        other.advancesForGlyphIndexes(&glyph, &advance, 1);
        raw = &other;
      } else {
        glyph = glyphs[i];
      }
    }
    if (runs.empty() || runs.back().raw != raw) {
      runs.push_back({raw, {}, {}});
      runs.back().glyphs.reserve(glyphCount - i);
      runs.back().positions.reserve(glyphCount - i);
    }
    runs.back().glyphs.push_back(glyph);
    runs.back().positions.push_back(QPointF(width, 0));
    xs[i] = width;
    width += qRound(advance.x());
  }
  xs[glyphCount] = width;

  const QRect box = ToDevice(*impl_, rect);
  const int height = font.ascent + font.descent;
  const int left = format & kTextCenter ? box.left() + (box.width() - width) / 2 : box.left();
  const bool vcentre = (format & kTextSingleLine) && (format & kTextVCenter);
  const int top = vcentre ? box.top() + (box.height() - height) / 2 : box.top();
  const int baseline = top + font.ascent;

  QPainter& p = *impl_->painter;
  DeviceSpace device(p);
  // Glyph ink may reach a little beyond the advances; only a line near or past the edges needs the clip.
  const int inkMargin = 2 * PenWidth(*impl_);
  const bool mayOverflow = left - inkMargin < box.left() || left + width + inkMargin > box.left() + box.width() ||
                           top < box.top() || top + height > box.top() + box.height();
  const bool clipping = clip && mayOverflow;
  if (clipping) {
    p.save();
    p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  if (impl_->bkMode == BkMode::Opaque) {
    const QRect back(left, top, width, height);
    FillSolid(*impl_, clip ? back.intersected(box) : back, impl_->bkColor);
  }
  const QColor colour = ToQColor(impl_->textColor);
  const QPen previousPen = p.pen();
  p.setPen(colour);
  for (const Run& part : runs) {
    QGlyphRun run;
    run.setRawFont(*part.raw);
    run.setGlyphIndexes(part.glyphs);
    run.setPositions(part.positions);
    p.drawGlyphRun(QPointF(left, baseline), run);
  }
  p.setPen(previousPen);
  for (const int at : text.underlined) {
    if (at < glyphCount) {
      const QRect line(left + xs[at], baseline + font.underlinePos, xs[at + 1] - xs[at], font.lineWidth);
      FillSolid(*impl_, clip ? line.intersected(box) : line, impl_->textColor);
    }
  }
  if (clipping) p.restore();
}

// --- ImageDc ---

QtImage::QtImage(int width, int height, double scale) {
  // The image holds device pixels and has no pixel ratio of its own: the Dc maps client
  // coordinates onto it.
  image_ = QImage(std::max(1, DeviceEdge(width, scale)), std::max(1, DeviceEdge(height, scale)), QImage::Format_RGB32);
  image_.fill(Qt::black);
  painter_.begin(&image_);
  clientSize_ = QSize(std::max(1, width), std::max(1, height));
  impl_ = std::make_unique<PainterDc::Impl>(&painter_, QRect(QPoint(0, 0), clientSize_), scale, &image_);
  dc_ = std::make_unique<PainterDc>(impl_.get());
}

void QtImage::SetPaintArea(const Rect& area) {
  PainterDc::Impl& impl = *impl_;
  impl.area = ToQRect(area).intersected(QRect(QPoint(0, 0), clientSize_));
  impl.parts = impl.area;
  impl.deviceArea = ToDevice(impl, area).intersected(image_.rect());
  painter_.setClipRect(impl.deviceArea);
}

bool QtImage::SavePng(const std::string& path) const {
  return image_.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
