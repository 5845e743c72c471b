// Model: x(t) = g(t) * sum_k s_k S_k R_k(t) sin(2 pi k f0 t), k = 1 .. 8 kHz / f0.
//  - exact harmonic frequencies k f0 and sine phases (signs s_k = +-1): the sum starts at zero;
//  - S_k, the static harmonic balance, calibrated so that the levels over the first 70 ms meet
//    their targets;
//  - R_k(t), a resonance whose centre glides down through the harmonics; it leaves the lower
//    harmonics alone, so their balance holds;
//  - g(t), the envelope: a smooth curve in dB through knots every 5 ms, fitted (least squares,
//    with a small curvature penalty and a stiff one against any rise) so that the RMS over one
//    period meets the envelope table, times a 0.5 ms raised-cosine onset and a raised-cosine
//    fade to silence;
//  - the signs chosen so that the peak stands 5.4 dB above the loudest RMS (-4.6 dBFS over
//    -10 dBFS) while the first millisecond stays gentle: h2 against h1, so that their slopes
//    nearly cancel at the onset, the rest by a greedy search.
// The measured envelope cannot follow the table's 5 ms steps exactly: RMS over one period
// (15.3 ms) smooths them, and only a gain pulsing from period to period would meet its
// plateaus; the fit leaves up to about 1.4 dB there rather than pulse.
// Everything is computed in a fixed order with fixed iteration counts: the output is the same
// on every run.
#include "base_sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "description.h"
#include "measure.h"

namespace tonegen {
namespace {

constexpr double kOnsetMs = 0.5;
constexpr int kEarlySamples = 44;         // the first millisecond, kept gentle when choosing the signs
constexpr double kEarlyAllowance = 0.12;  // of the peak, reached freely within it
constexpr double kEarlyWeight = 20.0;     // dB of crest error worth the first millisecond at the peak
constexpr int kSignStarts = 8;
constexpr double kFadeStartMs = 88.0;
constexpr double kFadeEndMs = 93.0;  // silent from here: the transposed tones are cut near 94.5 ms
constexpr double kKnotStepMs = 5.0;
constexpr int kKnots = 19;  // 0 .. 90 ms
constexpr double kResonanceDb = 12.0;
constexpr double kResonanceWidth = 2.0;  // harmonics (standard deviation of the bump)

struct GlidePoint {
  double ms;
  double harmonic;
};
// The resonance centre: near h34 at 5 ms, h32 at 20, h30 at 40, h28 at 60, on down.
constexpr std::array<GlidePoint, 6> kGlide = {{{0, 34.4}, {5, 34}, {20, 32}, {40, 30}, {60, 28}, {100, 24}}};

double Db(double ratio) { return 20.0 * std::log10(ratio); }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }
double MsOf(int n) { return 1000.0 * n / kSampleRate; }

double GlideAt(double ms) {
  for (std::size_t i = 1; i < kGlide.size(); ++i) {
    if (ms <= kGlide[i].ms) {
      const double u = (ms - kGlide[i - 1].ms) / (kGlide[i].ms - kGlide[i - 1].ms);
      return kGlide[i - 1].harmonic + u * (kGlide[i].harmonic - kGlide[i - 1].harmonic);
    }
  }
  return kGlide.back().harmonic;
}

double ResonanceGain(int k, double ms) {
  const double d = (k - GlideAt(ms)) / kResonanceWidth;
  return FromDb(kResonanceDb * std::exp(-0.5 * d * d));
}

using Knots = std::array<double, kKnots>;

// Catmull-Rom through the knots (dB), flat before the first, straight on after the last.
double KnotCurve(const Knots& e, double ms) {
  auto at = [&e](int j) {
    if (j < 0) return e[0];
    if (j < kKnots) return e[j];
    const int past = j - (kKnots - 1);
    return e[kKnots - 1] + past * (e[kKnots - 1] - e[kKnots - 2]);
  };
  const double pos = std::max(0.0, ms / kKnotStepMs);
  const int j = static_cast<int>(pos);
  const double u = pos - j;
  const double p0 = at(j - 1), p1 = at(j), p2 = at(j + 1), p3 = at(j + 2);
  return p1 + 0.5 * u * (p2 - p0 + u * (2 * p0 - 5 * p1 + 4 * p2 - p3 + u * (3 * (p1 - p2) + p3 - p0)));
}

double RaisedCosine(double u) {  // 0 at u <= 0, 1 at u >= 1
  u = std::clamp(u, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * u);
}

class Synth {
 public:
  Synth()
      : harmonics_(static_cast<int>(kTopFrequency / kBaseF0)),
        length_(kBaseLength),
        period_(kSampleRate / kBaseF0),
        partials_(static_cast<std::size_t>(harmonics_) * length_),
        level_(harmonics_ + 1),
        sign_(harmonics_ + 1, 1) {
    BuildPartials();
    const long periodLength = std::lround(period_);
    for (double ms = 0.0; ms <= 20.0; ms += 5.0) {  // placed as PeriodRms places them
      const long start = std::max(0L, std::lround(ms * kSampleRate / 1000.0 - 0.5 * static_cast<double>(periodLength)));
      loudWindows_.emplace_back(static_cast<int>(start), static_cast<int>(start + periodLength));
    }
    for (int k = 1; k <= harmonics_; ++k) level_[k] = FromDb(HarmonicTargetDb(k));
    for (int i = 0; i < kKnots; ++i) knots_[i] = TableDb(i * kKnotStepMs);
  }

