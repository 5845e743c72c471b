// The board scene (see board.h).
//
// The scene is a height field over the board's plane with a material at each point: eight raised
// bronze star points, an octagonal bronze frame, a recessed parchment disc, and on each point a
// small star-shaped setting with a round bezel holding a glass gem. Normals come from the height
// field, light comes from one direction above, and the picture is rendered at 4 x 4 samples per
// pixel. A lit lamp changes the shading of its gem and washes its own point and the adjoining
// stretch of frame in the gem's hue; nothing else in the scene depends on the lamp, so a lit
// render differs from the board only where the lamp's light falls.
//
// The board is quantised once. Each overlay then keeps the board's quantised pixels verbatim
// wherever its lit render equals the board's render, and its palette is made of exactly the board
// colours so kept plus colours chosen for the lit pixels, so outside the lamp's light the overlay
// is the board pixel for pixel.
#include "board.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace art {

const std::array<LampDesign, 8>& Lamps() {
  static const std::array<LampDesign, 8> lamps = {{
      {246, 60, 125, 103, 308, 106, {179, 75, 75}, {252, 154, 154}, {255, 92, 48}, 0.80, 1.12},
      {366, 126, 128, 109, 442, 167, {85, 85, 6}, {243, 244, 14}, {255, 214, 40}, 0.80, 1.15},
      {426, 227, 123, 138, 494, 299, {11, 103, 11}, {23, 254, 23}, {70, 240, 70}, 0.75, 1.12},
      {374, 366, 103, 104, 439, 435, {75, 75, 73}, {235, 236, 235}, {255, 236, 176}, 0.70, 1.40},
      {245, 439, 129, 100, 308, 488, {73, 74, 180}, {165, 166, 252}, {170, 184, 226}, 0.62, 1.10},
      {138, 366, 104, 105, 174, 433, {181, 82, 3}, {252, 210, 6}, {255, 150, 30}, 0.80, 1.14},
      {65, 233, 106, 130, 116, 298, {135, 33, 135}, {252, 66, 252}, {255, 60, 170}, 0.78, 1.12},
      {125, 128, 116, 105, 174, 165, {7, 96, 96}, {13, 253, 251}, {40, 245, 200}, 0.75, 1.12},
  }};
  return lamps;
}

