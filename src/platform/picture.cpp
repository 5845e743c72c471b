// Decoding of the built-in bitmaps (the bytes are checked as if they came from outside), and their
// renditions for device scales.
#include "platform/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>

#include "platform/little_endian.h"
#include "platform/resources.h"

namespace platform {
namespace {

// Rows decoded between two hand-backs of the built-in bytes already read, and rows per band when
// a picture is drawn in bands.
constexpr int kRowsPerRelease = 64;

// Where an uncompressed bitmap keeps its rows, checked against its bytes.
struct BmpLayout {
  int width = 0, height = 0;
  bool topDown = false;
  std::uint32_t bpp = 0;
  std::size_t dataOffset = 0, stride = 0;
  std::vector<std::uint32_t> palette;

  // The bytes of picture rows [y0, y1), wherever the file keeps them.
  std::span<const std::uint8_t> RowBytes(std::span<const std::uint8_t> b, int y0, int y1) const {
    const auto first = static_cast<std::size_t>(topDown ? y0 : height - y1);
    return b.subspan(dataOffset + stride * first, stride * static_cast<std::size_t>(y1 - y0));
  }
};

std::optional<BmpLayout> ReadLayout(std::span<const std::uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  BmpLayout l;
  l.dataOffset = ReadLe32(b.data() + 10);
  const std::uint32_t headerSize = ReadLe32(b.data() + 14);
  if (headerSize < 40 || 14u + headerSize > b.size()) return std::nullopt;
  l.width = static_cast<std::int32_t>(ReadLe32(b.data() + 18));
  l.height = static_cast<std::int32_t>(ReadLe32(b.data() + 22));
  l.bpp = ReadLe16(b.data() + 28);
  const std::uint32_t compression = ReadLe32(b.data() + 30);
  std::uint32_t colours = ReadLe32(b.data() + 46);
  l.topDown = l.height < 0;
  if (l.topDown) l.height = -l.height;
  if (l.width <= 0 || l.height <= 0 || l.width > 16384 || l.height > 16384) return std::nullopt;
  if (compression != 0 || (l.bpp != 1 && l.bpp != 4 && l.bpp != 8 && l.bpp != 24 && l.bpp != 32)) return std::nullopt;

  if (l.bpp <= 8) {
    if (colours == 0 || colours > (1u << l.bpp)) colours = 1u << l.bpp;
    const std::size_t palAt = 14u + headerSize;
    if (palAt + 4u * colours > b.size()) return std::nullopt;
    for (std::uint32_t i = 0; i < colours; ++i)
      l.palette.push_back(0xFF000000u | (ReadLe32(b.data() + palAt + 4u * i) & 0xFFFFFFu));
    l.palette.resize(1u << l.bpp, 0xFF000000u);
  }
  l.stride = ((static_cast<std::size_t>(l.width) * l.bpp + 31) / 32) * 4;
  if (l.dataOffset > b.size() || l.stride * static_cast<std::size_t>(l.height) > b.size() - l.dataOffset) {
    return std::nullopt;
  }
  return l;
}

// Columns [x0, x1) of picture rows [y0, y1) into `out`, a row of x1 - x0 pixels each; with
// `releaseAsRead`, the built-in bytes are given back as the rows are read, so a large picture never
// holds its encoded and its decoded pixels in memory at once.
void DecodeRows(std::span<const std::uint8_t> b, const BmpLayout& l, int y0, int y1, int x0, int x1, std::uint32_t* out,
                bool releaseAsRead) {
  for (int y = y0; y < y1; ++y, out += x1 - x0) {
    if (releaseAsRead && (y - y0) % kRowsPerRelease == kRowsPerRelease - 1) {
      ReleaseResourcePages(l.RowBytes(b, y0, y));
    }
    const std::size_t row = l.RowBytes(b, y, y + 1).data() - b.data();
    // The true-colour rows of the finer drawings are decoded whenever a lamp's area is painted, so
    // they have loops of their own, free of the choice of depth.
    if (l.bpp == 24) {
      const std::uint8_t* bgr = b.data() + row + 3 * static_cast<std::size_t>(x0);
      for (int x = x0; x < x1; ++x, bgr += 3) out[x - x0] = 0xFF000000u | ReadLe24(bgr);
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      std::uint32_t& pixel = out[x - x0];
      switch (l.bpp) {
        case 1: pixel = l.palette[(b[row + ux / 8] >> (7 - ux % 8)) & 1]; break;
        case 4: pixel = l.palette[(b[row + ux / 2] >> (ux % 2 ? 0 : 4)) & 15]; break;
        case 8: pixel = l.palette[b[row + ux]]; break;
        default: pixel = 0xFF000000u | (ReadLe32(b.data() + row + 4 * ux) & 0xFFFFFFu); break;
      }
    }
  }
}

std::optional<Picture> Decode(std::span<const std::uint8_t> b, bool releaseAsRead) {
  const std::optional<BmpLayout> layout = ReadLayout(b);
  if (!layout) return std::nullopt;
  Picture pic;
  pic.width = layout->width;
  pic.height = layout->height;
  pic.pixels.resize(static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height));
  DecodeRows(b, *layout, 0, pic.height, 0, pic.width, pic.pixels.data(), releaseAsRead);
  return pic;
}

// A built-in bitmap decoded; the program keeps the decoded pixels, and the encoded ones would only
// double them in memory.
std::optional<Picture> DecodeBuiltIn(std::span<const std::uint8_t> bytes) {
  std::optional<Picture> decoded = Decode(bytes, true);
  ReleaseResourcePages(bytes);
  return decoded;
}

}  // namespace