  void Calibrate() {
    for (int round = 0; round < 5; ++round) {
      for (int pass = 0; pass < 3; ++pass) CalibrateSpectrum();
      FitEnvelope();
      if (round > 0) ChooseSigns(round == 1);
    }
    for (int pass = 0; pass < 2; ++pass) CalibrateSpectrum();
    FitEnvelope();
  }

  std::vector<double> Output() const {
    std::vector<double> x = Sound(knots_);
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    const double scale = FromDb(kPeakDbfs) / peak;
    for (double& v : x) v *= scale;
    return x;
  }

 private:
  // Each harmonic's sine, shaped by the resonance: the fixed part of the model.
  void BuildPartials() {
    for (int k = 1; k <= harmonics_; ++k) {
      const double w = 2.0 * std::numbers::pi * k * kBaseF0 / kSampleRate;
      double* row = Partial(k);
      for (int n = 0; n < length_; ++n) row[n] = ResonanceGain(k, MsOf(n)) * std::sin(w * static_cast<double>(n));
    }
  }

  double* Partial(int k) { return &partials_[static_cast<std::size_t>(k - 1) * length_]; }
  const double* Partial(int k) const { return &partials_[static_cast<std::size_t>(k - 1) * length_]; }

  // The envelope table, read as straight lines in dB between its points.
  static double TableDb(double ms) {
    for (std::size_t i = 1; i < kEnvelope.size(); ++i) {
      if (ms <= kEnvelope[i].ms) {
        const double u = (ms - kEnvelope[i - 1].ms) / (kEnvelope[i].ms - kEnvelope[i - 1].ms);
        return kEnvelope[i - 1].db + u * (kEnvelope[i].db - kEnvelope[i - 1].db);
      }
    }
    return kEnvelope.back().db;
  }

  std::vector<double> Gain(const Knots& e) const {
    std::vector<double> g(length_);
    for (int n = 0; n < length_; ++n) {
      const double ms = MsOf(n);
      const double onset = RaisedCosine((ms + 0.5 * 1000.0 / kSampleRate) / kOnsetMs);
      const double fade = 1.0 - RaisedCosine((ms - kFadeStartMs) / (kFadeEndMs - kFadeStartMs));
      g[n] = onset * fade * FromDb(KnotCurve(e, ms));
    }
    return g;
  }

