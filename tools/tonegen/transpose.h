// Transposition by band-limited resampling (libsoxr).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tonegen {

// `x` played `factor` times slower (factor >= 1): every frequency divided by it, every time
// multiplied by it. The result is cut or padded with silence to `length` samples.
std::vector<double> Transpose(std::span<const double> x, double factor, std::size_t length);

}  // namespace tonegen
