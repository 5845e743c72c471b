// Images, palettes, quantisation, dithering and the BMP and PNG writers of the artwork generator.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common.h"

namespace art {

// A picture in full colour, before quantisation.
struct Image {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  Image() = default;
  Image(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height) {}
  Rgb& At(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  const Rgb& At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// A picture in full colour with coverage (for the icon).
struct ImageA {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  std::vector<double> a;  // 0..1
  ImageA() = default;
  ImageA(int width, int height)
      : w(width),
        h(height),
        px(static_cast<std::size_t>(width) * height),
        a(static_cast<std::size_t>(width) * height) {}
};

struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};
inline Rgb ToRgb(Rgb8 c) { return {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)}; }
inline Rgb8 ToRgb8(Rgb c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b)}; }
inline std::uint32_t Key(Rgb8 c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// A palette picture, as stored.
struct Indexed {
  int w = 0, h = 0;
  std::vector<Rgb8> palette;  // at most 256
  std::vector<std::uint8_t> px;
  Indexed() = default;
  Indexed(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height) {}
  Rgb8 ColourAt(int x, int y) const { return palette[px[static_cast<std::size_t>(y) * w + x]]; }
};

// A picture in true colour, as stored: the finer renditions keep every colour the scene has.
struct Truecolour {
  int w = 0, h = 0;
  std::vector<Rgb8> px;
  Truecolour() = default;
  Truecolour(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height) {}
  Rgb8& At(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  Rgb8 ColourAt(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};
Truecolour ToTruecolour(const Image& img);
Truecolour ToTruecolour(const Indexed& img);

// A picture as the game stores it: with a palette at the board's own size, in true colour at
// the finer scales.
using Stored = std::variant<Indexed, Truecolour>;

// Samples per picture pixel along each axis for a scene drawn at `scale` picture pixels per board
// pixel: a finer picture's pixels are smaller, so fewer of them per pixel still take more samples
// per board pixel than the board's own size does.
inline int SamplesPerAxis(int scale) { return scale == 1 ? 4 : (scale == 2 ? 3 : 2); }

// Perceptually weighted squared distance between two colours.
inline double ColourDistance(Rgb a, Rgb b) {
  const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  const double rm = (a.r + b.r) * (0.5 / 255.0);  // "redmean": weights shift with the red level
  return (2.0 + rm) * dr * dr + 4.0 * dg * dg + (3.0 - rm) * db * db;
}

// Chooses `count` palette colours for the weighted samples, keeping `fixed` colours as they are
// (they come first in the result and count towards `count`). Median cut, refined by k-means.
std::vector<Rgb8> ChoosePalette(const std::vector<Rgb>& samples, const std::vector<double>& weights, int count,
                                const std::vector<Rgb8>& fixed, int iterations = 12);

// Quantises `img` to `palette` with serpentine Floyd-Steinberg error diffusion. Pixels whose
// `keep` entry is not -1 take that palette index verbatim and neither pass nor receive error.
// `strength` scales the diffused error (1 is classic Floyd-Steinberg).
Indexed Quantise(const Image& img, const std::vector<Rgb8>& palette, const std::vector<int>* keep = nullptr,
                 double strength = 1.0);

// Writes an uncompressed Windows bitmap (BITMAPINFOHEADER, bottom-up): 8 bits per pixel with 256
// palette entries for a palette picture, 24 bits per pixel for a true-colour one.
void WriteBmp(const std::string& path, const Indexed& img);
void WriteBmp(const std::string& path, const Truecolour& img);
void WriteBmp(const std::string& path, const Stored& img);

// PNG writers: truecolour with alpha, and a palette picture (4 or 8 bits per pixel) whose palette
// entries may carry their own alpha.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
void WritePngRgba(const std::string& path, int w, int h, const std::vector<Rgba8>& px);
void WritePngIndexed(const std::string& path, const Indexed& img, const std::vector<std::uint8_t>& alpha);
// Review copy of an opaque picture as a truecolour PNG.
void WritePngReview(const std::string& path, const Stored& img);

}  // namespace art
