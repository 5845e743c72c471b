// Drawing operations on QPainter.
#include "platform/dc.h"

#include <QImage>
#include <QPainter>

#include "platform/dc_impl.h"
#include "platform/view.h"

namespace platform {

Rect Dc::PaintArea() const {
  const QRect r = impl_->area;
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void Dc::FillSolidRect(const Rect& rect, std::uint32_t rgb) {
  impl_->painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), QColor::fromRgb(rgb));
}

void Dc::BitBlt(int x, int y, const Picture& picture) {
  if (picture.IsNull()) return;
  const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                     picture.width * 4, QImage::Format_RGB32);
  impl_->painter->drawImage(x, y, image);
}

bool View::OnEraseBkgnd(Dc& dc) { return DefaultEraseBkgnd(dc); }

bool View::DefaultEraseBkgnd(Dc& dc) {
  dc.FillSolidRect(dc.PaintArea(), ClassBackground());
  return true;
}

}  // namespace platform
