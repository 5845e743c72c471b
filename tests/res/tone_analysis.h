// Analysis of the lamp tones as stored: WAVE parsing and the measurements that the tone
// description speaks in (harmonic levels over a window, RMS over one period, the fundamental).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace tone_test {

inline constexpr double kRate = 44100.0;
inline const double kBaseF0 = 440.0 * std::exp2(-33.0 / 12.0);  // C2, lamp 8

// One lamp's tone: the resource id, its length and what the transposition makes of the base sound.
struct Lamp {
  int number;
  int id;                                                           // 202 - number
  int length;                                                       // samples
  double noteHz;                                                    // the game's note table, to 0.01 Hz
  double Factor() const { return std::exp2((8 - number) / 12.0); }  // played this much slower
  double F0() const { return kBaseF0 / Factor(); }
  double Period() const { return kRate / F0(); }  // samples
  double Samples(double baseMs) const { return baseMs * Factor() * kRate / 1000.0; }
};

inline const std::vector<Lamp>& Lamps() {
  static const std::vector<Lamp> lamps = {{1, 201, 6244, 43.65}, {2, 200, 5897, 46.25}, {3, 199, 5570, 49.00},
                                          {4, 198, 5260, 51.91}, {5, 197, 4969, 55.00}, {6, 196, 4694, 58.27},
                                          {7, 195, 4434, 61.74}, {8, 194, 4189, 65.41}};
  return lamps;
}

struct Wave {
  std::string error;  // empty when the file is a canonical PCM mono 44.1 kHz 16-bit WAVE
  std::vector<std::int16_t> pcm;
  std::vector<double> x;  // pcm / 32768
};

inline std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
inline std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

inline Wave ParseWave(std::span<const std::uint8_t> b) {
  Wave w;
  auto tag = [&b](std::size_t at, const char* t) { return std::equal(t, t + 4, b.begin() + at); };
  if (b.size() < 44) return w.error = "shorter than a header", w;
  if (!tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data")) return w.error = "chunk tags", w;
  if (Le32(b, 4) != b.size() - 8) return w.error = "RIFF size", w;
  if (Le32(b, 16) != 16) return w.error = "fmt size", w;
  if (Le16(b, 20) != 1) return w.error = "not PCM", w;
  if (Le16(b, 22) != 1) return w.error = "not mono", w;
  if (Le32(b, 24) != 44100) return w.error = "rate", w;
  if (Le32(b, 28) != 88200) return w.error = "byte rate", w;
  if (Le16(b, 32) != 2) return w.error = "block align", w;
  if (Le16(b, 34) != 16) return w.error = "bits", w;
  if (Le32(b, 40) != b.size() - 44) return w.error = "data size", w;
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
    const auto v = static_cast<std::int16_t>(Le16(b, at));
    w.pcm.push_back(v);
    w.x.push_back(v / 32768.0);
  }
  return w;
}

inline double D(long v) { return static_cast<double>(v); }

inline double Db(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-15)); }

inline double Peak(std::span<const double> x) {
  double p = 0.0;
  for (double v : x) p = std::max(p, std::abs(v));
  return p;
}

// Amplitude of the component at `hz` over [start, start + length), Hann-windowed: a sine of
// amplitude a reads a.
inline double HannAmplitude(std::span<const double> x, long start, long length, double hz) {
  double re = 0.0, im = 0.0;
  const double step = 2.0 * std::numbers::pi * hz / kRate;
  for (long i = 0; i < length; ++i) {
    const long n = start + i;
    if (n < 0 || n >= static_cast<long>(x.size())) continue;
    const double s = std::sin(std::numbers::pi * (D(i) + 0.5) / D(length));
    const double v = x[n] * s * s;
    re += v * std::cos(step * D(n));
    im -= v * std::sin(step * D(n));
  }
  return 4.0 * std::hypot(re, im) / D(length);
}

// One period's window centred on `centre` (samples), moved right to start no earlier than the
// onset; what lies past the end counts as silence.
inline long PeriodStart(double centre, long length) { return std::max(0L, std::lround(centre - 0.5 * D(length))); }

