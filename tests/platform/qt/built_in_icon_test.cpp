// The icon drawn from the built-in pictures: every size as drawn, other sizes never larger than asked.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/qt/built_in_icon.h"
#include "platform/resources.h"
#include "res/resource_ids.h"

namespace {

// The picture drawn at `size`, as a pixmap holds it (premultiplied, so a pixel's colour may round).
QImage Drawn(int size) {
  const auto bytes = platform::FindResource(platform::ResourceKind::Icon, size);
  const QImage png = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
  return QPixmap::fromImage(png).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Asked(const QIcon& icon, int size) {
  return icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A window manager takes each offered size once: each must be the picture drawn at that size.
TEST(BuiltInIcon, OffersEverySizeAsDrawn) {
  const QIcon icon = platform::BuiltInIcon(kIconSizes);
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> offered = icon.availableSizes();
  ASSERT_EQ(offered.size(), static_cast<qsizetype>(kIconSizes.size()));
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(offered.contains(QSize(size, size)));
    EXPECT_EQ(Asked(icon, size), Drawn(size));
  }
}

// Sizes between the drawn ones come from the next larger picture, made smaller; past the largest,
// the largest.
TEST(BuiltInIcon, OtherSizesAreNeverLargerThanAsked) {
  const QIcon icon = platform::BuiltInIcon(kIconSizes);
  const struct { int asked, side; } cases[] = {{40, 40}, {20, 20}, {100, 100}, {512, kIconSizes.back()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const QImage got = Asked(icon, c.asked);
    EXPECT_EQ(got.size(), QSize(c.side, c.side));
    EXPECT_EQ(icon.actualSize(QSize(c.asked, c.asked)), QSize(c.side, c.side));
  }
  EXPECT_EQ(Asked(icon, 512), Drawn(kIconSizes.back()));
}

TEST(BuiltInIcon, NoPicturesMakeANullIcon) {
  const int none[] = {3, 5};
  EXPECT_TRUE(platform::BuiltInIcon(none).isNull());
}

}  // namespace
