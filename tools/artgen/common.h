// Small shared pieces of the artwork generator: vectors, colours, deterministic maths and noise.
//
// Everything the generator computes goes through the functions here rather than the C library's
// transcendental functions, whose last bits differ between libraries and machines. Only +, -, *, /
// and sqrt (all exactly rounded in IEEE 754) are used, and the build turns off contraction into
// fused multiply-adds, so the output is the same bytes everywhere.
#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace art {

inline constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- deterministic maths

double Floor(double x);
double Sqrt(double x);
double Sin(double x);
double Cos(double x);
double Exp(double x);
double Log(double x);            // x > 0
double Pow(double x, double y);  // x >= 0
double Atan2(double y, double x);
// x to a non-negative whole power, by repeated squaring.
inline double IntPow(double x, unsigned n) {
  double r = 1.0;
  while (n) {
    if (n & 1u) r *= x;
    x *= x;
    n >>= 1;
  }
  return r;
}
inline double Abs(double x) { return x < 0 ? -x : x; }
inline double Min(double a, double b) { return a < b ? a : b; }
inline double Max(double a, double b) { return a > b ? a : b; }
inline double Clamp(double x, double lo = 0.0, double hi = 1.0) { return x < lo ? lo : (x > hi ? hi : x); }
inline double Mix(double a, double b, double t) { return a + (b - a) * t; }
inline double Smoothstep(double e0, double e1, double x) {
  const double t = Clamp((x - e0) / (e1 - e0));
  return t * t * (3.0 - 2.0 * t);
}
inline int RoundToInt(double x) { return static_cast<int>(Floor(x + 0.5)); }
inline std::uint8_t ToByte(double v) { return static_cast<std::uint8_t>(RoundToInt(Clamp(v, 0.0, 255.0))); }

// ---------------------------------------------------------------- vectors and colours

struct V2 {
  double x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline double Length(V2 a) { return Sqrt(a.x * a.x + a.y * a.y); }

struct V3 {
  double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Normalize(V3 a) {
  const double l = Sqrt(Dot(a, a));
  return l > 0 ? a * (1.0 / l) : V3{0, 0, 1};
}

// Colours are sRGB values on the 0..255 scale, kept as doubles until they are quantised.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r / 255.0, a.g * b.g / 255.0, a.b * b.b / 255.0}; }
inline Rgb Mix(Rgb a, Rgb b, double t) { return a + (b - a) * t; }
inline double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }
inline Rgb ClampRgb(Rgb c) { return {Clamp(c.r, 0, 255), Clamp(c.g, 0, 255), Clamp(c.b, 0, 255)}; }
// Screen blend, for light added over a colour without clipping harshly.
inline Rgb Screen(Rgb a, Rgb b) {
  return {255.0 - (255.0 - a.r) * (255.0 - b.r) / 255.0, 255.0 - (255.0 - a.g) * (255.0 - b.g) / 255.0,
          255.0 - (255.0 - a.b) * (255.0 - b.b) / 255.0};
}

// Colour gradient through control points at increasing positions.
struct RampStop {
  double at;
  Rgb c;
};
template <int N>
Rgb Ramp(const RampStop (&stops)[N], double t) {
  if (t <= stops[0].at) return stops[0].c;
  for (int i = 1; i < N; ++i) {
    if (t <= stops[i].at) {
      const double u = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
      const double s = u * u * (3.0 - 2.0 * u);  // smooth between stops, no visible kinks
      return Mix(stops[i - 1].c, stops[i].c, Mix(u, s, 0.5));
    }
  }
  return stops[N - 1].c;
}

// Runs row(y) for every y in [0, h) on all processors. Each row must be a pure function of its
// position, so that the result does not depend on how the rows are shared out.
template <typename F>
void ForRows(int h, F row) {
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < n; ++t)
    workers.emplace_back([&row, h, n, t] {
      for (int y = static_cast<int>(t); y < h; y += static_cast<int>(n)) row(y);
    });
  for (std::thread& w : workers) w.join();
}

// ---------------------------------------------------------------- noise

std::uint32_t Hash(std::uint32_t x);
std::uint32_t Hash2(int x, int y, std::uint32_t seed);
double Hash01(int x, int y, std::uint32_t seed);
// Value noise in 0..1 with quintic interpolation, one lattice cell per unit.
double ValueNoise(double x, double y, std::uint32_t seed);
// Fractal sum of value noise, normalised to about 0..1.
double Fbm(double x, double y, int octaves, std::uint32_t seed, double lacunarity = 2.03, double gain = 0.5);

}  // namespace art