std::optional<Picture> DecodeBmp(std::span<const std::uint8_t> bytes) { return Decode(bytes, false); }

namespace {

void AttachFinerDrawings(Picture& picture, int id) {
  for (std::size_t i = 0; i < kFinerBitmapKinds.size(); ++i)
    picture.finerBitmaps[i] = FindResource(kFinerBitmapKinds[i].kind, id);
}

}  // namespace

Picture LoadBitmapResource(int id) {
  auto decoded = DecodeBuiltIn(FindResource(ResourceKind::Bitmap, id));
  if (!decoded) return Picture{};
  AttachFinerDrawings(*decoded, id);
  return std::move(*decoded);
}

Picture LoadBitmapResourceOnDemand(int id) {
  const std::span<const std::uint8_t> bytes = FindResource(ResourceKind::Bitmap, id);
  const std::optional<BmpLayout> layout = ReadLayout(bytes);
  if (!layout) return Picture{};
  Picture picture;
  picture.width = layout->width;
  picture.height = layout->height;
  picture.undecoded = bytes;
  AttachFinerDrawings(picture, id);
  return picture;
}

void Picture::DecodePending() const {
  const std::span<const std::uint8_t> bytes = undecoded;
  undecoded = {};
  std::optional<Picture> decoded = DecodeBuiltIn(bytes);
  // The size was read from the same bytes, so only a fault of the build's could make them differ.
  if (decoded && decoded->width == width && decoded->height == height) {
    pixels = std::move(decoded->pixels);
  } else {
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
  }
}

void LayOver(Picture& overlay, const Picture& backdrop, Point at) {
  overlay.backdrop = &backdrop;
  overlay.backdropAt = at;
  overlay.renditions.reset();
}

// ---------------------------------------------------------------- renditions

struct PictureRenditions {
  // The drawings at the scales of kFinerBitmapKinds, each decoded when first asked for.
  std::array<bool, kFinerBitmapKinds.size()> fineDecoded{};
  std::array<std::optional<Picture>, kFinerBitmapKinds.size()> fine;  // each exactly its scale times the size
  struct Made {
    double scale;
    int x, y;
    Picture picture;
  };
  std::deque<Made> made;  // a deque keeps the pictures handed out where they are
};

