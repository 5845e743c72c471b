// Resources built into the program (pictures, tones, icons), found by kind and number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// Bitmap2x, Bitmap3x: a bitmap drawn at two or three times the resolution, under the same number
// as the bitmap. ExclamationIcon, InformationIcon: the message boxes' icons.
enum class ResourceKind { Bitmap, Bitmap2x, Bitmap3x, Wave, Icon, ExclamationIcon, InformationIcon };

// The finer drawings of every bitmap, coarsest first: how many device pixels each has per pixel
// of the bitmap, and its kind.
struct FinerBitmapKind {
  int scale;
  ResourceKind kind;
};
inline constexpr std::array<FinerBitmapKind, 2> kFinerBitmapKinds = {
    {{2, ResourceKind::Bitmap2x}, {3, ResourceKind::Bitmap3x}}};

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