inline double PeriodRms(std::span<const double> x, double centre, double period) {
  const long length = std::lround(period);
  const long start = PeriodStart(centre, length);
  double sum = 0.0;
  for (long n = start; n < start + length && n < static_cast<long>(x.size()); ++n) sum += x[n] * x[n];
  return std::sqrt(sum / D(length));
}

// Amplitude at `hz` over one period (rectangular window, placed like PeriodRms).
inline double PeriodAmplitude(std::span<const double> x, double centre, double period, double hz) {
  const long length = std::lround(period);
  const long start = PeriodStart(centre, length);
  double re = 0.0, im = 0.0;
  const double step = 2.0 * std::numbers::pi * hz / kRate;
  for (long n = start; n < start + length && n < static_cast<long>(x.size()); ++n) {
    re += x[n] * std::cos(step * D(n));
    im -= x[n] * std::sin(step * D(n));
  }
  return 2.0 * std::hypot(re, im) / D(length);
}

// Level of harmonic k over the first 70 ms (scaled by the transposition), dB re the fundamental.
inline std::vector<double> HarmonicLevels(std::span<const double> x, const Lamp& lamp, int top) {
  const long window = std::lround(lamp.Samples(70.0));
  std::vector<double> db(top + 1, 0.0);
  const double h1 = HannAmplitude(x, 0, window, lamp.F0());
  for (int k = 1; k <= top; ++k) db[k] = Db(HannAmplitude(x, 0, window, k * lamp.F0()) / h1);
  return db;
}

// The fundamental: the frequency whose first twelve harmonics, each weighted to count alike,
// carry the most energy over the first 70 ms (scaled); a coarse grid, then golden sections.
inline double CombFundamental(std::span<const double> x, double nominal, long window) {
  double weight[13];
  for (int k = 1; k <= 12; ++k) {
    const double a = HannAmplitude(x, 0, window, k * nominal);
    weight[k] = 1.0 / std::max(a * a, 1e-20);
  }
  auto comb = [&](double f) {
    double s = 0.0;
    for (int k = 1; k <= 12; ++k) {
      const double a = HannAmplitude(x, 0, window, k * f);
      s += weight[k] * a * a;
    }
    return s;
  };
  double best = nominal, bestValue = -1.0;
  for (double f = nominal * 0.97; f <= nominal * 1.03; f += 0.1) {
    const double v = comb(f);
    if (v > bestValue) bestValue = v, best = f;
  }
  double lo = best - 0.15, hi = best + 0.15;
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
  double fa = comb(a), fb = comb(b);
  for (int i = 0; i < 40; ++i) {
    if (fa > fb) {
      hi = b, b = a, fb = fa, a = hi - g * (hi - lo), fa = comb(a);
    } else {
      lo = a, a = b, fa = fb, b = lo + g * (hi - lo), fb = comb(b);
    }
  }
  return 0.5 * (lo + hi);
}

// The fundamental from the autocorrelation's peak near the nominal period, parabola-refined.
inline double AutocorrelationFundamental(std::span<const double> x, double nominal, long window) {
  auto r = [&](long lag) {
    double s = 0.0;
    for (long n = 0; n + lag < window && n + lag < static_cast<long>(x.size()); ++n) s += x[n] * x[n + lag];
    return s;
  };
  const double period = kRate / nominal;
  long best = 0;
  double bestValue = -1e300;
  for (long lag = std::lround(period * 0.9); lag <= std::lround(period * 1.1); ++lag) {
    const double v = r(lag);
    if (v > bestValue) bestValue = v, best = lag;
  }
  const double ym = r(best - 1), y0 = bestValue, yp = r(best + 1);
  const double shift = 0.5 * (ym - yp) / (ym - 2 * y0 + yp);
  return kRate / (D(best) + shift);
}

// The loudest RMS over one period, searched over the first 30 ms (scaled) in 0.25 ms steps.
inline double LoudestRms(std::span<const double> x, const Lamp& lamp) {
  double loud = 0.0;
  for (double ms = 0.0; ms <= 30.0; ms += 0.25) loud = std::max(loud, PeriodRms(x, lamp.Samples(ms), lamp.Period()));
  return loud;
}

}  // namespace tone_test
