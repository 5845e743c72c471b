// Built-in bytes whose memory was given back once decoded read the same when they are needed again.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/picture.h"
#include "platform/resources.h"
#include "res/resource_ids.h"

namespace {

using platform::ResourceKind;

// Were the built-in bytes not read-only data of the program file, their released pages would come
// back as zeros: the board at both resolutions (larger than many pages) and the logo (a few).
TEST(ResourcePages, ReleasedBytesReadTheSameAgain) {
  for (const ResourceKind kind : {ResourceKind::Bitmap, ResourceKind::Bitmap2x}) {
    for (const int id : {IDB_BOARD, IDB_LOGO}) {
      const std::span<const std::uint8_t> bytes = platform::FindResource(kind, id);
      ASSERT_GT(bytes.size(), 8192u) << "picture " << id;
      const std::vector<std::uint8_t> before(bytes.begin(), bytes.end());
      platform::ReleaseResourcePages(bytes);
      EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), before.begin())) << "picture " << id;
    }
  }
}

// Loading releases the encoded bytes; a second load, and the finer drawing decoded after that, give
// the same pixels as the first.
TEST(ResourcePages, PicturesLoadAlikeAfterTheirBytesWereReleased) {
  const platform::Picture first = platform::LoadBitmapResource(IDB_BOARD);
  const std::vector<std::uint32_t> fineFirst = platform::Rendition(first, 2.0, 0, 0).pixels;
  const platform::Picture second = platform::LoadBitmapResource(IDB_BOARD);
  ASSERT_FALSE(second.IsNull());
  EXPECT_EQ(second.pixels, first.pixels);
  EXPECT_EQ(platform::Rendition(second, 2.0, 0, 0).pixels, fineFirst);
  EXPECT_EQ(fineFirst.size(), 4 * first.pixels.size());
}

}  // namespace
