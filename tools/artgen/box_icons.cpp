// The box icons: a yellow warning triangle with an exclamation mark and a blue disc with an "i",
// described in units of the icon's side and sampled for every pixel grid, so each size is drawn
// for its own pixels rather than scaled from another.
#include "box_icons.h"

#include "common.h"
#include "res/resource_ids.h"

namespace art {
namespace {

// Distance from p to the segment a..b.
double SegmentDistance(V2 p, V2 a, V2 b) {
  const V2 ab = b - a;
  const double t = Clamp(Dot(p - a, ab) / Dot(ab, ab));
  return Length(p - (a + ab * t));
}

// Signed distance to the triangle a, b, c (clockwise on screen): negative inside.
double TriangleDistance(V2 p, V2 a, V2 b, V2 c) {
  const V2 corners[3] = {a, b, c};
  double outside = 1e9, inside = -1e9;
  bool in = true;
  for (int i = 0; i < 3; ++i) {
    const V2 s = corners[i], e = corners[(i + 1) % 3];
    const V2 edge = e - s;
    // The outward normal of a clockwise edge on a y-down screen.
    const V2 normal = V2{edge.y, -edge.x} * (1.0 / Length(edge));
    const double side = Dot(p - s, normal);
    if (side > 0) in = false;
    inside = Max(inside, side);
    outside = Min(outside, SegmentDistance(p, s, e));
  }
  return in ? inside : outside;
}

struct Rgba {
  Rgb c;
  double a = 0;
};

// One sample (inside or not, no blending) of a body of signed distance `body`, filled and outlined
// `line` thick, with a mark of signed distance `mark` over it.
Rgba Badge(double body, double line, Rgb fill, Rgb ink, double mark, Rgb markInk) {
  if (mark <= 0) return {markInk, 1.0};
  if (body > 0) return {};
  return {body > -line ? ink : fill, 1.0};
}

Rgba Sample(BoxIcon icon, V2 p, double pixel) {
  // The outline stays at least a pixel wide on the smallest grids.
  const double line = Max(0.045, pixel);
  if (icon == BoxIcon::Exclamation) {
    const double round = 0.07;
    const double body = TriangleDistance(p, {0.5, 0.06 + round}, {0.95 - round, 0.90 - round * 0.5},
                                         {0.05 + round, 0.90 - round * 0.5}) -
                        round;
    const double bar = SegmentDistance(p, {0.5, 0.36}, {0.5, 0.62}) - 0.06;
    const double dot = Length(p - V2{0.5, 0.76}) - 0.065;
    return Badge(body, line, Rgb{255, 222, 40} * (1.0 - 0.12 * p.y), Rgb{128, 88, 0}, Min(bar, dot), Rgb{32, 28, 20});
  }
  const double disc = Length(p - V2{0.5, 0.5}) - 0.46;
  const double stem = SegmentDistance(p, {0.5, 0.44}, {0.5, 0.74}) - 0.065;
  const double dot = Length(p - V2{0.5, 0.29}) - 0.075;
  return Badge(disc, line, Rgb{78, 140, 230} * (1.0 - 0.25 * p.y), Rgb{22, 58, 130}, Min(stem, dot),
               Rgb{255, 255, 255});
}

const char* Name(BoxIcon icon) { return icon == BoxIcon::Exclamation ? "exclamation" : "information"; }

}  // namespace

std::vector<Rgba8> RenderBoxIcon(BoxIcon icon, int size) {
  std::vector<Rgba8> px(static_cast<std::size_t>(size) * size);
  constexpr int ss = 8;  // samples a side in each pixel
  const double pixel = 1.0 / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgb sum;
      double alpha = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const V2 p{(x + (sx + 0.5) / ss) * pixel, (y + (sy + 0.5) / ss) * pixel};
          const Rgba s = Sample(icon, p, pixel);
          sum = sum + s.c * s.a;
          alpha += s.a;
        }
      Rgba8& out = px[static_cast<std::size_t>(y) * size + x];
      out.a = ToByte(alpha * 255.0 / (ss * ss));
      if (alpha > 0) {
        const Rgb c = sum * (1.0 / alpha);
        out.r = ToByte(c.r);
        out.g = ToByte(c.g);
        out.b = ToByte(c.b);
      }
    }
  return px;
}

void WriteBoxIcons(const std::string& dir, const std::string& reviewDir) {
  for (const BoxIcon icon : {BoxIcon::Exclamation, BoxIcon::Information}) {
    for (const int size : kBoxIconSizes) {
      const std::vector<Rgba8> px = RenderBoxIcon(icon, size);
      const std::string name = std::string("/box-") + Name(icon) + "-" + std::to_string(size) + ".png";
      WritePngRgba(dir + name, size, size, px);
      if (!reviewDir.empty()) WritePngRgba(reviewDir + name, size, size, px);
    }
  }
}

}  // namespace art
