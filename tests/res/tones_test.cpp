// The eight lamp tones as built into the program, measured against the game's tone description.
// Tolerances, where the description says "near" or "about":
//  - harmonic levels over the first 70 ms: 3 dB for h1..h12 and the resonance's even harmonics;
//    the bands the description gives as ranges, 1 dB outside the range; the fall above the
//    resonance and the floors, 3 dB;
//  - resonance peak: the loudest harmonic of h20..h44 over one period, within one harmonic;
//  - peak -4.6 dBFS within 0.3 dB, loudest RMS -10 dBFS within 0.5 dB;
//  - envelope points within 1.5 dB (one-period RMS cannot follow the table's 5 ms steps exactly
//    with a smoothly decaying gain; the plateaus at 45-50, 60-65 and 75-80 ms carry the error);
//  - fundamental within 0.02 Hz of the table by autocorrelation, 0.05 Hz by the harmonic comb;
//    neighbours a semitone apart within 0.05 % (under a cent).
#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/generator_runs.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/resources.h"
#include "tone_analysis.h"

namespace {

using namespace tone_test;

Wave Load(const Lamp& lamp) { return ParseWave(platform::FindResource(platform::ResourceKind::Wave, lamp.id)); }

struct EnvelopePoint {
  double ms, db;
};
constexpr EnvelopePoint kEnvelope[] = {{0, 0},    {5, 0},    {10, 0},   {15, 0},   {20, 0},  {30, -2},
                                       {40, -3},  {45, -5},  {50, -5},  {55, -6},  {60, -8}, {65, -8},
                                       {70, -10}, {75, -14}, {80, -14}, {85, -17}, {90, -26}};

class ToneLamp : public ::testing::TestWithParam<Lamp> {
 protected:
  void SetUp() override {
    wave_ = Load(GetParam());
    ASSERT_EQ(wave_.error, "") << "tone " << GetParam().id;
    ASSERT_FALSE(wave_.x.empty());
  }
  const std::vector<double>& X() const { return wave_.x; }
  Wave wave_;
};

std::string LampName(const ::testing::TestParamInfo<Lamp>& info) { return "Lamp" + std::to_string(info.param.number); }

TEST_P(ToneLamp, IsCanonicalPcmWaveOfTheTablesLength) {
  const auto bytes = platform::FindResource(platform::ResourceKind::Wave, GetParam().id);
  EXPECT_EQ(bytes.size(), 44u + 2u * GetParam().length);
  EXPECT_EQ(wave_.x.size(), static_cast<std::size_t>(GetParam().length));
}

TEST_P(ToneLamp, FundamentalIsTheTablesNote) {
  const Lamp& lamp = GetParam();
  const long window = std::lround(lamp.Samples(70.0));
  EXPECT_NEAR(CombFundamental(X(), lamp.noteHz, window), lamp.noteHz, 0.05);
  EXPECT_NEAR(AutocorrelationFundamental(X(), lamp.noteHz, window), lamp.noteHz, 0.02);
}

TEST_P(ToneLamp, HarmonicLevelsOverTheFirst70ms) {
  const Lamp& lamp = GetParam();
  const int nyquist = static_cast<int>(kRate / 2 / lamp.F0());
  const std::vector<double> db = HarmonicLevels(X(), lamp, nyquist);
  const double table[] = {0, -1, -18, -11, -26, -16, -40, -17, -35, -18, -32, -19};
  for (int k = 1; k <= 12; ++k) EXPECT_NEAR(db[k], table[k - 1], 3.0) << "h" << k;
  for (int k = 13; k <= 23; ++k) {
    if (k % 2 == 0)
      EXPECT_NEAR(db[k], -21.0, 3.0) << "h" << k;
    else
      EXPECT_TRUE(db[k] >= -37.0 && db[k] <= -29.0) << "h" << k << " " << db[k];
  }
  const double resonance[] = {-19, -18, -15, -10, -9, -12, -19};  // h24, h26, .. h36
  for (int k = 24; k <= 36; ++k) {
    if (k % 2 == 0)
      EXPECT_NEAR(db[k], resonance[(k - 24) / 2], 3.0) << "h" << k;
    else
      EXPECT_TRUE(db[k] >= -28.0 && db[k] <= -16.0) << "h" << k << " " << db[k];
  }
  // Above the resonance: a fall of about 2 dB per harmonic to about -33 dB near h49.
  for (int k = 37; k <= 49; ++k) EXPECT_LT(db[k], db[k - 1] + 0.5) << "h" << k;
  EXPECT_GT(db[36] - db[41], 6.0);
  EXPECT_NEAR(db[49], -33.0, 3.0);
  // The floors (in the base sound's frequencies): near -33 dB to 5 kHz, near -38 dB to 8 kHz
  // (the step between them spread over 4.6..5.4 kHz), below -50 dB beyond.
  for (int k = 50; k <= nyquist; ++k) {
    const double hz = k * kBaseF0;
    if (hz <= 4600)
      EXPECT_NEAR(db[k], -33.0, 3.0) << "h" << k;
    else if (hz < 5400)
      EXPECT_TRUE(db[k] >= -41.0 && db[k] <= -30.0) << "h" << k << " " << db[k];
    else if (hz <= 8000)
      EXPECT_NEAR(db[k], -38.0, 3.0) << "h" << k;
    else
      EXPECT_LT(db[k], -50.0) << "h" << k;
  }
}

TEST_P(ToneLamp, ResonanceGlidesDown) {
  const Lamp& lamp = GetParam();
  const struct {
    double ms;
    int harmonic;
  } points[] = {{5, 34}, {20, 32}, {40, 30}, {60, 28}};
  for (const auto& p : points) {
    int best = 0;
    double bestLevel = 0.0;
    for (int k = 20; k <= 44; ++k) {
      const double a = PeriodAmplitude(X(), lamp.Samples(p.ms), lamp.Period(), k * lamp.F0());
      if (a > bestLevel) bestLevel = a, best = k;
    }
    EXPECT_NEAR(best, p.harmonic, 1) << "at " << p.ms << " ms (base time)";
  }
}

TEST_P(ToneLamp, PeakAndLoudestRms) {
  EXPECT_NEAR(Db(Peak(X())), -4.6, 0.3);
  EXPECT_NEAR(Db(LoudestRms(X(), GetParam())), -10.0, 0.5);
}

TEST_P(ToneLamp, StartsSmoothlyFromSilence) {
  const std::vector<double>& x = X();
  const double peak = Peak(x);
  double largestStep = 0.0;
  for (std::size_t n = 0; n + 1 < x.size(); ++n) largestStep = std::max(largestStep, std::abs(x[n + 1] - x[n]));
  EXPECT_LE(std::abs(x[0]), 0.002 * peak);
  for (int n = 0; n < 4; ++n) EXPECT_LE(std::abs(x[n + 1] - x[n]), 0.02 * peak) << "step " << n;
  const long ms1 = std::lround(kRate / 1000.0);
  for (long n = 0; n < ms1; ++n) {
    EXPECT_LE(std::abs(x[n + 1] - x[n]), 0.35 * largestStep) << "step " << n;
    EXPECT_LE(std::abs(x[n]), 0.25 * peak) << "sample " << n;
  }
  // At full level at once: the first period is as loud as the loudest.
  EXPECT_GT(Db(PeriodRms(x, 0, GetParam().Period()) / LoudestRms(x, GetParam())), -0.5);
}

TEST_P(ToneLamp, EnvelopeFollowsTheTable) {
  const Lamp& lamp = GetParam();
  const double loud = LoudestRms(X(), lamp);
  for (const auto& p : kEnvelope)
    EXPECT_NEAR(Db(PeriodRms(X(), lamp.Samples(p.ms), lamp.Period()) / loud), p.db, 1.5) << p.ms << " ms";
}

TEST_P(ToneLamp, EndsInSilence) {
  const std::vector<double>& x = X();
  const double peak = Peak(x);
  const auto ms1 = static_cast<std::size_t>(std::lround(kRate / 1000.0));
  for (std::size_t n = x.size() - ms1; n < x.size(); ++n) EXPECT_LT(std::abs(x[n]), 0.01 * peak) << n;
}

INSTANTIATE_TEST_SUITE_P(ToneLamps, ToneLamp, ::testing::ValuesIn(Lamps()), LampName);

TEST(ToneSet, EightIdsAndNoOthers) {
  for (const Lamp& lamp : Lamps()) EXPECT_FALSE(platform::FindResource(platform::ResourceKind::Wave, lamp.id).empty());
  EXPECT_TRUE(platform::FindResource(platform::ResourceKind::Wave, 193).empty());
  EXPECT_TRUE(platform::FindResource(platform::ResourceKind::Wave, 202).empty());
}

// Each tone is the next one up played a semitone slower: its pitch a semitone lower, its
// times longer by the same factor, its harmonic balance and level the same.
TEST(ToneSet, SemitonesApart) {
  const std::vector<Lamp>& lamps = Lamps();
  std::vector<double> f0, fall, peak;
  std::vector<std::vector<double>> levels;
  for (const Lamp& lamp : lamps) {
    const Wave w = Load(lamp);
    ASSERT_EQ(w.error, "");
    f0.push_back(AutocorrelationFundamental(w.x, lamp.noteHz, std::lround(lamp.Samples(70.0))));
    levels.push_back(HarmonicLevels(w.x, lamp, 49));
    peak.push_back(Db(Peak(w.x)));
    // When the envelope first falls 20 dB below the loudest, in ms.
    const double loud = LoudestRms(w.x, lamp);
    double ms = 0.0;
    while (Db(PeriodRms(w.x, ms * kRate / 1000.0, lamp.Period()) / loud) > -20.0) ms += 0.05;
    fall.push_back(ms);
  }
  const double semitone = std::exp2(1.0 / 12.0);
  for (std::size_t i = 0; i + 1 < lamps.size(); ++i) {
    EXPECT_NEAR(f0[i + 1] / f0[i], semitone, semitone * 0.0005) << "lamps " << i + 1 << "-" << i + 2;
    EXPECT_NEAR(fall[i] / fall[i + 1], semitone, semitone * 0.01) << "lamps " << i + 1 << "-" << i + 2;
  }
  for (std::size_t i = 0; i + 1 < lamps.size(); ++i) {
    EXPECT_NEAR(peak[i], peak.back(), 0.3) << "lamp " << i + 1;
    for (int k = 1; k <= 49; ++k) EXPECT_NEAR(levels[i][k], levels.back()[k], 0.5) << "lamp " << i + 1 << " h" << k;
  }
}

TEST(ToneSet, GeneratorIsDeterministic) {
  const GeneratorRuns runs(GLOWTRACE_TONEGEN, 2);
  ASSERT_TRUE(runs.Ok());
  const std::filesystem::path& a = runs.Dir(0);
  const std::filesystem::path& b = runs.Dir(1);
  for (const Lamp& lamp : Lamps()) {
    const std::string name = std::to_string(lamp.id) + ".wav";
    const auto first = ReadFileBytes(a / name);
    ASSERT_FALSE(first.empty()) << name;
    EXPECT_TRUE(first == ReadFileBytes(b / name)) << name;
    const auto embedded = platform::FindResource(platform::ResourceKind::Wave, lamp.id);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), embedded.begin(), embedded.end())) << name;
  }
}

}  // namespace
