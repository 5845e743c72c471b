// The button face, the logo and the program icon (see emblem.h).
#include "emblem.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "res/resource_ids.h"

namespace art {
namespace {

constexpr double kSqrtHalf = 0.70710678118654752440;

// ---------------------------------------------------------------- the eight-pointed star in 2-D

// Where p (relative to the star's centre, y down) lies on an eight-pointed star of tip radius
// `radius` made of two squares: which point's sector, on which side of the point's axis, and how
// far inside the outline (negative outside).
struct StarHit {
  int point = 0;      // 0..7 clockwise from the top
  int side = 0;       // -1 left of the point's axis (seen from the centre), +1 right
  double inside = 0;  // distance from the outline, positive inside
  double along = 0;   // coordinates in the point's frame
  double across = 0;
};

StarHit StarAt(V2 p, double radius) {
  StarHit h;
  const double theta = Atan2(p.x, -p.y);  // clockwise from up
  int k = RoundToInt(theta / (kPi / 4));
  const double local = theta - k * (kPi / 4);
  h.point = ((k % 8) + 8) % 8;
  const double r = Length(p);
  h.along = r * Cos(local);
  h.across = r * Sin(local);
  h.side = h.across < 0 ? -1 : 1;
  h.inside = radius * kSqrtHalf - (h.along + Abs(h.across)) * kSqrtHalf;
  return h;
}

// Normal of a facet of the star seen as a low pyramid: the facet through the raised centre, the
// tip of `point` and the inner corner on `side`.
V3 FacetNormal(int point, int side, double radius, double centreHeight) {
  const double a = point * (kPi / 4);
  const V2 axis{Sin(a), -Cos(a)}, perp{Cos(a), Sin(a)};
  const double inner = radius * 0.76536686473;  // radius of the inner corners of two squares
  const V2 tip = axis * radius;
  const V2 corner = axis * (inner * 0.92387953251) + perp * (side * inner * 0.38268343237);
  const V3 e1{tip.x, tip.y, -centreHeight}, e2{corner.x, corner.y, -centreHeight};
  V3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
  if (n.z < 0) n = n * -1.0;
  return Normalize(n);
}

const V3 kLight = Normalize({-0.45, -0.75, 0.9});

double Lambert(V3 n) { return Max(0.0, Dot(n, kLight)); }

// Colour of a facet of the given base colour under the light: lit facets towards the colour's
// pale side, shaded ones towards its dark side.
Rgb FacetColour(Rgb base, V3 n) {
  const double l = Lambert(n);
  const double flat = Lambert({0, 0, 1});
  const double t = (l - flat) * 2.0;
  return t >= 0 ? Screen(base, Rgb{255, 255, 255} * (0.50 * t)) : base * Max(0.42, 1.0 + 0.75 * t);
}

// ---------------------------------------------------------------- stroke lettering

struct Stroke {
  std::vector<V2> pts;
};

std::vector<V2> Arc(double cx, double cy, double rx, double ry, double fromDeg, double toDeg, int steps) {
  std::vector<V2> out;
  for (int i = 0; i <= steps; ++i) {
    const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * (kPi / 180.0);
    out.push_back({cx + rx * Cos(a), cy - ry * Sin(a)});
  }
  return out;
}

struct Glyph {
  double width;
  std::vector<Stroke> strokes;
};

// Capital letters drawn as centre lines in a box one unit high (y down), for a geometric sans.
Glyph Letter(char c) {
  auto line = [](std::initializer_list<V2> p) { return Stroke{std::vector<V2>(p)}; };
  switch (c) {
    case 'G': {
      std::vector<V2> arc = Arc(0.5, 0.5, 0.5, 0.5, 42, 338, 48);
      arc.push_back({0.965, 0.56});
      arc.push_back({0.60, 0.56});
      return {1.0, {Stroke{arc}}};
    }
    case 'L': return {0.70, {line({{0.05, 0.0}, {0.05, 1.0}, {0.70, 1.0}})}};
    case 'O': return {1.04, {Stroke{Arc(0.52, 0.5, 0.52, 0.5, 0, 360, 64)}}};
    case 'W': return {1.26, {line({{0.0, 0.0}, {0.28, 1.0}, {0.63, 0.16}, {0.98, 1.0}, {1.26, 0.0}})}};
    case 'T': return {0.80, {line({{0.0, 0.0}, {0.80, 0.0}}), line({{0.40, 0.0}, {0.40, 1.0}})}};
    case 'R': {
      std::vector<V2> bowl = {{0.05, 1.0}, {0.05, 0.0}, {0.42, 0.0}};
      for (const V2& p : Arc(0.42, 0.26, 0.29, 0.26, 90, -90, 24)) bowl.push_back(p);
      bowl.push_back({0.05, 0.52});
      return {0.76, {Stroke{bowl}, line({{0.40, 0.52}, {0.76, 1.0}})}};
    }
    case 'A': return {0.86, {line({{0.0, 1.0}, {0.43, 0.0}, {0.86, 1.0}}), line({{0.16, 0.66}, {0.70, 0.66}})}};
    case 'C': return {0.92, {Stroke{Arc(0.5, 0.5, 0.5, 0.5, 45, 315, 48)}}};
    case 'E':
      return {0.68, {line({{0.68, 0.0}, {0.05, 0.0}, {0.05, 1.0}, {0.68, 1.0}}), line({{0.05, 0.5}, {0.58, 0.5}})}};
    default: return {0.5, {}};
  }
}

double SegmentDistance(V2 p, V2 a, V2 b) {
  const V2 ab = b - a;
  const double t = Clamp(Dot(p - a, ab) / Max(Dot(ab, ab), 1e-12));
  return Length(p - (a + ab * t));
}

// A word laid out in pixels: centre lines of every stroke.
struct Word {
  std::vector<Stroke> strokes;
  std::vector<std::array<double, 4>> boxes;  // per stroke: left, top, right, bottom
  // Distance from p to the nearest stroke, exact up to `reach` (farther strokes are skipped).
  double distance(V2 p, double reach) const {
    double d = 1e9;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
      const auto& b = boxes[k];
      if (p.x < b[0] - reach || p.x > b[2] + reach || p.y < b[1] - reach || p.y > b[3] + reach) continue;
      const Stroke& s = strokes[k];
      for (std::size_t i = 0; i + 1 < s.pts.size(); ++i) d = Min(d, SegmentDistance(p, s.pts[i], s.pts[i + 1]));
    }
    return d;
  }
};

Word LayOut(const char* text, double capHeight, double tracking, double centreX, double top) {
  std::vector<Glyph> glyphs;
  double total = 0;
  for (const char* c = text; *c; ++c) {
    glyphs.push_back(Letter(*c));
    total += glyphs.back().width + (c[1] ? tracking : 0.0);
  }
  Word w;
  double x = centreX - total * capHeight / 2;
  for (const Glyph& g : glyphs) {
    for (const Stroke& s : g.strokes) {
      Stroke out;
      std::array<double, 4> box = {1e9, 1e9, -1e9, -1e9};
      for (const V2& p : s.pts) {
        out.pts.push_back({x + p.x * capHeight, top + p.y * capHeight});
        box = {Min(box[0], out.pts.back().x), Min(box[1], out.pts.back().y), Max(box[2], out.pts.back().x),
               Max(box[3], out.pts.back().y)};
      }
      w.strokes.push_back(out);
      w.boxes.push_back(box);
    }
    x += (g.width + tracking) * capHeight;
  }
  return w;
}

// ---------------------------------------------------------------- quantising the small pictures

Indexed QuantiseOnBlack(const Image& img, int colours) {
  std::vector<Rgb> samples;
  std::vector<double> weights;
  for (const Rgb& c : img.px)
    if (c.r != 0 || c.g != 0 || c.b != 0) {
      samples.push_back(c);
      weights.push_back(1.0);
    }
  const std::vector<Rgb8> palette = ChoosePalette(samples, weights, colours, {Rgb8{0, 0, 0}});
  std::vector<int> keep(img.px.size(), -1);
  for (std::size_t i = 0; i < img.px.size(); ++i)
    if (img.px[i].r == 0 && img.px[i].g == 0 && img.px[i].b == 0) keep[i] = 0;
  return Quantise(img, palette, &keep);
}

// ---------------------------------------------------------------- icon

// Colours of the points, clockwise from the top, each as its lit and its shaded facet; these are
// also the 16-colour icon's palette (after transparent and black).
struct PointColours {
  Rgb light, shade;
};
const PointColours kIconPoints[8] = {
    {{255, 32, 32}, {150, 0, 0}},        // red
    {{255, 232, 0}, {128, 128, 0}},      // yellow (shaded: the olive of the disc)
    {{0, 222, 40}, {0, 128, 24}},        // green
    {{255, 255, 255}, {192, 192, 192}},  // white
    {{24, 72, 255}, {0, 20, 150}},       // blue
    {{150, 0, 0}, {150, 0, 0}},          // dark red
    {{240, 0, 230}, {130, 0, 130}},      // magenta
    {{0, 230, 240}, {0, 130, 140}},      // cyan
};
const Rgb kOlive{128, 128, 0};
const Rgb kInk{0, 0, 0};

// What lies at a point of the icon: nothing, the black outline, ring and dividers, a facet of a
// point, or the olive disc; with its colour at the larger sizes.
struct IconSample {
  enum Region { kNone, kInkRegion, kFacet, kDisc } region = kNone;
  int point = 0;
  bool lightFacet = false;
  Rgb c;
};

constexpr double kIconRadius = 15.6, kRingOuter = 7.6, kRingInner = 5.7;  // at 32 pixels

IconSample IconAt(V2 p, double size, bool shaded) {
  const double s = size / 32.0;
  const V2 rel = p - V2{size / 2, size / 2};
  const double radius = kIconRadius * s;
  const StarHit h = StarAt(rel, radius);
  IconSample out;
  if (h.inside < 0) return out;
  const double r = Length(rel);
  const double ringOuter = kRingOuter * s, ringInner = kRingInner * s;
  if (r < ringInner) {
    out.region = IconSample::kDisc;
    out.c = kOlive;
    if (shaded) {  // a domed olive disc, lit from the upper left
      const double u = rel.x / ringInner, v = rel.y / ringInner;
      const double nz = Sqrt(Max(0.0, 1.0 - u * u - v * v));
      const double l = Max(0.0, Dot(Normalize(V3{u * 0.7, v * 0.7, nz}), kLight));
      Rgb c = kOlive * (0.45 + 0.75 * l);
      const double hx = u + 0.32, hy = v + 0.38;
      c = Screen(c, Rgb{255, 255, 215} * (0.65 * Exp(-(hx * hx + hy * hy) / 0.035)));
      out.c = ClampRgb(c);
    }
    return out;
  }
  out.region = IconSample::kInkRegion;
  out.c = kInk;
  if (r < ringOuter) {
    if (shaded) {  // a little sheen on the black ring
      const double t = (r - ringInner) / (ringOuter - ringInner);
      const double lit = Max(0.0, -(rel.x * kLight.x + rel.y * kLight.y) / r);
      out.c = Rgb{90, 90, 90} * (lit * lit * Exp(-(t - 0.45) * (t - 0.45) / 0.04));
    }
    return out;
  }
  const double outline = shaded ? 1.0 * s + 0.3 : 1.0;
  if (h.inside < outline) return out;
  // Dividers between the points, from each inner corner to the ring.
  const double theta = Atan2(rel.x, -rel.y);
  const double between = theta - (RoundToInt((theta - kPi / 8) / (kPi / 4)) * (kPi / 4) + kPi / 8);
  if (Abs(between) * r < (shaded ? 0.45 * s + 0.25 : 0.5)) return out;
  out.region = IconSample::kFacet;
  out.point = h.point;
  const double l1 = Lambert(FacetNormal(h.point, h.side, radius, radius * 0.5));
  const double l2 = Lambert(FacetNormal(h.point, -h.side, radius, radius * 0.5));
  out.lightFacet = l1 > l2 || (l1 == l2 && h.side < 0);
  const PointColours& pc = kIconPoints[h.point];
  out.c = out.lightFacet ? pc.light : pc.shade;
  if (shaded) {
    // Light and shade run along each facet too, and a soft gloss lies over the upper left.
    const double t = Clamp(h.along / radius);
    Rgb c = Mix(out.c, out.c * 0.82, t * t);
    const double gx = rel.x / radius + 0.30, gy = rel.y / radius + 0.40;
    c = Screen(c, Rgb{255, 255, 255} * (0.25 * Exp(-(gx * gx + gy * gy) / 0.22)));
    // A bright edge where the facets meet along the point's ridge, on the lit side.
    if (out.lightFacet) c = Screen(c, Rgb{255, 255, 255} * (0.35 * Exp(-Abs(h.across) / (0.6 * s))));
    out.c = ClampRgb(c);
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- the button face

Stored RenderButton(int scale) {
  // Sunken on the top and left: 4 dark rows and columns, then five steps up to the face.
  static const std::uint8_t levels[] = {64, 64, 64, 64, 71, 87, 105, 115, 121};
  constexpr int kSteps = static_cast<int>(sizeof levels);
  Indexed img(150 * scale, 30 * scale);
  // The shade at a distance d (in board pixels, at a picture pixel's centre) from the two edges:
  // each board pixel's level at its centre, and in between the two levels either side of it.
  auto shade = [&](double d) {
    const double at = d - 0.5;
    if (at >= kSteps - 1) return at >= kSteps - 0.5 ? 125.0 : Mix(levels[kSteps - 1], 125.0, at - (kSteps - 1));
    if (at <= 0) return static_cast<double>(levels[0]);
    const int i = static_cast<int>(Floor(at));
    return Mix(levels[i], levels[i + 1], at - i);
  };
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(img.w) * img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const int d = x < y ? x : y;  // the ramp follows the L of the two edges
      grey[static_cast<std::size_t>(y) * img.w + x] =
          scale == 1 ? (d < kSteps ? levels[d] : 125) : ToByte(shade((d + 0.5) / scale));
    }
  for (std::uint8_t v : grey)
    if (std::none_of(img.palette.begin(), img.palette.end(), [v](Rgb8 c) { return c.r == v; }))
      img.palette.push_back({v, v, v});
  std::sort(img.palette.begin(), img.palette.end(), [](Rgb8 a, Rgb8 b) { return a.r < b.r; });
  for (std::size_t i = 0; i < grey.size(); ++i)
    for (std::size_t j = 0; j < img.palette.size(); ++j)
      if (img.palette[j].r == grey[i]) img.px[i] = static_cast<std::uint8_t>(j);
  if (scale == 1) return img;
  return ToTruecolour(img);
}

// ---------------------------------------------------------------- the logo

Stored RenderLogo(int scale) {
  constexpr int W = 183, H = 125;
  const double step = 1.0 / scale;
  // Everything lies within columns 9..172 and rows 9..115.
  constexpr double left = 9, right = 173, top = 9, bottom = 116;
  const V2 star{91.0, 46.0};
  constexpr double radius = 31.0;
  const Word word = LayOut("GLOWTRACE", 13.0, 0.36, 91.0, 91.0);
  constexpr double stroke = 1.25;  // half the letters' stroke width
  Image img(W * scale, H * scale);
  const int ss = SamplesPerAxis(scale);
  ForRows(img.h, [&](int y) {
    for (int x = 0; x < img.w; ++x) {
      Rgb sum;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const V2 p{(x + (sx + 0.5) / ss) * step, (y + (sy + 0.5) / ss) * step};
          const V2 rel = p - star;
          const double r = Length(rel);
          Rgb c;
          // The glow behind the star, with faint rays along its points.
          const StarHit h = StarAt(rel, radius);
          const double ray = Exp(-Abs(h.across) / 1.6) * Exp(-Max(0.0, r - radius * 0.8) / 9.0);
          const double halo = Exp(-(r * r) / (2 * 17.0 * 17.0));
          c = Rgb{255, 170, 60} * (0.42 * halo) +
              Rgb{255, 210, 130} * (0.30 * ray * Smoothstep(radius * 0.7, radius, r));
          if (h.inside > 0) {
            const V3 n = FacetNormal(h.point, h.side, radius, radius * 0.45);
            Rgb face = FacetColour(Rgb{214, 166, 92}, n);
            // A fine dark edge along the outline and between facets, fading out at the centre.
            const double edge = Smoothstep(0.0, 0.9, h.inside) *
                                Max(Smoothstep(0.0, 0.6, Abs(h.across)), 1.0 - Smoothstep(3.0, 9.0, r));
            face = face * (0.35 + 0.65 * edge);
            // The centre glows: a pale hot core fading into the gold.
            const double core = Exp(-(r * r) / (2 * 7.0 * 7.0));
            face = Screen(face, Rgb{255, 240, 200} * core);
            c = Mix(c, face, Smoothstep(0.0, 0.5, h.inside));
          }
          // A small gem at each point, in the lamps' lit colours.
          static const Rgb gems[8] = {{252, 90, 90},   {243, 244, 40}, {40, 254, 40},  {245, 245, 245},
                                      {120, 130, 252}, {252, 170, 20}, {252, 66, 252}, {30, 253, 251}};
          const double ga = h.point * (kPi / 4);
          const V2 gc = V2{Sin(ga), -Cos(ga)} * (radius * 0.66);
          const double gd = Length(rel - gc);
          if (gd < 2.4) {
            const double u = (rel.x - gc.x) / 2.4, v = (rel.y - gc.y) / 2.4;
            Rgb g = gems[h.point] * (0.75 + 0.25 * (1.0 - v));
            g = Screen(g,
                       Rgb{255, 255, 255} * (0.8 * Exp(-((u + 0.35) * (u + 0.35) + (v + 0.35) * (v + 0.35)) / 0.06)));
            c = Mix(c, g, Smoothstep(2.4, 1.9, gd));
          }
          // The word: gold letters with a faint glow of their own.
          const double d = word.distance(p, 6.0);
          if (d < 6.0) {
            c = Screen(c, Rgb{255, 160, 50} * (0.22 * Exp(-Max(0.0, d - stroke) / 1.6)));
            if (d < stroke + 0.5) {
              const double t = Clamp((p.y - 91.0) / 13.0);
              Rgb letter = Ramp<4>(
                  {{0.0, {255, 240, 184}}, {0.35, {236, 196, 118}}, {0.7, {196, 146, 72}}, {1.0, {150, 100, 44}}}, t);
              c = Mix(c, letter, Smoothstep(stroke + 0.5, stroke - 0.3, d));
            }
          }
          // Fade to black well inside the margin.
          const double m = Min(Min(p.x - left, right - p.x), Min(p.y - top, bottom - p.y));
          sum = sum + ClampRgb(c) * Smoothstep(0.5, 3.0, m);
        }
      Rgb c = sum * (1.0 / (ss * ss));
      if (Max(c.r, Max(c.g, c.b)) < 0.75) c = {0, 0, 0};
      const double bx = x * step, by = y * step;  // the pixel's top-left corner on the 1x grid
      if (bx < left || bx >= right || by < top || by >= bottom) c = {0, 0, 0};
      img.At(x, y) = c;
    }
  });
  if (scale == 1) return QuantiseOnBlack(img, 256);
  return ToTruecolour(img);
}

// ---------------------------------------------------------------- the icon

// The icon at `size` pixels, shaded and with smoothed edges, as desktops show themes' icons.
std::vector<Rgba8> ShadedIcon(int size) {
  std::vector<Rgba8> rgba(static_cast<std::size_t>(size) * size);
  const int ss = size >= 128 ? 4 : 8;
  ForRows(size, [&](int y) {
    for (int x = 0; x < size; ++x) {
      Rgb sum;
      int n = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const IconSample s = IconAt({x + (sx + 0.5) / ss, y + (sy + 0.5) / ss}, size, true);
          if (s.region != IconSample::kNone) {
            sum = sum + s.c;
            ++n;
          }
        }
      const Rgb8 c = ToRgb8(n ? sum * (1.0 / n) : Rgb{});
      rgba[static_cast<std::size_t>(y) * size + x] =
          n ? Rgba8{c.r, c.g, c.b, ToByte(255.0 * n / (ss * ss))} : Rgba8{0, 0, 0, 0};
    }
  });
  return rgba;
}