  std::vector<double> Tone() const {
    std::vector<double> y(length_, 0.0);
    for (int k = 1; k <= harmonics_; ++k) {
      const double a = sign_[k] * level_[k];
      const double* row = Partial(k);
      for (int n = 0; n < length_; ++n) y[n] += a * row[n];
    }
    return y;
  }

  std::vector<double> Sound(const Knots& e) const {
    std::vector<double> x = Tone();
    const std::vector<double> g = Gain(e);
    for (int n = 0; n < length_; ++n) x[n] *= g[n];
    return x;
  }

  // Harmonic balance over the first 70 ms, relative to the fundamental, onto its targets.
  void CalibrateSpectrum() {
    const std::vector<double> x = Sound(knots_);
    const auto window = static_cast<std::size_t>(std::lround(kSpectrumWindowMs * kSampleRate / 1000.0));
    if (analysis_.empty()) {
      // Hann-weighted cosines and sines of each harmonic over the window, as HannAmplitude has them.
      analysis_.resize(2 * static_cast<std::size_t>(harmonics_) * window);
      const double len = static_cast<double>(window);
      for (int k = 1; k <= harmonics_; ++k) {
        const double step = 2.0 * std::numbers::pi * (k * kBaseF0 / kSampleRate);
        double* row = &analysis_[2 * static_cast<std::size_t>(k - 1) * window];
        for (std::size_t n = 0; n < window; ++n) {
          const double s = std::sin(std::numbers::pi * (static_cast<double>(n) + 0.5) / len);
          const double phase = step * static_cast<double>(n);
          row[2 * n] = s * s * std::cos(phase);
          row[2 * n + 1] = s * s * std::sin(phase);
        }
      }
    }
    std::vector<double> measured(harmonics_ + 1);
    for (int k = 1; k <= harmonics_; ++k) {
      const double* row = &analysis_[2 * static_cast<std::size_t>(k - 1) * window];
      double re = 0.0;
      double im = 0.0;
      for (std::size_t n = 0; n < window; ++n) {
        re += x[n] * row[2 * n];
        im += x[n] * row[2 * n + 1];
      }
      measured[k] = std::hypot(re, im);  // the common scale cancels below
    }
    for (int k = 2; k <= harmonics_; ++k) level_[k] *= FromDb(HarmonicTargetDb(k)) * measured[1] / measured[k];
  }

  // Residuals of the envelope table (dB), the loudest part taken as the mean power over 0..20 ms.
  std::array<double, kEnvelope.size()> EnvelopeResiduals(const std::vector<double>& y, const Knots& e) const {
    const std::vector<double> g = Gain(e);
    std::vector<double> x(y);
    for (int n = 0; n < length_; ++n) x[n] *= g[n];
    std::array<double, kEnvelope.size()> power{};
    double loud = 0.0;
    int loudCount = 0;
    for (std::size_t i = 0; i < kEnvelope.size(); ++i) {
      const double r = PeriodRms(x, kEnvelope[i].ms * kSampleRate / 1000.0, period_);
      power[i] = r * r;
      if (kEnvelope[i].db == 0.0) {
        loud += power[i];
        ++loudCount;
      }
    }
    loud /= loudCount;
    std::array<double, kEnvelope.size()> res{};
    for (std::size_t i = 0; i < kEnvelope.size(); ++i) res[i] = 10.0 * std::log10(power[i] / loud) - kEnvelope[i].db;
    return res;
  }

