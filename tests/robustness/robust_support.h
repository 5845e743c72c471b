// Shared pieces of the fault and soak tests: file bytes, a host whose tone workers are real threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/file_bytes.h"
#include "support/threaded_rig.h"

namespace robust {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path) { return ReadFileBytes(path); }
inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) { WriteFileBytes(path, bytes); }

using ::ThreadedHost;
using ::ThreadedRig;

}  // namespace robust