namespace {

PictureRenditions& RenditionsOf(const Picture& p) {
  if (!p.renditions) p.renditions = std::make_shared<PictureRenditions>();
  return *p.renditions;
}

// The picture's drawing at the scale of kFinerBitmapKinds[i], or none.
const Picture* Fine(const Picture& p, std::size_t i) {
  PictureRenditions& r = RenditionsOf(p);
  if (!r.fineDecoded[i]) {
    r.fineDecoded[i] = true;
    const int k = kFinerBitmapKinds[i].scale;
    if (!p.finerBitmaps[i].empty()) {
      auto decoded = DecodeBuiltIn(p.finerBitmaps[i]);
      if (decoded && decoded->width == k * p.width && decoded->height == k * p.height) r.fine[i] = std::move(*decoded);
    }
  }
  return r.fine[i] ? &*r.fine[i] : nullptr;
}

// Which finer drawing a screen of `scale` is drawn from: the coarsest at least as fine as the
// screen, else the finest the picture has; none below 1 or where the build drew none.
std::optional<std::size_t> FinerFor(const Picture& p, double scale) {
  if (scale <= 1.0) return std::nullopt;
  std::optional<std::size_t> finest;
  for (std::size_t i = 0; i < kFinerBitmapKinds.size(); ++i) {
    if (p.finerBitmaps[i].empty()) continue;
    if (kFinerBitmapKinds[i].scale >= scale) return i;
    finest = i;
  }
  return finest;
}

// sRGB levels to linear light, and the linear-light thresholds halfway (in sRGB) between levels.
struct LinearLight {
  std::array<float, 256> toLinear{};
  std::array<float, 255> thresholds{};
  LinearLight() {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    for (int i = 0; i < 256; ++i) toLinear[static_cast<std::size_t>(i)] = static_cast<float>(linear(i / 255.0));
    for (int i = 0; i < 255; ++i)
      thresholds[static_cast<std::size_t>(i)] = static_cast<float>(linear((i + 0.5) / 255.0));
  }
  std::uint32_t ToLevel(float v) const {
    return static_cast<std::uint32_t>(std::upper_bound(thresholds.begin(), thresholds.end(), v) - thresholds.begin());
  }
};

const LinearLight& Light() {
  static const LinearLight light;
  return light;
}

// Where a picture's pixels come from, in source pixels counted from client coordinate 0: the
// picture's own pixels, and beyond them its backdrop's, each held at its last row and column.
struct Source {
  const Picture* pixels;
  int left, top;  // of `pixels`, in source pixels
  const Picture* backdrop = nullptr;
  int backdropLeft = 0, backdropTop = 0;

  std::uint32_t At(int x, int y) const {
    const int px = x - left, py = y - top;
    if (!backdrop || (px >= 0 && py >= 0 && px < pixels->width && py < pixels->height)) {
      return pixels->At(std::clamp(px, 0, pixels->width - 1), std::clamp(py, 0, pixels->height - 1));
    }
    return backdrop->At(std::clamp(x - backdropLeft, 0, backdrop->width - 1),
                        std::clamp(y - backdropTop, 0, backdrop->height - 1));
  }
};

// The source pixels that device pixel d covers, with the share of each: the area filter. Only d
// and the scales enter, so the same device pixel gets the same weights in every picture.
struct Footprint {
  int first = 0;
  std::vector<float> weights;
};

Footprint FootprintOf(int d, double sourcePerDevice) {
  const double a = d * sourcePerDevice, b = (d + 1) * sourcePerDevice;
  Footprint f;
  f.first = static_cast<int>(std::floor(a));
  const int last = static_cast<int>(std::ceil(b));
  for (int j = f.first; j < last; ++j) {
    const double covered = std::min(b, j + 1.0) - std::max(a, static_cast<double>(j));
    f.weights.push_back(static_cast<float>(covered / sourcePerDevice));
  }
  return f;
}

// Device pixels [x0, x1) x [y0, y1) from `source`, filtered across then down.
Picture Resample(const Source& source, double sourcePerDevice, int x0, int x1, int y0, int y1) {
  const LinearLight& light = Light();
  const int w = x1 - x0, h = y1 - y0;
  std::vector<Footprint> columns, rows;
  for (int d = x0; d < x1; ++d) columns.push_back(FootprintOf(d, sourcePerDevice));
  for (int d = y0; d < y1; ++d) rows.push_back(FootprintOf(d, sourcePerDevice));

  // Source rows filtered across, made as the device rows reach them and dropped once passed.
  std::deque<std::vector<float>> across;
  int acrossFirst = rows.empty() ? 0 : rows.front().first;
  auto acrossRow = [&](int sy) -> const std::vector<float>& {
    while (!across.empty() && acrossFirst < sy - 8) across.pop_front(), ++acrossFirst;
    if (across.empty()) acrossFirst = sy;
    while (acrossFirst + static_cast<int>(across.size()) <= sy) {
      const int y = acrossFirst + static_cast<int>(across.size());
      std::vector<float> row(static_cast<std::size_t>(w) * 3);
      for (int i = 0; i < w; ++i) {
        const Footprint& f = columns[static_cast<std::size_t>(i)];
        float r = 0, g = 0, b = 0;
        for (std::size_t k = 0; k < f.weights.size(); ++k) {
          const std::uint32_t p = source.At(f.first + static_cast<int>(k), y);
          r += f.weights[k] * light.toLinear[(p >> 16) & 255];
          g += f.weights[k] * light.toLinear[(p >> 8) & 255];
          b += f.weights[k] * light.toLinear[p & 255];
        }
        row[3 * static_cast<std::size_t>(i)] = r;
        row[3 * static_cast<std::size_t>(i) + 1] = g;
        row[3 * static_cast<std::size_t>(i) + 2] = b;
      }
      across.push_back(std::move(row));
    }
    return across[static_cast<std::size_t>(sy - acrossFirst)];
  };

  Picture out;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::vector<float> sum(static_cast<std::size_t>(w) * 3);
  for (int j = 0; j < h; ++j) {
    const Footprint& f = rows[static_cast<std::size_t>(j)];
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (std::size_t k = 0; k < f.weights.size(); ++k) {
      const std::vector<float>& row = acrossRow(f.first + static_cast<int>(k));
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += f.weights[k] * row[i];
    }
    std::uint32_t* line = &out.pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(w)];
    for (int i = 0; i < w; ++i) {
      const auto at = 3 * static_cast<std::size_t>(i);
      line[i] =
          0xFF000000u | light.ToLevel(sum[at]) << 16 | light.ToLevel(sum[at + 1]) << 8 | light.ToLevel(sum[at + 2]);
    }
  }
  return out;
}

}  // namespace

