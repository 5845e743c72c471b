// An icon engine over built-in PNG pictures, which decodes on demand and keeps no pixels.
#include "platform/qt/built_in_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <vector>

#include "platform/resources.h"

namespace platform {
namespace {

// Works from a list of sizes and a kind alone: Drawn picks a size, pixmap decodes that picture,
// and paint goes through pixmap. Mode and state are ignored, so a disabled icon looks like a
// normal one.
class BuiltInIconEngine final : public QIconEngine {
 public:
  BuiltInIconEngine(std::vector<int> sizes, ResourceKind kind) : sizes_(std::move(sizes)), kind_(kind) {}

  QIconEngine* clone() const override { return new BuiltInIconEngine(sizes_, kind_); }
  QString key() const override { return QStringLiteral("glowtrace-built-in"); }
  bool isNull() override { return sizes_.empty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : sizes_) sizes.push_back(QSize(size, size));
    return sizes;
  }

  // Uses the same choice and limit as pixmap: with pictures of 16 and 48, a request for 40x24
  // picks 48 and reports 24x24, while 64x64 reports 48x48.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int drawn = Drawn(size);
    const int side = std::min({drawn, size.width(), size.height()});
    return {side, side};
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int drawn = Drawn(size);
    if (drawn == 0) return {};
    const auto bytes = FindResource(kind_, drawn);
    QPixmap pixmap;
    if (!pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG")) return {};
    // Never larger than asked; a smaller size is drawn from the next larger picture.
    const int side = std::min(size.width(), size.height());
    if (side > 0 && side < drawn) pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The picture is requested in device pixels: a 16-wide rect at ratio 2 asks for 32, and
    // setting the ratio on the result makes it cover 16 again.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
  }

 private:
  // The picture that serves `size`: the smallest at least as large, else the largest there is.
  int Drawn(const QSize& size) const {
    // Zero tells pixmap there is no picture, and back() must not be called on an empty vector.
    if (sizes_.empty()) return 0;
    const int wanted = std::max(size.width(), size.height());
    for (const int drawn : sizes_)
      if (drawn >= wanted) return drawn;
    return sizes_.back();
  }

  std::vector<int> sizes_;  // ascending
  ResourceKind kind_;
};

}  // namespace

QIcon BuiltInIcon(std::span<const int> sizes, ResourceKind kind) {
  std::vector<int> present;
  // Sizes without a resource are dropped here, so the engine offers only pictures that exist.
  for (const int size : sizes)
    if (!FindResource(kind, size).empty()) present.push_back(size);
  // Drawn takes the first size that is large enough, which is the smallest only in ascending
  // order.
  std::sort(present.begin(), present.end());
  if (present.empty()) return {};
  // The QIcon takes ownership of the engine.
  return QIcon(new BuiltInIconEngine(std::move(present), kind));
}

}  // namespace platform
