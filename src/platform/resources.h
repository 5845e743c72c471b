// Resources built into the program (pictures, tones, icons), found by kind and number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// Bitmap2x: a bitmap drawn at twice the resolution, under the same number as the bitmap.
// ExclamationIcon, InformationIcon: the message boxes' icons.
enum class ResourceKind { Bitmap, Bitmap2x, Wave, Icon, ExclamationIcon, InformationIcon };

struct ResourceRecord {
  ResourceKind kind;
  int id;
  const unsigned char* data;
  std::size_t size;
};

// The table that the build generates.
extern const ResourceRecord kResourceTable[];
extern const std::size_t kResourceCount;

// The bytes of resource `id` of `kind`; empty when there is none. Icons of every kind are numbered by pixel size.
std::span<const std::uint8_t> FindResource(ResourceKind kind, int id);

// Lets the system take back the memory that built-in bytes, decoded and no longer needed, occupy:
// the whole pages among them leave the process and are read again from the program file if the
// bytes are ever used again. Only the pages wholly inside `bytes` go, so neighbours are untouched.
void ReleaseResourcePages(std::span<const std::uint8_t> bytes);

}  // namespace platform