namespace {

// ---------------------------------------------------------------- geometry

constexpr double kSqrtHalf = 0.70710678118654752440;
const V2 kCentre{306.5, 298.5};      // centre of the star, the frame and the disc
constexpr double kInradius = 167.0;  // of the octagon, = half the side of each of the star's squares
constexpr double kFrameWidth = 23.5;
constexpr double kDiscRadius = 140.0;

// Point bevels and heights (pixels).
constexpr double kPointBevel = 6.5, kPointHeight = 4.2, kRidgeSlope = 0.30;
constexpr double kFrameOuterBevel = 6.0, kFrameInnerBevel = 5.0, kFrameHeight = 4.0;
// The gem's setting: a small eight-pointed star (two squares) under a round bezel.
constexpr double kSettingHalf = 13.6;  // half side of the setting's squares; its points reach 19.2
constexpr double kSettingBevel = 2.4, kSettingHeight = 2.4;
constexpr double kGemRadius = 11.5, kBezelOuter = 14.3, kBezelHeight = 1.6;

enum Material { kBackground, kPoint, kFrame, kSetting, kBezel, kGem, kGap, kParchment };

struct Geo {
  Material mat = kBackground;
  int piece = -1;  // the star point (0..7, clockwise from the top) of a point, setting, bezel or gem
  double h = 0;
};

V2 EdgeNormal(int j) {  // outward normal of octagon side j, j * 45 degrees clockwise from up
  static const V2 n[8] = {{0, -1}, {kSqrtHalf, -kSqrtHalf}, {1, 0},  {kSqrtHalf, kSqrtHalf},
                          {0, 1},  {-kSqrtHalf, kSqrtHalf}, {-1, 0}, {-kSqrtHalf, -kSqrtHalf}};
  return n[j & 7];
}

V2 GemCentre(int k) { return {Lamps()[k].gemX + 0.5, Lamps()[k].gemY + 0.5}; }

// A chamfer that rises linearly and rounds over into the flat top: 0 at t = 0, 1 from t = 1.
double Bevel(double t) {
  constexpr double t1 = 0.55;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double top = 1.0 - (1.0 - t1) / 2.0;
  if (t <= t1) return t / top;
  const double u = t - t1;
  return (t - u * u / (2.0 * (1.0 - t1))) / top;
}

// Height of a star point without its setting; a, b: distances to its nearest leg and to its base.
double PointSurface(double a, double b) {
  const double d = Min(a, b);
  return kPointHeight * Bevel(d / kPointBevel) +
         kRidgeSlope * Max(0.0, a - kPointBevel) * Smoothstep(0, kPointBevel, b);
}

// Distances of p from the eight side lines of the octagon (positive outside each side).
void SideDistances(V2 p, double e[8]) {
  const V2 r = p - kCentre;
  for (int j = 0; j < 8; ++j) e[j] = Dot(EdgeNormal(j), r) - kInradius;
}

double SettingBaseHeight(int k) {
  double e[8];
  SideDistances(GemCentre(k), e);
  return PointSurface(Min(-e[(k + 7) & 7], -e[(k + 1) & 7]), e[k]);
}

double SettingDistance(V2 rel) {  // inside distance of the setting's two squares (union)
  const double ax = Abs(rel.x), ay = Abs(rel.y);
  return Max(kSettingHalf - Max(ax, ay), kSettingHalf - (ax + ay) * kSqrtHalf);
}

Geo Height(V2 p) {
  static const std::array<double, 8> settingBase = [] {
    std::array<double, 8> b{};
    for (int k = 0; k < 8; ++k) b[k] = SettingBaseHeight(k);
    return b;
  }();
  double e[8];
  SideDistances(p, e);
  int jm = 0;
  for (int j = 1; j < 8; ++j)
    if (e[j] > e[jm]) jm = j;
  Geo g;
  if (e[jm] <= 0) {  // inside the octagon
    const double dO = -e[jm];
    if (dO < kFrameWidth) {
      g.mat = kFrame;
      g.piece = jm;
      const double outer = Bevel(dO / kFrameOuterBevel), inner = Bevel((kFrameWidth - dO) / kFrameInnerBevel);
      // A gently rounded top with a fine bead running round its middle.
      const double m = (dO - kFrameWidth / 2) / (kFrameWidth / 2), q = (dO - kFrameWidth / 2) / 1.6;
      const double crown = 1.4 * (1.0 - m * m) + (Abs(q) < 1 ? 1.1 * Sqrt(1.0 - q * q) : 0.0);
      g.h = kFrameHeight * Min(outer, inner) + crown * Min(outer, inner);
    } else {
      g.mat = Length(p - kCentre) <= kDiscRadius ? kParchment : kGap;
    }
    return g;
  }
  const int k = jm;
  const double a = Min(-e[(k + 7) & 7], -e[(k + 1) & 7]), b = e[k];
  if (a <= 0 || b <= 0) return g;  // background
  g.mat = kPoint;
  g.piece = k;
  g.h = PointSurface(a, b);
  const V2 rel = p - GemCentre(k);
  const double ds = SettingDistance(rel);
  if (ds > 0) {
    const double base = settingBase[k];
    const double top = base + kSettingHeight * Bevel(ds / kSettingBevel);
    if (top > g.h) {
      g.h = top;
      g.mat = kSetting;
    }
    const double rr = Length(rel);
    if (rr < kBezelOuter) {
      const double lift = base + kSettingHeight;
      if (rr < kGemRadius) {
        g.mat = kGem;
        g.h = lift + kBezelHeight;
      } else {
        const double mid = (kGemRadius + kBezelOuter) / 2, half = (kBezelOuter - kGemRadius) / 2;
        const double q = (rr - mid) / half;
        g.mat = kBezel;
        g.h = lift + kBezelHeight * Sqrt(Max(0.0, 1.0 - q * q)) + 0.4;
      }
    }
  }
  return g;
}

V3 NormalAt(V2 p) {
  constexpr double eps = 0.07;
  const double hx = Height({p.x + eps, p.y}).h - Height({p.x - eps, p.y}).h;
  const double hy = Height({p.x, p.y + eps}).h - Height({p.x, p.y - eps}).h;
  return Normalize({-hx / (2 * eps), -hy / (2 * eps), 1.0});
}

// ---------------------------------------------------------------- shading

const V3 kLight = Normalize({-0.30, -1.0, 1.1});     // one light, above and a little to the left
const V3 kLampPos{240.0, -160.0, 430.0};             // where that light is, for its sheen
const V3 kSoftbox = Normalize({-0.25, -0.85, 0.5});  // the bright area the metal reflects

// Brightness of polished bronze with normal n at p, height h: diffuse light, the reflected
// surroundings (bright above, dark below, a broad bright area up and to the left), a sharp glint
// of the light, and its broad sheen. The result indexes the bronze colour ramp.
double BronzeLight(V3 n, V2 p, double h) {
  const double diffuse = Max(0.0, Dot(n, kLight));
  // The light is a lamp not far above the board's top edge: its broad sheen falls on the upper
  // points and fades down the board, so flat faces are not all the same colour.
  const V3 toLamp = Normalize(V3{kLampPos.x - p.x, kLampPos.y - p.y, kLampPos.z - h});
  const double sheen = IntPow(Max(0.0, Dot(n, Normalize(toLamp + V3{0, 0, 1}))), 60);
  const V3 r{2 * n.z * n.x, 2 * n.z * n.y, 2 * n.z * n.z - 1};  // reflected view direction
  const double sky = Clamp(0.5 - 0.35 * r.y, 0.0, 1.0);
  const double lobe = IntPow(Max(0.0, Dot(r, kSoftbox)), 12);
  const double glint = IntPow(Max(0.0, Dot(r, kLight)), 120);
  return 0.13 + 0.33 * diffuse + 0.28 * sky + 0.55 * lobe + 0.45 * glint + 0.40 * sheen;
}

const RampStop kBronze[] = {
    {0.00, {12, 8, 3}},      {0.08, {30, 21, 8}},     {0.21, {74, 57, 24}},   {0.38, {102, 77, 40}},
    {0.55, {136, 105, 61}},  {0.70, {166, 129, 76}},  {0.84, {200, 160, 98}}, {0.96, {224, 186, 120}},
    {1.10, {246, 218, 158}}, {1.30, {255, 246, 212}},
};

const RampStop kParchmentRamp[] = {
    {0.00, {70, 40, 16}},    {0.22, {122, 80, 38}},   {0.40, {166, 116, 58}},  {0.55, {200, 150, 80}},
    {0.72, {228, 188, 116}}, {0.88, {246, 222, 148}}, {1.00, {255, 243, 169}},
};

// Weight of lamp k's wash at p on bronze of the given kind, 0 where the lamp's light must not fall.
double WashWeight(int k, V2 p, const Geo& g) {
  const bool own = (g.mat == kPoint || g.mat == kSetting || g.mat == kBezel) && g.piece == k;
  if (!own && g.mat != kFrame) return 0;
  // The light spreads over the point and the frame in front of it, fading out sideways.
  const V2 r = p - kCentre;
  const V2 u = EdgeNormal(k);
  const double angle = Abs(Atan2(r.x * u.y - r.y * u.x, Dot(r, u))) * (180.0 / kPi);
  const double base = (own ? 1.0 : 0.9) * (1.0 - Smoothstep(12.0, 22.0, angle));
  if (base <= 0) return 0;
  // Keep strictly inside the lamp's own rectangle and out of every other lamp's rectangle.
  const LampDesign& l = Lamps()[k];
  const double inside =
      Min(Min(p.x - l.originX, l.originX + l.width - p.x), Min(p.y - l.originY, l.originY + l.height - p.y));
  double fade = Smoothstep(0.75, 6.0, inside);
  for (int j = 0; j < 8 && fade > 0; ++j) {
    if (j == k) continue;
    const LampDesign& o = Lamps()[j];
    const double dx = Max(Max(o.originX - p.x, p.x - (o.originX + o.width)), 0.0);
    const double dy = Max(Max(o.originY - p.y, p.y - (o.originY + o.height)), 0.0);
    fade *= Smoothstep(0.75, 6.0, Sqrt(dx * dx + dy * dy));
  }
  if (fade <= 0) return 0;
  const double dist = Length(p - GemCentre(k));
  const double glow = Exp(-dist / 30.0);
  return base * fade * (0.6 + 0.4 * glow);
}

// The lamp's hue scaled to unit brightness, so that a colour's brightness can be carried over.
Rgb UnitHue(Rgb hue) { return hue * (255.0 / Max(Luma(hue), 1.0)); }

// A saturated version of a light colour: its whitish part taken half away.
Rgb Saturated(Rgb c) {
  const double mx = Max(c.r, Max(c.g, c.b)), mn = Min(c.r, Min(c.g, c.b));
  if (mx - mn < 24) return c;
  auto ch = [&](double v) { return Mix(v, (v - mn) / (mx - mn) * mx, 0.6); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

Rgb WashColour(Rgb c, const LampDesign& l, double w, double nearGem) {
  // Coloured light on the metal: the bronze keeps its light and shade and its sheen, lit in the
  // lamp's hue (a little brighter than before), with the gem's own light added close to it.
  const Rgb unit = UnitHue(l.wash);
  const double t = w * l.washStrength;
  const Rgb light = Mix(Rgb{1, 1, 1}, unit * (l.washGain / 255.0), t);
  Rgb out = ClampRgb({c.r * light.r, c.g * light.g, c.b * light.b});
  out = Screen(out, l.wash * (0.50 * nearGem * w));
  return out;
}

Rgb ShadeGem(V2 rel, int k, bool lit, double mixToLit) {
  const LampDesign& l = Lamps()[k];
  const double u = rel.x / kGemRadius, v = rel.y / kGemRadius;
  const double r2 = Min(1.0, u * u + v * v), r = Sqrt(r2), nz = Sqrt(1.0 - r2);
  Rgb c;
  if (!lit) {
    const Rgb centre = Mix(l.unlit, l.lit, mixToLit);
    // Deepest in colour at the centre, darker towards the rim; light passing through the stone
    // leaves its upper part darker and gathers in its lower part.
    c = centre * ((0.30 + 0.70 * Pow(nz, 1.1)) * (1.0 + 0.28 * v));
    const double caustic = Exp(-((u - 0.08) * (u - 0.08) + (v - 0.50) * (v - 0.50)) / 0.06);
    c = Screen(c, Screen(centre, centre) * (0.45 * caustic));
    c = c * (1.0 - 0.60 * Smoothstep(0.78, 1.0, r));
  } else {
    // Lit, the stone glows from within: a hot pale core in the table's colour, saturated light
    // around it, still a little deeper at the rim.
    const Rgb body = Saturated(l.lit);
    c = Mix(l.lit, body, Smoothstep(0.0, 0.75, r));
    c = c * (1.0 - 0.32 * Smoothstep(0.72, 1.0, r)) * (1.0 + 0.06 * v);
    const double caustic = Exp(-((u - 0.08) * (u - 0.08) + (v - 0.50) * (v - 0.50)) / 0.05);
    c = Screen(c, l.lit * (0.5 * caustic));
  }
  // The surroundings reflected in the upper rim, and the light's highlights.
  const double rimRefl = Smoothstep(0.70, 0.92, r) * (1.0 - Smoothstep(0.92, 1.0, r)) * Max(0.0, -v / Max(r, 1e-6));
  c = Screen(c, Rgb{255, 240, 215} * (0.35 * rimRefl * rimRefl));
  const double hx = u + 0.33, hy = v + 0.40;
  const double spot = Exp(-(hx * hx + hy * hy) / (2 * 0.10 * 0.10));
  const double sheen = Exp(-(hx * hx + hy * hy) / (2 * 0.28 * 0.28));
  c = Screen(c, Rgb{255, 255, 255} * Min(1.0, spot * 1.2 + sheen * (lit ? 0.22 : 0.20)));
  const double sx = u - 0.42, sy = v - 0.36;
  c = Screen(c, Rgb{255, 250, 240} * (0.35 * Exp(-(sx * sx + sy * sy) / (2 * 0.055 * 0.055))));
  return ClampRgb(c);
}

Rgb ShadeParchment(V2 p) {
  const V2 d = p - kCentre;
  const double r = Length(d);
  // Large soft clouds, their shapes warped by a second noise so they look like stains, not blobs.
  const double wx = Fbm(p.x * 0.010, p.y * 0.010, 4, 11) - 0.5,
               wy = Fbm(p.x * 0.010 + 9.2, p.y * 0.010 - 3.1, 4, 12) - 0.5;
  const double cloud = Fbm(p.x * 0.016 + 2.2 * wx, p.y * 0.016 + 2.2 * wy, 5, 13);
  const double stain = Smoothstep(0.46, 0.78, cloud);
  const double fine = Fbm(p.x * 0.09, p.y * 0.09, 3, 14) - 0.5;
  const double mottle = Fbm(p.x * 0.035 + 3.0 * wy, p.y * 0.035 + 3.0 * wx, 4, 18) - 0.5;
  // Sparse small brown spots, as old paper has.
  const double spots = Smoothstep(0.66, 0.86, Fbm(p.x * 0.09 + 40.0, p.y * 0.09, 4, 19));
  const double grain = ValueNoise(p.x * 0.7, p.y * 0.7, 15) - 0.5;
  const double fibre = ValueNoise(p.x * 0.06, p.y * 0.9, 16) - 0.5 + ValueNoise(p.x * 0.85, p.y * 0.05, 17) - 0.5;
  // Lit from above: brightest at the top, falling off downwards and a little towards the sides.
  const double t = Clamp((d.y + kDiscRadius) / (2 * kDiscRadius)), side = d.x / kDiscRadius;
  const double light = 0.46 + 0.56 * Pow(1.0 - t, 1.6) - 0.05 * side * side;
  double v = light * (1.0 - 0.36 * stain - 0.07 * spots) + 0.08 * mottle + 0.05 * fine + 0.02 * grain + 0.016 * fibre;
  // Aged, darker towards the edge, and the frame's shadow along the rim, most at the top.
  v -= 0.06 * Smoothstep(110.0, kDiscRadius, r);
  const double rim = 1.0 - Smoothstep(0.0, 5.0, kDiscRadius - r);
  v -= rim * (0.14 + 0.22 * Max(0.0, -d.y / Max(r, 1.0)));
  return Ramp(kParchmentRamp, v);
}

// Shading that varies too little within a pixel to be worth working out for every sample: the
// parchment and the metal's texture are taken once per pixel, at its centre.
struct PixelCache {
  V2 centre;
  bool haveParchment = false;
  Rgb parchment;
  bool haveTexture = false;
  double texture = 0;
  int brushKey = -1;
  double brush = 0;
};

Rgb ShadeBronze(V2 p, const Geo& g, const V3& n, PixelCache& cache) {
  double i = BronzeLight(n, p, g.h);
  // Grooves and the foot of every bevel see less of the light.
  i *= 0.62 + 0.38 * Smoothstep(0.0, 2.6, g.h);
  // A faint cast texture and patina.
  if (!cache.haveTexture) {
    const V2 c = cache.centre;
    cache.texture =
        0.04 * (Fbm(c.x * 0.05, c.y * 0.05, 3, 21) - 0.5) + 0.02 * (ValueNoise(c.x * 0.8, c.y * 0.8, 22) - 0.5);
    cache.haveTexture = true;
  }
  i += cache.texture;
  if (g.mat == kPoint || g.mat == kFrame) {
    // Fine brushing along each point's axis and along each side of the frame.
    const int key = g.mat * 8 + g.piece;
    if (cache.brushKey != key) {
      const V2 u = EdgeNormal(g.piece), c = cache.centre;
      const double along = Dot(c, u), across = c.x * u.y - c.y * u.x;
      cache.brush = g.mat == kPoint ? 0.05 * (Fbm(along * 0.04, across * 1.3, 2, 23) - 0.5)
                                    : 0.05 * (Fbm(across * 0.04, along * 1.3, 2, 24) - 0.5);
      cache.brushKey = key;
    }
    i += cache.brush;
  }
  return Ramp(kBronze, i);
}

struct ShadeOptions {
  int litLamp = 0;           // 1..8, or 0
  double gemMixToLit = 0.0;  // for a reduced picture whose unlit gems read better brighter
};

Rgb ShadeSample(V2 p, const ShadeOptions& opt, PixelCache& cache, Material* material = nullptr) {
  const Geo g = Height(p);
  if (material) *material = g.mat;
  switch (g.mat) {
    case kBackground: return {0, 0, 0};
    case kParchment:
      if (!cache.haveParchment) {
        cache.parchment = ShadeParchment(cache.centre);
        cache.haveParchment = true;
      }
      return cache.parchment;
    case kGap: {
      const double d = Length(p - kCentre);
      const double t = Clamp((d - kDiscRadius) / 15.0);
      return Rgb{16, 11, 5} * (0.8 + 0.4 * t);
    }
    case kGem: {
      const bool lit = opt.litLamp == g.piece + 1;
      return ShadeGem(p - GemCentre(g.piece), g.piece, lit, opt.gemMixToLit);
    }
    default: break;
  }
  const V3 n = NormalAt(p);
  Rgb c = ShadeBronze(p, g, n, cache);
  if (g.mat == kBezel) c = c * (1.0 - 0.35 * Smoothstep(kGemRadius + 0.9, kGemRadius, Length(p - GemCentre(g.piece))));
  if (opt.litLamp > 0) {
    const int k = opt.litLamp - 1;
    const double w = WashWeight(k, p, g);
    if (w > 0) {
      const double dist = Length(p - GemCentre(k));
      const double nearGem = Exp(-Max(0.0, dist - kGemRadius) / 9.0);
      c = WashColour(c, Lamps()[k], w, nearGem);
    }
  }
  return c;
}

// Renders board pixels [x0, x0 + w) x [y0, y0 + h) at `scale` picture pixels per board pixel;
// `importance`, if given, receives a weight per picture pixel for choosing the palette (the small
// gems need more than their share of colours).
Image Render(int x0, int y0, int w, int h, int scale, const ShadeOptions& opt,
             std::vector<double>* importance = nullptr) {
  const int pw = w * scale, ph = h * scale, ss = SamplesPerAxis(scale);
  const double step = 1.0 / scale;
  Image img(pw, ph);
  if (importance) importance->assign(static_cast<std::size_t>(pw) * ph, 1.0);
  ForRows(ph, [&](int y) {
    for (int x = 0; x < pw; ++x) {
      PixelCache cache;
      cache.centre = {x0 + (x + 0.5) * step, y0 + (y + 0.5) * step};
      Rgb sum;
      int gem = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const V2 p{x0 + (x + (sx + 0.5) / ss) * step, y0 + (y + (sy + 0.5) / ss) * step};
          Material m = kBackground;
          sum = sum + ShadeSample(p, opt, cache, &m);
          if (m == kGem) ++gem;
        }
      img.At(x, y) = sum * (1.0 / (ss * ss));
      if (importance) (*importance)[static_cast<std::size_t>(y) * pw + x] = 1.0 + 6.0 * gem / (ss * ss);
    }
  });
  return img;
}

// ---------------------------------------------------------------- quantisation

bool IsBlack(const Rgb& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

Indexed QuantiseBoard(const Image& img, const std::vector<double>& importance) {
  std::vector<Rgb> samples;
  std::vector<double> weights;
  for (std::size_t i = 0; i < img.px.size(); ++i)
    if (!IsBlack(img.px[i])) {
      samples.push_back(img.px[i]);
      weights.push_back(importance[i]);
    }
  const std::vector<Rgb8> palette = ChoosePalette(samples, weights, 256, {Rgb8{0, 0, 0}});
  std::vector<int> keep(img.px.size(), -1);
  for (std::size_t i = 0; i < img.px.size(); ++i)
    if (IsBlack(img.px[i])) keep[i] = 0;
  return Quantise(img, palette, &keep);
}

// The overlay: the board's own pixels wherever the lit render does not differ from the board, the
// lit render elsewhere, quantised with a palette made of the board colours it keeps plus lit ones.
Indexed QuantiseOverlay(const Image& lit, const std::vector<double>& importance, const Image& unlit,
                        const Indexed& board, const LampDesign& l, int scale) {
  const int w = lit.w, h = lit.h, ox = l.originX * scale, oy = l.originY * scale;
  std::vector<bool> changed(static_cast<std::size_t>(w) * h);
  std::vector<Rgb8> palette;
  std::set<std::uint32_t> have;
  std::vector<Rgb> litSamples;
  std::vector<double> weights;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb a = lit.At(x, y), b = unlit.At(x, y);
      const double diff = Max(Max(Abs(a.r - b.r), Abs(a.g - b.g)), Abs(a.b - b.b));
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      changed[i] = diff > 0.25;
      if (changed[i]) {
        litSamples.push_back(a);
        weights.push_back(importance[i]);
      } else {
        const Rgb8 c = board.ColourAt(ox + x, oy + y);
        if (have.insert(Key(c)).second) palette.push_back(c);
      }
    }
  if (palette.size() > 200) throw std::runtime_error("overlay keeps too many board colours");
  const std::vector<Rgb8> full = ChoosePalette(litSamples, weights, 256, palette);
  std::vector<int> keep(changed.size(), -1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (changed[i]) continue;
      const Rgb8 c = board.ColourAt(ox + x, oy + y);
      for (std::size_t j = 0; j < palette.size(); ++j)
        if (palette[j] == c) {
          keep[i] = static_cast<int>(j);
          break;
        }
    }
  return Quantise(lit, full, &keep);
}

// The overlay in true colour: the finer board's own pixels wherever the lit render does not differ
// from the board's, the lit render elsewhere.
Truecolour OverlayInTruecolour(const Image& lit, const Image& unlit, const Truecolour& board, const LampDesign& l,
                               int scale) {
  Truecolour out(lit.w, lit.h);
  for (int y = 0; y < lit.h; ++y)
    for (int x = 0; x < lit.w; ++x) {
      const Rgb a = lit.At(x, y), b = unlit.At(x, y);
      const double diff = Max(Max(Abs(a.r - b.r), Abs(a.g - b.g)), Abs(a.b - b.b));
      out.At(x, y) = diff > 0.25 ? ToRgb8(a) : board.ColourAt(l.originX * scale + x, l.originY * scale + y);
    }
  return out;
}

// ---------------------------------------------------------------- the About picture

constexpr int kAboutW = 146, kAboutH = 144;
constexpr double kAboutScale = 0.257;  // About pixels per board pixel
const V2 kAboutCentre{72.9, 73.4};     // where the star's centre lands

// Outside distance from the star (0 inside), in board pixels.
double StarDistance(V2 p) {
  const V2 r = p - kCentre;
  auto square = [](double x, double y) {
    const double dx = Max(Abs(x) - kInradius, 0.0), dy = Max(Abs(y) - kInradius, 0.0);
    return Sqrt(dx * dx + dy * dy);
  };
  return Min(square(r.x, r.y), square((r.x + r.y) * kSqrtHalf, (r.y - r.x) * kSqrtHalf));
}

Indexed RenderAbout(int scale) {
  const int pw = kAboutW * scale, ph = kAboutH * scale, ss = scale == 1 ? 6 : 4;
  const double step = 1.0 / scale;
  Image img(pw, ph);
  std::vector<double> importance(img.px.size(), 1.0);
  ShadeOptions opt;
  opt.gemMixToLit = 0.6;
  ForRows(ph, [&](int y) {
    for (int x = 0; x < pw; ++x) {
      Rgb sum;
      int gem = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const V2 a{(x + (sx + 0.5) / ss) * step, (y + (sy + 0.5) / ss) * step};
          const V2 p = kCentre + (a - kAboutCentre) * (1.0 / kAboutScale);
          PixelCache cache;  // samples here are a board pixel or more apart: no sharing
          cache.centre = p;
          Material m = kBackground;
          sum = sum + ShadeSample(p, opt, cache, &m);
          if (m == kGem) ++gem;
        }
      Rgb c = sum * (1.0 / (ss * ss));
      importance[static_cast<std::size_t>(y) * pw + x] = 1.0 + 40.0 * gem / (ss * ss);
      // The star's outline dissolves into bronze dots scattered on the black, thinning outwards;
      // a finer picture scatters finer dots as densely, from seeds of its own.
      const V2 centre = kCentre + (V2{(x + 0.5) * step, (y + 0.5) * step} - kAboutCentre) * (1.0 / kAboutScale);
      const double out = StarDistance(centre) * kAboutScale;  // in About pixels
      const std::uint32_t seed = 77 + 100 * static_cast<std::uint32_t>(scale - 1);
      if (out > 0.35 && out < 5.5) {
        const double t = 1.0 - out / 5.5;
        if (Hash01(x, y, seed) < 0.55 * Pow(t, 1.8))
          c = Mix(Rgb{70, 52, 24}, Rgb{150, 114, 64}, Hash01(x, y, seed + 1) * t);
      }
      img.At(x, y) = c;
    }
  });
  std::vector<Rgb> samples;
  std::vector<double> weights;
  for (std::size_t i = 0; i < img.px.size(); ++i)
    if (Luma(img.px[i]) > 1.0) {
      samples.push_back(img.px[i]);
      weights.push_back(importance[i]);
    }
  // A deliberately small palette: the picture is meant to look coarsely dithered.
  const std::vector<Rgb8> palette = ChoosePalette(samples, weights, 48, {Rgb8{0, 0, 0}});
  std::vector<int> keep(img.px.size(), -1);
  for (std::size_t i = 0; i < img.px.size(); ++i)
    if (Luma(img.px[i]) <= 1.0) keep[i] = 0;
  return Quantise(img, palette, &keep, 1.0);
}

}  // namespace

