// Which built-in WAVE resource each lamp sounds.
#pragma once

#include <cstdint>

#include "res/resource_ids.h"

// Lamp n (1 to 8) sounds its own WAVE resource: lamp 1 is the lowest tone, lamp 8 the highest.
constexpr int ToneResourceId(std::uint8_t lamp) { return kLampToneIds[lamp - 1]; }
