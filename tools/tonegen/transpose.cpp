/*
 * Stretches a sound by resampling it with soxr into a scratch buffer and copying the result into
 * an output prefilled with zeros, so a short result ends in silence.
 */
#include "transpose.h"

#include <soxr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "measure.h"

namespace tonegen {

std::vector<double> Transpose(std::span<const double> x, double factor, std::size_t length) {
  std::vector<double> out(length, 0.0);
  // Lamp 8 takes this path, so its samples pass through unchanged.
  if (factor == 1.0) {
    for (std::size_t n = 0; n < length && n < x.size(); ++n) out[n] = x[n];
    return out;
  }
  // Taken as a recording at 44.1 kHz / factor, converted to 44.1 kHz.
  std::vector<double> full(static_cast<std::size_t>(std::ceil(static_cast<double>(x.size()) * factor)) + 1);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);  // linear phase
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);            // one thread: same bytes every run
  std::size_t used = 0;
  std::size_t made = 0;
  // Only the ratio of the two rates matters: lamp 7, at 1.0595, turns 4189 samples into about
  // 4438, and the buffer has room for 4440.
  const soxr_error_t error = soxr_oneshot(kSampleRate, kSampleRate * factor, 1, x.data(), x.size(), &used, full.data(),
                                          full.size(), &made, &io, &quality, &runtime);
  // soxr returns null on success and a message otherwise.
  if (error != nullptr) {
    std::fprintf(stderr, "glowtrace_tonegen: soxr: %s\n", error);
    std::exit(1);
  }
  for (std::size_t n = 0; n < length && n < made; ++n) out[n] = full[n];
  return out;
}

}  // namespace tonegen