BoardArt RenderBoardArt(int scale) {
  BoardArt out;
  std::vector<double> importance;
  const Image board = Render(0, 0, kBoardW, kBoardH, scale, {}, &importance);
  if (scale == 1) {
    out.board = QuantiseBoard(board, importance);
  } else {
    out.board = ToTruecolour(board);
  }
  for (int k = 0; k < 8; ++k) {
    const LampDesign& l = Lamps()[k];
    ShadeOptions opt;
    opt.litLamp = k + 1;
    std::vector<double> litImportance;
    const Image lit = Render(l.originX, l.originY, l.width, l.height, scale, opt, &litImportance);
    Image unlit(lit.w, lit.h);
    for (int y = 0; y < lit.h; ++y)
      for (int x = 0; x < lit.w; ++x) unlit.At(x, y) = board.At(l.originX * scale + x, l.originY * scale + y);
    if (scale == 1) {
      out.overlays[k] = QuantiseOverlay(lit, litImportance, unlit, std::get<Indexed>(out.board), l, scale);
    } else {
      out.overlays[k] = OverlayInTruecolour(lit, unlit, std::get<Truecolour>(out.board), l, scale);
    }
  }
  // The About picture is coarsely dithered by design, at every scale; the finer ones are stored
  // in true colour like the rest of their set.
  const Indexed about = RenderAbout(scale);
  if (scale == 1) {
    out.about = about;
  } else {
    out.about = ToTruecolour(about);
  }
  return out;
}

}  // namespace art