void WriteIcons(const std::string& dir, const std::string& reviewDir) {
  // The program keeps its 16-colour picture at 32 pixels; the icon theme gets one drawn like the
  // theme's other sizes, so that a panel at 32 pixels shows the same icon as at 24 or 48.
  WritePngRgba(dir + "/theme-icon-32.png", 32, 32, ShadedIcon(32));
  for (int size : kIconSizes) {
    std::vector<Rgba8> rgba(static_cast<std::size_t>(size) * size);
    if (size == 32) {
      // Sixteen colours: transparent, black and the points' lit and shaded colours (the shaded
      // yellow is the disc's olive). Each pixel takes the region most of it lies in, with the thin
      // black lines favoured so that they stay unbroken; no blending, as 16-colour icons are drawn.
      Indexed img(size, size);
      img.palette = {Rgb8{0, 0, 0}, Rgb8{0, 0, 0}};
      auto entry = [&](Rgb c) {
        const Rgb8 c8 = ToRgb8(c);
        for (std::size_t i = 1; i < img.palette.size(); ++i)
          if (img.palette[i] == c8) return static_cast<int>(i);
        img.palette.push_back(c8);
        return static_cast<int>(img.palette.size() - 1);
      };
      int pointEntry[8][2];
      for (int k = 0; k < 8; ++k) {
        pointEntry[k][0] = entry(kIconPoints[k].light);
        pointEntry[k][1] = entry(kIconPoints[k].shade);
      }
      const int olive = entry(kOlive);
      constexpr int ss = 8;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          double votes[16] = {};
          for (int sy = 0; sy < ss; ++sy)
            for (int sx = 0; sx < ss; ++sx) {
              const IconSample s = IconAt({x + (sx + 0.5) / ss, y + (sy + 0.5) / ss}, size, false);
              switch (s.region) {
                case IconSample::kNone: votes[0] += 1.0; break;
                case IconSample::kInkRegion: votes[1] += 1.7; break;
                case IconSample::kDisc: votes[olive] += 1.0; break;
                case IconSample::kFacet: votes[pointEntry[s.point][s.lightFacet ? 0 : 1]] += 1.0; break;
              }
            }
          int best = 0;
          for (int i = 1; i < 16; ++i)
            if (votes[i] > votes[best]) best = i;
          img.px[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(best);
        }
      if (img.palette.size() > 16) throw std::runtime_error("the 32-pixel icon needs more than 16 colours");
      while (img.palette.size() < 16) img.palette.push_back({0, 0, 0});
      std::vector<std::uint8_t> alpha(img.palette.size(), 255);
      alpha[0] = 0;
      WritePngIndexed(dir + "/icon-32.png", img, alpha);
      for (std::size_t i = 0; i < rgba.size(); ++i) {
        const Rgb8 c = img.palette[img.px[i]];
        rgba[i] = {c.r, c.g, c.b, static_cast<std::uint8_t>(img.px[i] ? 255 : 0)};
      }
    } else {
      rgba = ShadedIcon(size);
      WritePngRgba(dir + "/icon-" + std::to_string(size) + ".png", size, size, rgba);
    }
    if (!reviewDir.empty()) {
      // Review copy on a mid grey, so the transparent parts and the black outline both show.
      std::vector<Rgba8> shown(rgba.size());
      for (std::size_t i = 0; i < rgba.size(); ++i) {
        const double a = rgba[i].a / 255.0;
        shown[i] = {ToByte(rgba[i].r * a + 128 * (1 - a)), ToByte(rgba[i].g * a + 128 * (1 - a)),
                    ToByte(rgba[i].b * a + 128 * (1 - a)), 255};
      }
      WritePngRgba(reviewDir + "/icon-" + std::to_string(size) + ".png", size, size, shown);
    }
  }
}

}  // namespace art
