// Points, sizes and rectangles in client pixels; a rectangle covers columns left..right-1 and rows top..bottom-1.
#pragma once

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Screens finer than the client's pixels: a device has `scale` device pixels per client pixel, and
// client coordinate v lies on device edge DeviceEdge(v), rounded half up, so rectangles that meet
// in client pixels meet in device pixels too.
inline int DeviceEdge(int v, double scale) {
  const double d = v * scale + 0.5;
  const int i = static_cast<int>(d);
  return i - (d < i ? 1 : 0);  // floor, without <cmath> in this header
}

inline Rect DeviceRect(const Rect& r, double scale) {
  return {DeviceEdge(r.left, scale), DeviceEdge(r.top, scale), DeviceEdge(r.right, scale), DeviceEdge(r.bottom, scale)};
}

}  // namespace platform
