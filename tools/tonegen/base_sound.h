// The base sound, the tone of lamp 8: additive synthesis, calibrated against its description.
#pragma once

#include <vector>

namespace tonegen {

// The base sound at 44.1 kHz, kBaseLength samples, full scale = 1.0, peak at kPeakDbfs.
std::vector<double> SynthesiseBaseSound();

}  // namespace tonegen
