// Deterministic maths and noise for the artwork generator (see common.h).
#include "common.h"

#include <cmath>

namespace art {

// floor, sqrt, ldexp and frexp are exact operations in every conforming library.
double Floor(double x) { return std::floor(x); }
double Sqrt(double x) { return x > 0 ? std::sqrt(x) : 0.0; }

namespace {

// 1/n and 1/(2n+1), so that the series below multiply instead of divide.
struct Reciprocals {
  double inv[40] = {};
  double invOdd[40] = {};
  constexpr Reciprocals() {
    for (int n = 0; n < 40; ++n) {
      inv[n] = n ? 1.0 / n : 0.0;
      invOdd[n] = 1.0 / (2 * n + 1);
    }
  }
};
constexpr Reciprocals kRecip;

// sin on [-pi/4, pi/4] and cos on the same range, by their Taylor series (error below 1e-16).
double SinCore(double x) {
  const double x2 = x * x;
  double term = x, sum = x;
  for (int n = 1; n < 11; ++n) {
    term = -term * x2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}
double CosCore(double x) {
  const double x2 = x * x;
  double term = 1.0, sum = 1.0;
  for (int n = 1; n < 11; ++n) {
    term = -term * x2 / static_cast<double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// Splits x into quadrant q and remainder r in [-pi/4, pi/4] with x = q * pi/2 + r.
double Reduce(double x, int& q) {
  const double k = Floor(x / (kPi / 2) + 0.5);
  q = static_cast<int>(static_cast<long long>(k) & 3);
  return x - k * (kPi / 2);
}

double AtanCore(double x) {  // |x| <= tan(pi/8)/... after halving: series converges fast
  const double x2 = x * x;
  double term = x, sum = x;
  for (int n = 1; n < 16; ++n) {
    term = -term * x2;
    sum += term * kRecip.invOdd[n];
  }
  return sum;
}

double Atan(double x) {
  bool invert = false;
  double sign = 1.0;
  if (x < 0) {
    x = -x;
    sign = -1.0;
  }
  if (x > 1.0) {
    x = 1.0 / x;
    invert = true;
  }
  // Two argument halvings: atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))).
  x = x / (1.0 + Sqrt(1.0 + x * x));
  x = x / (1.0 + Sqrt(1.0 + x * x));
  double a = 4.0 * AtanCore(x);
  if (invert) a = kPi / 2 - a;
  return sign * a;
}

}  // namespace

double Sin(double x) {
  int q = 0;
  const double r = Reduce(x, q);
  switch (q) {
    case 0: return SinCore(r);
    case 1: return CosCore(r);
    case 2: return -SinCore(r);
    default: return -CosCore(r);
  }
}

double Cos(double x) {
  int q = 0;
  const double r = Reduce(x, q);
  switch (q) {
    case 0: return CosCore(r);
    case 1: return -SinCore(r);
    case 2: return -CosCore(r);
    default: return SinCore(r);
  }
}

double Exp(double x) {
  if (x < -700) return 0.0;
  if (x > 700) x = 700;
  const double ln2 = 0.69314718055994530942;
  const double k = Floor(x * 1.44269504088896340736 + 0.5);
  const double r = x - k * ln2;
  double term = 1.0, sum = 1.0;
  for (int n = 1; n < 18; ++n) {
    term = term * r * kRecip.inv[n];
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

double Log(double x) {
  if (x <= 0) return -745.0;
  int e = 0;
  double m = std::frexp(x, &e);  // x = m * 2^e, m in [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --e;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  double term = s, sum = s;
  for (int n = 1; n < 20; ++n) {
    term *= s2;
    sum += term * kRecip.invOdd[n];
  }
  return 2.0 * sum + static_cast<double>(e) * 0.69314718055994530942;
}

double Pow(double x, double y) {
  if (x <= 0) return 0.0;
  return Exp(y * Log(x));
}

double Atan2(double y, double x) {
  if (x > 0) return Atan(y / x);
  if (x < 0) return y >= 0 ? Atan(y / x) + kPi : Atan(y / x) - kPi;
  if (y > 0) return kPi / 2;
  if (y < 0) return -kPi / 2;
  return 0.0;
}

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

std::uint32_t Hash2(int x, int y, std::uint32_t seed) {
  return Hash(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ Hash(static_cast<std::uint32_t>(y) + seed * 0x85EBCA77U));
}

double Hash01(int x, int y, std::uint32_t seed) { return static_cast<double>(Hash2(x, y, seed) >> 8) / 16777216.0; }

double ValueNoise(double x, double y, std::uint32_t seed) {
  const double fx = Floor(x), fy = Floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = x - fx, ty = y - fy;
  const double ux = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
  const double uy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
  const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return Mix(Mix(a, b, ux), Mix(c, d, ux), uy);
}

double Fbm(double x, double y, int octaves, std::uint32_t seed, double lacunarity, double gain) {
  double sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 1013U);
    norm += amp;
    amp *= gain;
    // Rotate each octave a little so the lattice does not line up between octaves.
    const double nx = x * 0.8 - y * 0.6, ny = x * 0.6 + y * 0.8;
    x = nx * lacunarity + 17.31;
    y = ny * lacunarity + 5.77;
  }
  return sum / norm;
}

}  // namespace art
