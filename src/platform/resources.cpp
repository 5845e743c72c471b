// Lookup in the table that the build generates from the drawn artwork and synthesised tones.
#include "platform/resources.h"

namespace platform {

std::span<const std::uint8_t> FindResource(ResourceKind kind, int id) {
  for (std::size_t i = 0; i < kResourceCount; ++i) {
    const ResourceRecord& r = kResourceTable[i];
    if (r.kind == kind && r.id == id) return {r.data, r.size};
  }
  return {};
}

}  // namespace platform