  // Damped Gauss-Newton on the knots, with a small penalty on their curvature.
  void FitEnvelope() {
    constexpr int kPoints = static_cast<int>(kEnvelope.size());
    constexpr int kRows = kPoints + 1 + (kKnots - 2) + (kKnots - 1);
    constexpr double kSmooth = 0.04;  // weight of the curvature rows
    constexpr double kRise = 3.0;     // weight of the rows against any rise: the tone only decays
    constexpr double kStep = 0.01;    // dB, for the numerical derivatives
    const std::vector<double> y = Tone();
    for (int iter = 0; iter < 12; ++iter) {
      std::array<double, kRows> r{};
      std::array<std::array<double, kKnots>, kRows> jac{};
      const auto base = EnvelopeResiduals(y, knots_);
      for (int i = 0; i < kPoints; ++i) r[i] = base[i];
      for (int j = 0; j < kKnots; ++j) {
        Knots e = knots_;
        e[j] += kStep;
        const auto moved = EnvelopeResiduals(y, e);
        for (int i = 0; i < kPoints; ++i) jac[i][j] = (moved[i] - base[i]) / kStep;
      }
      r[kPoints] = knots_[0];  // the level itself is free: pin the first knot at 0 dB
      jac[kPoints][0] = 1.0;
      for (int j = 1; j + 1 < kKnots; ++j) {
        const int row = kPoints + j;
        r[row] = kSmooth * (knots_[j - 1] - 2 * knots_[j] + knots_[j + 1]);
        jac[row][j - 1] = kSmooth;
        jac[row][j] = -2 * kSmooth;
        jac[row][j + 1] = kSmooth;
      }
      for (int j = 0; j + 1 < kKnots; ++j) {
        const int row = kPoints + (kKnots - 1) + j;
        if (knots_[j + 1] > knots_[j]) {
          r[row] = kRise * (knots_[j + 1] - knots_[j]);
          jac[row][j] = -kRise;
          jac[row][j + 1] = kRise;
        }
      }
      // Normal equations (J'J + mu I) d = -J'r, by Gaussian elimination with partial pivoting.
      std::array<std::array<double, kKnots + 1>, kKnots> a{};
      for (int p = 0; p < kKnots; ++p) {
        for (int q = 0; q < kKnots; ++q) {
          double s = 0.0;
          for (int i = 0; i < kRows; ++i) s += jac[i][p] * jac[i][q];
          a[p][q] = s + (p == q ? 1e-3 : 0.0);
        }
        double s = 0.0;
        for (int i = 0; i < kRows; ++i) s += jac[i][p] * r[i];
        a[p][kKnots] = -s;
      }
      for (int c = 0; c < kKnots; ++c) {
        int best = c;
        for (int i = c + 1; i < kKnots; ++i)
          if (std::abs(a[i][c]) > std::abs(a[best][c])) best = i;
        std::swap(a[c], a[best]);
        for (int i = c + 1; i < kKnots; ++i) {
          const double f = a[i][c] / a[c][c];
          for (int q = c; q <= kKnots; ++q) a[i][q] -= f * a[c][q];
        }
      }
      Knots d{};
      for (int c = kKnots - 1; c >= 0; --c) {
        double s = a[c][kKnots];
        for (int q = c + 1; q < kKnots; ++q) s -= a[c][q] * d[q];
        d[c] = s / a[c][c];
      }
      for (int j = 0; j < kKnots; ++j) knots_[j] += d[j];
    }
  }

  // Signs of the harmonics, chosen for a crest factor (peak over loudest RMS) at its target and a
  // gentle first millisecond: greedy single flips from a few fixed pseudo-random starts (or from
  // the current signs), the best kept.
  void ChooseSigns(bool fromStart) {
    const std::vector<double> g = Gain(knots_);
    if (!fromStart) {
      Improve(sign_, g);
      return;
    }
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    double best = 1e300;
    std::vector<int> bestSigns;
    for (int start = 0; start < kSignStarts; ++start) {
      std::vector<int> signs(harmonics_ + 1, 1);
      for (int k = 3; k <= harmonics_; ++k) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        signs[k] = (state >> 63) ? -1 : 1;
      }
      // The two strongest harmonics in opposite signs: their slopes nearly cancel at the onset.
      signs[2] = -1;
      const double c = Improve(signs, g);
      if (c < best) best = c, bestSigns = signs;
    }
    sign_ = bestSigns;
  }

