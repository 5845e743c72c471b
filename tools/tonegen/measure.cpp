/*
 * Measures loudness and the amplitude of one frequency over a window of a signal. PeriodRms and
 * PeriodAmplitude get a one-period window from WindowStart, while HannAmplitude takes its start
 * from the caller. Both amplitude functions pass a weight to Correlate and scale the magnitude it
 * returns.
 */
#include "measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonegen {
namespace {

long WindowStart(double centre, long length) {
  return std::max(0L, std::lround(centre - 0.5 * static_cast<double>(length)));
}

// Sum of w(n) x(start + n) e^{-i 2 pi f (start + n)}, as its magnitude.
template <typename Weight>
double Correlate(std::span<const double> x, long start, long length, double f, Weight weight) {
  double re = 0.0;
  double im = 0.0;
  const double step = 2.0 * std::numbers::pi * f;
  const long end = std::min(start + length, static_cast<long>(x.size()));
  for (long n = start; n < end; ++n) {
    const double v = x[n] * weight(n - start);
    const double phase = step * static_cast<double>(n);
    // The phase runs on the absolute index; its origin drops out in the magnitude.
    re += v * std::cos(phase);
    im -= v * std::sin(phase);
  }
  return std::hypot(re, im);
}

}  // namespace

double PeriodRms(std::span<const double> x, double centre, double periodSamples) {
  const long length = std::lround(periodSamples);
  const long start = WindowStart(centre, length);
  const long end = std::min(start + length, static_cast<long>(x.size()));
  double sum = 0.0;
  for (long n = start; n < end; ++n) sum += x[n] * x[n];
  // The divisor stays the full length when the end cuts the window: at 90 ms of the base sound,
  // 3632..4306 stops at 4189, so the sum of 557 samples is divided by 674.
  return std::sqrt(sum / static_cast<double>(length));
}

// A sine of amplitude a correlates to about a/2 times the sum of the weights, the other half lying
// at the negative frequency; hence the factor 2.
double HannAmplitude(std::span<const double> x, std::size_t start, std::size_t length, double cyclesPerSample) {
  const double len = static_cast<double>(length);
  auto hann = [len](long i) {
    const double s = std::sin(std::numbers::pi * (static_cast<double>(i) + 0.5) / len);
    return s * s;
  };
  // The Hann window sums to length / 2.
  return 2.0 * Correlate(x, static_cast<long>(start), static_cast<long>(length), cyclesPerSample, hann) / (0.5 * len);
}

double PeriodAmplitude(std::span<const double> x, double centre, double periodSamples, double cyclesPerSample) {
  const long length = std::lround(periodSamples);
  const long start = WindowStart(centre, length);
  return 2.0 * Correlate(x, start, length, cyclesPerSample, [](long) { return 1.0; }) / static_cast<double>(length);
}

}  // namespace tonegen
