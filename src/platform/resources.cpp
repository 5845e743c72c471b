// Lookup in the table that the build generates from the drawn artwork and synthesised tones.
#include "platform/resources.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

std::span<const std::uint8_t> FindResource(ResourceKind kind, int id) {
  for (std::size_t i = 0; i < kResourceCount; ++i) {
    const ResourceRecord& r = kResourceTable[i];
    if (r.kind == kind && r.id == id) return {r.data, r.size};
  }
  return {};
}

void ReleaseResourcePages(std::span<const std::uint8_t> bytes) {
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (bytes.empty() || page == 0) return;
  // The built-in bytes are read-only data of the program file, so a dropped page comes back from
  // the file as it was.
  const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t begin = (first + page - 1) & ~(page - 1);
  const std::uintptr_t end = (first + bytes.size()) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace platform
