// A drawing context over a painter: the drawing operations the view's paint code uses.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace platform {

class Dc {
 public:
  struct Impl;  // the painter behind it, known only to the platform's Qt code
  explicit Dc(Impl* impl) : impl_(impl) {}
  Dc(const Dc&) = delete;
  Dc& operator=(const Dc&) = delete;

  // The area being painted, in client coordinates.
  Rect PaintArea() const;
  void FillSolidRect(const Rect& rect, std::uint32_t rgb);
  // Opaque, unscaled copy of the whole picture with its top-left corner at (x, y).
  void BitBlt(int x, int y, const Picture& picture);

  Impl* impl() const { return impl_; }

 private:
  Impl* impl_;
};

}  // namespace platform