const Picture& Rendition(const Picture& picture, double scale, int x, int y) {
  if (scale == 1.0 || picture.IsNull()) {
    if (!picture.undecoded.empty()) picture.DecodePending();
    return picture;
  }
  const std::optional<std::size_t> finer = FinerFor(picture, scale);
  const Picture* fine = finer ? Fine(picture, *finer) : nullptr;
  const int k = fine ? kFinerBitmapKinds[*finer].scale : 1;
  if (fine && scale == k) return *fine;
  PictureRenditions& r = RenditionsOf(picture);
  for (const PictureRenditions::Made& m : r.made) {
    if (m.scale == scale && m.x == x && m.y == y) return m.picture;
  }
  // The backdrop's drawing of the same resolution fills whatever the filter reaches beyond the
  // overlay.
  Source source{fine ? fine : &picture, x * k, y * k};
  if (picture.backdrop) {
    const Picture* backdropFine = fine ? Fine(*picture.backdrop, *finer) : picture.backdrop;
    if (backdropFine) {
      source.backdrop = backdropFine;
      source.backdropLeft = (x - picture.backdropAt.x) * k;
      source.backdropTop = (y - picture.backdropAt.y) * k;
    }
  }
  Picture made = Resample(source, k / scale, DeviceEdge(x, scale), DeviceEdge(x + picture.width, scale),
                          DeviceEdge(y, scale), DeviceEdge(y + picture.height, scale));
  r.made.push_back({scale, x, y, std::move(made)});
  return r.made.back().picture;
}

std::size_t DecodedBytes(const Picture& picture) {
  auto bytes = [](const Picture& p) { return p.pixels.size() * sizeof(std::uint32_t); };
  std::size_t total = bytes(picture);
  if (picture.renditions) {
    for (const std::optional<Picture>& fine : picture.renditions->fine) total += fine ? bytes(*fine) : 0;
    for (const PictureRenditions::Made& m : picture.renditions->made) total += bytes(m.picture);
  }
  return total;
}

bool DrawInBands(const Picture& picture, double scale, const Rect& part,
                 const std::function<void(const Picture&, Point)>& draw) {
  if (!picture.drawnInBands || picture.IsNull()) return false;
  for (std::size_t i = 0; i < kFinerBitmapKinds.size(); ++i) {
    const int k = kFinerBitmapKinds[i].scale;
    if (scale != k) continue;
    const std::span<const std::uint8_t> bytes = picture.finerBitmaps[i];
    if (bytes.empty() || (picture.renditions && picture.renditions->fine[i])) return false;
    const std::optional<BmpLayout> layout = ReadLayout(bytes);
    if (!layout || layout->width != k * picture.width || layout->height != k * picture.height) return false;
    const int x0 = std::max(part.left, 0), x1 = std::min(part.right, layout->width);
    const int y0 = std::max(part.top, 0), y1 = std::min(part.bottom, layout->height);
    if (x0 >= x1 || y0 >= y1) return true;
    Picture band;
    band.width = x1 - x0;
    for (int top = y0; top < y1; top += kRowsPerRelease) {
      band.height = std::min(kRowsPerRelease, y1 - top);
      band.pixels.resize(static_cast<std::size_t>(band.width) * static_cast<std::size_t>(band.height));
      DecodeRows(bytes, *layout, top, top + band.height, x0, x1, band.pixels.data(), false);
      ReleaseResourcePages(layout->RowBytes(bytes, top, top + band.height));
      draw(band, {x0, top});
    }
    ReleaseResourcePages(bytes);
    return true;
  }
  return false;
}

}  // namespace platform
