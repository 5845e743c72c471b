// Drawing operations on QPainter, with the pixel rules of the classic drawing calls.
#include "platform/dc.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <utility>

#include "platform/dc_impl.h"
#include "platform/view.h"

namespace platform {
namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QColor ToQColor(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu)); }

// Faces that the classic screens had and Debian has not, and their metric-compatible stand-ins.
QString InstalledFace(std::string_view face) {
  if (face == "Arial") return QStringLiteral("Liberation Sans");
  if (face == "Times New Roman") return QStringLiteral("Liberation Serif");
  if (face == "Courier New") return QStringLiteral("Liberation Mono");
  return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}

QFont MakeFont(std::string_view face, int pixelHeight, bool bold) {
  QFont font(InstalledFace(face));
  font.setPixelSize(std::max(1, pixelHeight));
  font.setBold(bold);
  // Crisp, unsmoothed glyphs in exactly the text colour, as the classic screen fonts were drawn.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// The classic system font was a bold sans face with a 16-pixel cell and a 13-pixel em.
constexpr int kSystemFontPixels = 13;
constexpr std::string_view kSystemFontFace = "Liberation Sans";

const QFont& SelectedQFont(Dc::Impl& impl) {
  if (impl.font) return impl.font->impl().font;
  if (!impl.systemFont) impl.systemFont = std::make_unique<Font>(Font::SystemFont());
  return impl.systemFont->impl().font;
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

// --- Font ---

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

Font Font::CreatePointFont(int tenthsOfPoint, std::string_view face) {
  constexpr std::string_view kBoldSuffix = " Bold";
  bool bold = false;
  if (face.size() > kBoldSuffix.size() && face.ends_with(kBoldSuffix)) {
    face.remove_suffix(kBoldSuffix.size());
    bold = true;
  }
  return Font(std::make_unique<Impl>(Impl{MakeFont(face, tenthsOfPoint * kScreenDpi / 720, bold)}));
}

Font Font::SystemFont() { return Font(std::make_unique<Impl>(Impl{MakeFont(kSystemFontFace, kSystemFontPixels, true)})); }

int Font::PixelHeight() const { return impl_->font.pixelSize(); }
bool Font::IsBold() const { return impl_->font.bold(); }
std::string Font::Family() const { return impl_->font.family().toStdString(); }

// --- Dc ---

Rect Dc::PaintArea() const {
  const QRect r = impl_->area;
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void Dc::FillSolidRect(const Rect& rect, std::uint32_t rgb) {
  if (rect.IsEmpty()) return;
  impl_->painter->fillRect(ToQRect(rect), ToQColor(rgb));
}

Brush Dc::SelectBrush(const Brush& brush) { return std::exchange(impl_->brush, brush); }
Pen Dc::SelectPen(const Pen& pen) { return std::exchange(impl_->pen, pen); }
const Font* Dc::SelectFont(const Font* font) { return std::exchange(impl_->font, font); }
std::uint32_t Dc::SetTextColor(std::uint32_t rgb) { return std::exchange(impl_->textColor, rgb); }
BkMode Dc::SetBkMode(BkMode mode) { return std::exchange(impl_->bkMode, mode); }

void Dc::Rectangle(const Rect& r) {
  if (r.IsEmpty()) return;
  QPainter& p = *impl_->painter;
  const QColor pen = ToQColor(impl_->pen.rgb);
  const int w = r.Width();
  const int h = r.Height();
  // Filling only inside the ring and the ring as four runs keeps every pixel painted exactly once,
  // free of the painter's half-pixel pen placement.
  if (w > 2 && h > 2) p.fillRect(QRect(r.left + 1, r.top + 1, w - 2, h - 2), ToQColor(impl_->brush.rgb));
  p.fillRect(QRect(r.left, r.top, w, 1), pen);
  if (h > 1) p.fillRect(QRect(r.left, r.bottom - 1, w, 1), pen);
  if (h > 2) {
    p.fillRect(QRect(r.left, r.top + 1, 1, h - 2), pen);
    if (w > 1) p.fillRect(QRect(r.right - 1, r.top + 1, 1, h - 2), pen);
  }
}

void Dc::BitBlt(int x, int y, const Picture& picture) {
  if (picture.IsNull()) return;
  // The picture's pixels are already in the painter's 32-bit layout: wrapped, not converted.
  const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                     static_cast<qsizetype>(picture.width) * 4, QImage::Format_RGB32);
  OpaqueCopy opaque(*impl_->painter);
  impl_->painter->drawImage(QPoint(x, y), image);
}

void Dc::BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy) {
  const QImage* image = source.impl_->surface;
  if (!image || width <= 0 || height <= 0) return;
  OpaqueCopy opaque(*impl_->painter);
  impl_->painter->drawImage(QPoint(x, y), *image, QRect(sx, sy, width, height));
}

void Dc::DrawText(std::string_view utf8, const Rect& rect, unsigned format) {
  const QRect r = ToQRect(rect);
  if (r.isEmpty() && !(format & kTextNoClip)) return;
  QPainter& p = *impl_->painter;
  p.save();
  p.setFont(SelectedQFont(*impl_));
  p.setPen(ToQColor(impl_->textColor));
  if (impl_->bkMode == BkMode::Opaque) {
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(ToQColor(impl_->bkColor));
  } else {
    p.setBackgroundMode(Qt::TransparentMode);
  }
  // The painter clips to the rectangle itself unless told not to.
  int flags = format & kTextCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  if (!(format & kTextNoPrefix)) flags |= Qt::TextShowMnemonic;
  if (format & kTextNoClip) flags |= Qt::TextDontClip;
  if (format & kTextSingleLine) {
    flags |= Qt::TextSingleLine | (format & kTextVCenter ? Qt::AlignVCenter : Qt::AlignTop);
  } else {
    flags |= Qt::AlignTop | Qt::TextWordWrap;
  }
  p.drawText(r, flags, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  p.restore();
}

// --- ImageDc ---

namespace {

QImage::Format SurfaceFormat(const Dc* reference) {
  if (reference) {
    const Dc::Impl& impl = *reference->impl();
    if (impl.surface) return impl.surface->format();
    if (const QPaintEngine* engine = impl.painter->paintEngine()) {
      if (QPaintDevice* device = engine->paintDevice(); device && device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<QImage*>(device)->format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) return format;
      }
    }
  }
  return QImage::Format_RGB32;
}

std::unique_ptr<ImageDc::Parts> MakeParts(const Dc* reference, int width, int height) {
  auto parts = std::make_unique<ImageDc::Parts>();
  parts->image = QImage(std::max(1, width), std::max(1, height), SurfaceFormat(reference));
  parts->image.fill(Qt::black);
  parts->painter.begin(&parts->image);
  parts->impl = std::make_unique<Dc::Impl>(&parts->painter, parts->image.rect(), &parts->image);
  parts->dc = std::make_unique<Dc>(parts->impl.get());
  return parts;
}

}  // namespace

ImageDc::ImageDc(int width, int height) : parts_(MakeParts(nullptr, width, height)) {}
ImageDc::ImageDc(const Dc& reference, int width, int height) : parts_(MakeParts(&reference, width, height)) {}
ImageDc::~ImageDc() = default;

Dc& ImageDc::dc() { return *parts_->dc; }
int ImageDc::Width() const { return parts_->image.width(); }
int ImageDc::Height() const { return parts_->image.height(); }
std::uint32_t ImageDc::PixelAt(int x, int y) const { return parts_->image.pixel(x, y) & 0xFFFFFFu; }

void ImageDc::SetPaintArea(const Rect& area) {
  parts_->painter.setClipRect(ToQRect(area));
  parts_->impl->area = ToQRect(area);
}

bool ImageDc::SavePng(const std::string& path) const {
  return parts_->image.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path), "PNG");
}

// --- the window class's erase ---

bool View::OnEraseBkgnd(Dc& dc) { return DefaultEraseBkgnd(dc); }

bool View::DefaultEraseBkgnd(Dc& dc) {
  dc.FillSolidRect(dc.PaintArea(), ClassBackground());
  return true;
}

}  // namespace platform