  // The sign search's view of a candidate x + step * delta: its crest factor in dB, the peak
  // taken either as it is or (smooth) as a 16th-power mean, which single flips can walk down
  // where the maximum itself rarely moves; plus a penalty on a loud first millisecond.
  struct Candidate {
    double smoothCrest;  // 16th-power mean
    double sharpCrest;   // 64th-power mean
    double crest;
    double penalty;
  };
  Candidate Evaluate(const std::vector<double>& x, const double* delta, double step, double scale) const {
    double top = 0.0;
    double sum16 = 0.0;
    double sum64 = 0.0;
    double early = 0.0;
    for (int n = 0; n < length_; ++n) {
      const double v = delta ? x[n] + step * delta[n] : x[n];
      const double m = std::abs(v);
      top = std::max(top, m);
      if (n < kEarlySamples) early = std::max(early, m);
      double p = v * v * scale;
      p *= p;
      p *= p;
      p *= p;
      sum16 += p;
      p *= p;
      p *= p;
      sum64 += p;
    }
    double loud = 0.0;
    for (const auto& w : loudWindows_) {
      double e = 0.0;
      for (int n = w.first; n < w.second; ++n) {
        const double v = delta ? x[n] + step * delta[n] : x[n];
        e += v * v;
      }
      loud = std::max(loud, e);
    }
    loud = std::sqrt(loud / static_cast<double>(std::lround(period_)));
    const double smoothPeak = std::pow(sum16 / length_, 1.0 / 16.0) / std::sqrt(scale);
    const double sharpPeak = std::pow(sum64 / length_, 1.0 / 64.0) / std::sqrt(scale);
    return {Db(smoothPeak / loud), Db(sharpPeak / loud), Db(top / loud),
            kEarlyWeight * std::max(0.0, early / top - kEarlyAllowance)};
  }

  // Greedy single flips: first walking the smooth crest down, then the true crest onto its target.
  double Improve(std::vector<int>& signs, const std::vector<double>& g) const {
    std::vector<double> shaped(partials_.size());
    std::vector<double> x(length_, 0.0);
    for (int k = 1; k <= harmonics_; ++k) {
      const double* row = Partial(k);
      double* out = &shaped[static_cast<std::size_t>(k - 1) * length_];
      for (int n = 0; n < length_; ++n) {
        out[n] = level_[k] * row[n] * g[n];
        x[n] += signs[k] * out[n];
      }
    }
    double top = 0.0;
    for (double v : x) top = std::max(top, std::abs(v));
    const double scale = 1.0 / (top * top);  // keeps the 16th powers in range
    const double target = kPeakDbfs - kLoudestRmsDbfs;
    auto cost = [&](const Candidate& c, int stage) {
      const double crest = stage == 0 ? c.smoothCrest : stage == 1 ? c.sharpCrest : std::abs(c.crest - target);
      return crest + c.penalty;
    };
    double current = 0.0;
    for (int stage = 0; stage < 3; ++stage) {
      current = cost(Evaluate(x, nullptr, 0.0, scale), stage);
      for (int pass = 0; pass < 3; ++pass) {
        for (int k = 3; k <= harmonics_; ++k) {
          const double* delta = &shaped[static_cast<std::size_t>(k - 1) * length_];
          const double step = -2.0 * signs[k];
          const double trial = cost(Evaluate(x, delta, step, scale), stage);
          if (trial < current) {
            current = trial;
            signs[k] = -signs[k];
            for (int n = 0; n < length_; ++n) x[n] += step * delta[n];
          }
        }
      }
    }
    return current;
  }

  int harmonics_;
  int length_;
  double period_;
  std::vector<double> partials_;  // harmonic k's row: R_k(t) sin(2 pi k f0 t)
  std::vector<double> level_;     // S_k, linear, index 1 .. harmonics_
  std::vector<int> sign_;
  Knots knots_{};
  std::vector<double> analysis_;
  std::vector<std::pair<int, int>> loudWindows_;  // the periods centred at 0, 5, .. 20 ms
};

}  // namespace

std::vector<double> SynthesiseBaseSound() {
  Synth synth;
  synth.Calibrate();
  return synth.Output();
}

}  // namespace tonegen
