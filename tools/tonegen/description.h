// What the base sound (lamp 8) has to measure: our reading of the game's tone description.
#pragma once

#include <array>
#include <cmath>

namespace tonegen {

// C2 in equal temperament, A4 = 440 Hz.
inline const double kBaseF0 = 440.0 * std::exp2(-33.0 / 12.0);
inline constexpr int kBaseLength = 4189;  // samples, 95.0 ms
inline constexpr double kPeakDbfs = -4.6;
inline constexpr double kLoudestRmsDbfs = -10.0;
inline constexpr double kSpectrumWindowMs = 70.0;  // "the loud part": the first 70 ms
inline constexpr double kTopFrequency = 8000.0;    // nothing above it

// Target level of harmonic k (1-based) relative to the fundamental, in dB, over the first 70 ms.
inline double HarmonicTargetDb(int k) {
  static constexpr std::array<double, 49> kTable = {
      0,   -1,  -18,   -11, -26,   -16,   -40,   -17,   -35, -18,   -32, -19,          // h1..h12
      -31, -21, -33,   -21, -35,   -21,   -34,   -21,   -32, -21,   -31,               // h13..h23
      -19, -25, -18,   -22, -15,   -19,   -10,   -18,   -9,  -18,   -12, -22,   -19,   // h24..h36: resonance
      -21, -23, -24.5, -26, -27.5, -28.5, -29.5, -30.5, -31, -31.5, -32, -32.5, -33};  // h37..h49
  if (k <= 49) return kTable[k - 1];
  const double hz = k * kBaseF0;
  // Floors: near -33 dB up to 5 kHz, near -38 dB up to 8 kHz, blended over 4.6..5.4 kHz.
  if (hz <= 4600.0) return -33.0;
  if (hz < 5400.0) return -33.0 - 5.0 * (hz - 4600.0) / 800.0;
  return -38.0;
}

struct EnvelopePoint {
  double ms;
  double db;  // RMS over one period, relative to the loudest
};
inline constexpr std::array<EnvelopePoint, 17> kEnvelope = {{{0, 0},
                                                             {5, 0},
                                                             {10, 0},
                                                             {15, 0},
                                                             {20, 0},
                                                             {30, -2},
                                                             {40, -3},
                                                             {45, -5},
                                                             {50, -5},
                                                             {55, -6},
                                                             {60, -8},
                                                             {65, -8},
                                                             {70, -10},
                                                             {75, -14},
                                                             {80, -14},
                                                             {85, -17},
                                                             {90, -26}}};

struct ResonancePoint {
  double ms;
  int harmonic;  // where the resonance peaks
};
inline constexpr std::array<ResonancePoint, 4> kResonance = {{{5, 34}, {20, 32}, {40, 30}, {60, 28}}};

}  // namespace tonegen
