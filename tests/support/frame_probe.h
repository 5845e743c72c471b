// Composing the view's frame into an image and reading its pixels, for the frame tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "game/glowtrace_view.h"
#include "platform/dc.h"
#include "platform/picture.h"
#include "support/game_rig.h"

namespace frame_probe {

using platform::Rect;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDarkGray = 0x404040;
constexpr std::uint32_t kMidGray = 0x808080;
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kLightGreen = 0x80FF80;

// The frame as a window of `scale` device pixels per client pixel shows it.
inline std::unique_ptr<platform::ImageDc> Compose(CGlowtraceView& view, const Rect& client, double scale = 1.0) {
  auto frame = std::make_unique<platform::ImageDc>(client.Width(), client.Height(), scale);
  view.PaintBoard(frame->dc());
  return frame;
}

// Every pixel of `area` (clipped to the image) satisfying `ok`; reports the first that does not.
inline ::testing::AssertionResult AllPixels(const platform::ImageDc& image, const Rect& area,
                                            const std::function<bool(int, int, std::uint32_t)>& ok) {
  for (int y = std::max(0, area.top); y < std::min(area.bottom, image.Height()); ++y) {
    for (int x = std::max(0, area.left); x < std::min(area.right, image.Width()); ++x) {
      if (!ok(x, y, image.PixelAt(x, y))) {
        char at[64];
        std::snprintf(at, sizeof at, "pixel (%d, %d) is %06X", x, y, image.PixelAt(x, y));
        return ::testing::AssertionFailure() << at;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult AllOf(const platform::ImageDc& image, const Rect& area, std::uint32_t rgb) {
  return AllPixels(image, area, [rgb](int, int, std::uint32_t p) { return p == rgb; });
}

inline int CountOf(const platform::ImageDc& image, const Rect& area, std::uint32_t rgb) {
  int n = 0;
  AllPixels(image, area, [&](int, int, std::uint32_t p) {
    n += p == rgb;
    return true;
  });
  return n;
}

// Text is smoothed: a pixel of text in `text` over `fill` mixes the two, each channel between the
// two colours' (a level either side for rounding), and grey wherever both are grey, so no colour
// fringes.
inline bool IsTextMix(std::uint32_t p, std::uint32_t fill, std::uint32_t text) {
  auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255u); };
  for (const int shift : {16, 8, 0}) {
    const int v = channel(p, shift), a = channel(fill, shift), b = channel(text, shift);
    if (v < std::min(a, b) - 1 || v > std::max(a, b) + 1) return false;
  }
  auto grey = [&](std::uint32_t c) { return channel(c, 16) == channel(c, 8) && channel(c, 8) == channel(c, 0); };
  return !(grey(fill) && grey(text)) || grey(p);
}

// How much of `text` a mixed pixel holds, 0 to 1, judged by the channel in which the colours differ most.
inline double InkOf(std::uint32_t p, std::uint32_t fill, std::uint32_t text) {
  int best = 16;
  int most = -1;
  for (const int shift : {16, 8, 0}) {
    const int d = std::abs(static_cast<int>((text >> shift) & 255u) - static_cast<int>((fill >> shift) & 255u));
    if (d > most) most = d, best = shift;
  }
  if (most <= 0) return 0;
  const int v = static_cast<int>((p >> best) & 255u), a = static_cast<int>((fill >> best) & 255u);
  return std::clamp(std::abs(v - a) / static_cast<double>(most), 0.0, 1.0);
}

// `area` holds only `fill` and text in `text` mixed into it.
inline ::testing::AssertionResult OnlyTextOn(const platform::ImageDc& image, const Rect& area, std::uint32_t fill,
                                             std::uint32_t text) {
  return AllPixels(image, area, [&](int, int, std::uint32_t p) { return IsTextMix(p, fill, text); });
}

// Pixels of `area` that are at least half text.
inline int InkedCount(const platform::ImageDc& image, const Rect& area, std::uint32_t fill, std::uint32_t text) {
  int n = 0;
  AllPixels(image, area, [&](int, int, std::uint32_t p) {
    n += InkOf(p, fill, text) >= 0.5 ? 1 : 0;
    return true;
  });
  return n;
}

// `area` of `image` shows `picture` with its top-left corner at `origin`.
inline ::testing::AssertionResult ShowsPicture(const platform::ImageDc& image, const Rect& area,
                                               const platform::Picture& picture, platform::Point origin) {
  return AllPixels(image, area, [&](int x, int y, std::uint32_t p) {
    return p == (picture.At(x - origin.x, y - origin.y) & 0xFFFFFFu);
  });
}

// The same area of two images is identical.
inline ::testing::AssertionResult SameArea(const platform::ImageDc& a, const platform::ImageDc& b, const Rect& area) {
  return AllPixels(a, area, [&](int x, int y, std::uint32_t p) { return p == b.PixelAt(x, y); });
}

}  // namespace frame_probe
