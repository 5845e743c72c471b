// The measurements that the tones are calibrated against (and that --report prints).
#pragma once

#include <cstddef>
#include <span>

namespace tonegen {

inline constexpr double kSampleRate = 44100.0;

// RMS over one period of `periodSamples` samples centred on sample `centre`; the window is moved
// right to start no earlier than the onset, and samples past the end count as silence.
double PeriodRms(std::span<const double> x, double centre, double periodSamples);

// Amplitude of the component at `cyclesPerSample` over [start, start + length), Hann-windowed
// (a sine of amplitude a reads a).
double HannAmplitude(std::span<const double> x, std::size_t start, std::size_t length, double cyclesPerSample);

// Amplitude of the component at `cyclesPerSample` over one period (rectangular window of
// `periodSamples`, placed like PeriodRms).
double PeriodAmplitude(std::span<const double> x, double centre, double periodSamples, double cyclesPerSample);

}  // namespace tonegen
