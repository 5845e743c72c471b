// glowtrace_tonegen OUTDIR [--report]: writes the eight lamp tones, 201.wav (lamp 1) .. 194.wav
// (lamp 8). Lamp 8 is the base sound; lamp n is it played 2^((8-n)/12) times slower. With
// --report, it measures the written tones against their description on standard output.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base_sound.h"
#include "description.h"
#include "measure.h"
#include "res/resource_ids.h"
#include "transpose.h"
#include "wave_file.h"

namespace {

using namespace tonegen;

// Lengths in samples, lamps 1..8. Lamp 4's "about 5,260" is taken as 5260: like every other
// transposed tone it is then a little shorter than the whole transposed sound (here 5278), whose
// last samples are silence anyway.
constexpr std::array<int, 8> kLengths = {6244, 5897, 5570, 5260, 4969, 4694, 4434, 4189};

// Lamp 8 gives exactly 1, lamp 1 gives 2^(7/12), about 1.498.
double Factor(int lamp) { return std::exp2((8 - lamp) / 12.0); }
// The floor turns silence into -240 dB instead of minus infinity.
double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

// Works from the quantised samples, so rounding to 16 bits is part of what it measures. The
// description is in base-sound time and pitch, so times are multiplied by r and frequencies
// divided by it. pcm must hold at least 44 samples, or the start of the last-millisecond loop
// wraps around.
void Report(int lamp, const std::vector<std::int16_t>& pcm) {
  std::vector<double> x(pcm.size());
  for (std::size_t n = 0; n < pcm.size(); ++n) x[n] = pcm[n] / 32768.0;
  const double r = Factor(lamp);
  const double f0 = kBaseF0 / r;
  const double period = kSampleRate / f0;
  const double perMs = kSampleRate / 1000.0;
  double peak = 0.0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  double loud = 0.0;
  // The loudest one-period RMS in the first 30 ms of base time, sought in 0.25 ms steps, is the 0
  // dB reference for the envelope below.
  for (double ms = 0.0; ms <= 30.0 * r; ms += 0.25) loud = std::max(loud, PeriodRms(x, ms * perMs, period));
  const auto ms1 = static_cast<std::size_t>(std::lround(perMs));
  double lastMs = 0.0;
  for (std::size_t n = x.size() - ms1; n < x.size(); ++n) lastMs = std::max(lastMs, std::abs(x[n]));
  double firstStep = 0.0;
  double anyStep = 0.0;
  for (std::size_t n = 0; n + 1 < x.size(); ++n) {
    const double d = std::abs(x[n + 1] - x[n]);
    anyStep = std::max(anyStep, d);
    if (n < ms1) firstStep = std::max(firstStep, d);
  }
  std::printf("lamp %d (%d.wav): %zu samples, f0 %.3f Hz, peak %.2f dBFS, loudest RMS %.2f dBFS\n", lamp,
              kLampToneIds[lamp - 1], x.size(), f0, Db(peak), Db(loud));
  std::printf("  onset: x[0..3] = %d %d %d %d; largest step in the first ms %.2f%% of peak (%.2f%% anywhere)\n", pcm[0],
              pcm[1], pcm[2], pcm[3], 100 * firstStep / peak, 100 * anyStep / peak);
  std::printf("  last ms: at most %.3f%% of peak\n", 100 * lastMs / peak);
  std::printf("  envelope (ms target measured):");
  for (const auto& p : kEnvelope)
    std::printf(" %g:%g/%.1f", p.ms, p.db, Db(PeriodRms(x, p.ms * r * perMs, period) / loud));
  std::printf("\n  resonance peak (ms target measured):");
  for (const auto& p : kResonance) {
    int best = 0;
    double bestLevel = 0.0;
    // The range leaves room on both sides of the targets h28..h34. On a tie the lower harmonic
    // stays, and h0 is printed if no level is above zero.
    for (int k = 20; k <= 44; ++k) {
      const double a = PeriodAmplitude(x, p.ms * r * perMs, period, k * f0 / kSampleRate);
      if (a > bestLevel) bestLevel = a, best = k;
    }
    std::printf(" %g:h%d/h%d", p.ms, p.harmonic, best);
  }
  // The window stretches with the tone so that it spans about 4.6 periods for each lamp: 3087
  // samples for lamp 8, 4625 for lamp 1.
  const auto window = static_cast<std::size_t>(std::lround(kSpectrumWindowMs * r * perMs));
  const double h1 = HannAmplitude(x, 0, window, f0 / kSampleRate);
  std::printf("\n  harmonics over %.1f ms (k target measured):", kSpectrumWindowMs * r);
  for (int k = 1; k <= 49; ++k) {
    if ((k - 1) % 12 == 0) std::printf("\n   ");
    std::printf(" h%d %g/%.1f", k, HarmonicTargetDb(k), Db(HannAmplitude(x, 0, window, k * f0 / kSampleRate) / h1));
  }
  struct Band {
    double lo, hi;
  };
  for (const Band b : {Band{3200, 4600}, Band{5400, 8000}, Band{8000, 22050 / r}}) {
    double lo = 1e9, hi = -1e9;
    // Harmonics are picked by their base frequency but measured at this lamp's own f0. For
    // 3200..4600 Hz, 3200 / 65.41 = 48.9 rounds up to h49, and h70 is the last one below 4600.
    for (int k = static_cast<int>(std::ceil(b.lo / kBaseF0)); k * kBaseF0 < b.hi; ++k) {
      const double d = Db(HannAmplitude(x, 0, window, k * f0 / kSampleRate) / h1);
      lo = std::min(lo, d), hi = std::max(hi, d);
    }
    std::printf("\n    %.0f..%.0f Hz (base): %.1f .. %.1f dB", b.lo, b.hi, lo, hi);
  }
  std::printf("\n");
}

}  // namespace

// Exit status 2 means a missing argument, 1 a tone that could not be written; tones written before
// that stay on disk. OUTDIR has to exist, as opening a file does not create directories.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: glowtrace_tonegen OUTDIR [--report]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const bool report = argc > 2 && std::string(argv[2]) == "--report";
  const auto start = std::chrono::steady_clock::now();
  // Each tone is made straight from this one base, not from its neighbour, so resampling errors do
  // not add up from lamp to lamp.
  const std::vector<double> base = SynthesiseBaseSound();
  for (int lamp = 1; lamp <= 8; ++lamp) {
    const std::vector<double> tone = Transpose(base, Factor(lamp), kLengths[lamp - 1]);
    const std::vector<std::int16_t> pcm = Quantise(tone);
    const std::string path = dir + "/" + std::to_string(kLampToneIds[lamp - 1]) + ".wav";
    if (!WriteWave(path, pcm)) {
      std::fprintf(stderr, "glowtrace_tonegen: cannot write %s\n", path.c_str());
      return 1;
    }
    if (report) Report(lamp, pcm);
  }
  if (report) {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("took %.3f s\n", took.count());
  }
  return 0;
}
