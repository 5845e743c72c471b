// Palettes, dithering and file writers (see raster.h).
#include "raster.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <stdexcept>

namespace art {
namespace {

// ---------------------------------------------------------------- palette choice

struct Bin {
  // Running total of clamped samples times their weights; mean stays unset until ChoosePalette
  // divides this by weight after the last sample.
  Rgb sum;
  double weight = 0;
  Rgb mean;
};

double Channel(const Rgb& c, int ch) { return ch == 0 ? c.r : (ch == 1 ? c.g : c.b); }

// Channel weights for splitting boxes, matching the distance's emphasis on green.
constexpr double kChannelWeight[3] = {2.5, 4.0, 2.5};

// A set of indexes into the bin list. Both error and axis come from Measure, so they are stale
// after bins changes until Measure runs again.
struct Box {
  std::vector<int> bins;
  double error = 0;  // weighted squared spread, the priority for splitting
  int axis = 0;
};

// Works out the weighted mean of the box, then the weighted squared spread of each channel about
// it. Two bins of weight 1 with red 100 and 110 have mean 105 and a red spread of 2 * 25 * 2.5 =
// 125.
void Measure(Box& box, const std::vector<Bin>& bins) {
  double w = 0;
  Rgb s;
  for (int i : box.bins) {
    w += bins[i].weight;
    s = s + bins[i].mean * bins[i].weight;
  }
  const Rgb mean = w > 0 ? s * (1.0 / w) : Rgb{};
  double var[3] = {0, 0, 0};
  for (int i : box.bins) {
    for (int ch = 0; ch < 3; ++ch) {
      const double d = Channel(bins[i].mean, ch) - Channel(mean, ch);
      var[ch] += bins[i].weight * d * d * kChannelWeight[ch];
    }
  }
  box.axis = 0;
  for (int ch = 1; ch < 3; ++ch)
    if (var[ch] > var[box.axis]) box.axis = ch;
  // A box of one bin cannot be cut, and -1 keeps it out of the error > 0 test that picks the next
  // box.
  box.error = box.bins.size() > 1 ? var[0] + var[1] + var[2] : -1.0;
}

}  // namespace

// Returns the fixed colours first, in their given order, then up to count - fixed.size() chosen
// ones. The result is shorter than count when the samples have too few distinct bins, and holds
// just the fixed colours when there are no samples. Needs a weight for each sample.
std::vector<Rgb8> ChoosePalette(const std::vector<Rgb>& samples, const std::vector<double>& weights, int count,
                                const std::vector<Rgb8>& fixed, int iterations) {
  // Gather the samples into bins of 2 levels per channel (exact enough, and fast to refine).
  std::map<std::uint32_t, int> index;
  std::vector<Bin> bins;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Rgb8 c = ToRgb8(samples[i]);
    // Seven bits per channel, red on top. (200, 100, 51) and (201, 101, 50) both give 100, 50, 25
    // and so share a bin.
    const std::uint32_t key =
        (std::uint32_t{c.r} >> 1) << 14 | (std::uint32_t{c.g} >> 1) << 7 | (std::uint32_t{c.b} >> 1);
    auto [it, added] = index.emplace(key, static_cast<int>(bins.size()));
    if (added) bins.push_back({});
    Bin& b = bins[it->second];
    // Adds the unrounded colour, so the bin's mean is finer than the 2-level step of the key.
    b.sum = b.sum + ClampRgb(samples[i]) * weights[i];
    b.weight += weights[i];
  }
  std::vector<int> order;  // bins in key order, independent of the order of the samples
  for (auto& [key, at] : index) order.push_back(at);
  std::vector<Bin> sorted;
  for (int at : order) {
    Bin b = bins[at];
    b.mean = b.weight > 0 ? b.sum * (1.0 / b.weight) : Rgb{};
    sorted.push_back(b);
  }
  bins.swap(sorted);

  std::vector<Rgb> centres;
  for (const Rgb8& f : fixed) centres.push_back(ToRgb(f));
  const int free = count - static_cast<int>(fixed.size());
  if (free > 0 && !bins.empty()) {
    // Median cut.
    std::vector<Box> boxes(1);
    for (int i = 0; i < static_cast<int>(bins.size()); ++i) boxes[0].bins.push_back(i);
    Measure(boxes[0], bins);
    // Ends early when no box has spread left, which is how fewer than free colours can come out.
    while (static_cast<int>(boxes.size()) < free) {
      int pick = -1;
      for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        if (boxes[i].error > 0 && (pick < 0 || boxes[i].error > boxes[pick].error)) pick = i;
      if (pick < 0) break;
      Box& box = boxes[pick];
      const int axis = box.axis;
      // Equal values fall back to the bin index, because std::sort promises no order for ties and
      // the palette should not depend on it.
      std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) {
        const double va = Channel(bins[a].mean, axis), vb = Channel(bins[b].mean, axis);
        return va != vb ? va < vb : a < b;
      });
      double total = 0;
      for (int i : box.bins) total += bins[i].weight;
      double run = 0;
      std::size_t cut = 1;
      // Cuts where half the weight is reached. Stopping one short of the last bin leaves both
      // halves non-empty: weights 1, 1, 6 never reach 4 inside the loop, so the cut is 2 and the
      // heavy bin stands alone.
      for (std::size_t k = 0; k + 1 < box.bins.size(); ++k) {
        run += bins[box.bins[k]].weight;
        cut = k + 1;
        if (run >= total * 0.5) break;
      }
      Box other;
      other.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(cut), box.bins.end());
      box.bins.resize(cut);
      Measure(box, bins);
      Measure(other, bins);
      // This may move the boxes in memory, so the reference box must not be used after it.
      boxes.push_back(std::move(other));
    }
    for (const Box& box : boxes) {
      double w = 0;
      Rgb s;
      for (int i : box.bins) {
        w += bins[i].weight;
        s = s + bins[i].mean * bins[i].weight;
      }
      centres.push_back(w > 0 ? s * (1.0 / w) : Rgb{});
    }
    // k-means refinement; the fixed entries attract samples but do not move.
    std::vector<int> assign(bins.size());
    // Each round assigns bins to their nearest centre and then moves the centres. On equal
    // distance the lower index wins, so a fixed colour beats a chosen one.
    for (int it = 0; it < iterations; ++it) {
      for (std::size_t i = 0; i < bins.size(); ++i) {
        int best = 0;
        double bestD = 1e300;
        for (int c = 0; c < static_cast<int>(centres.size()); ++c) {
          const double d = ColourDistance(bins[i].mean, centres[c]);
          if (d < bestD) {
            bestD = d;
            best = c;
          }
        }
        assign[i] = best;
      }
      std::vector<Rgb> sum(centres.size());
      std::vector<double> wsum(centres.size(), 0.0);
      for (std::size_t i = 0; i < bins.size(); ++i) {
        sum[assign[i]] = sum[assign[i]] + bins[i].mean * bins[i].weight;
        wsum[assign[i]] += bins[i].weight;
      }
      // Starts past the fixed entries so that they keep their exact values. A centre that
      // attracted no weight stays where it was, which also avoids a division by zero.
      for (std::size_t c = fixed.size(); c < centres.size(); ++c)
        if (wsum[c] > 0) centres[c] = sum[c] * (1.0 / wsum[c]);
    }
  }
  std::vector<Rgb8> out;
  for (const Rgb& c : centres) out.push_back(ToRgb8(c));
  // Takes effect when there are more fixed colours than count; otherwise the number of boxes
  // already respects the limit.
  if (static_cast<int>(out.size()) > count) out.resize(count);
  return out;
}

// Maps pixels to the nearest palette colour and spreads the rounding error to neighbours not yet
// visited (Floyd-Steinberg). Where keep holds an index of 0 or more, that index is stored as it
// is, and the pixel neither takes nor passes on error. A strength of 0 gives plain nearest
// colours. The palette must not be empty, and its indexes must fit in a byte.
Indexed Quantise(const Image& img, const std::vector<Rgb8>& palette, const std::vector<int>* keep, double strength) {
  Indexed out(img.w, img.h);
  out.palette = palette;
  std::vector<Rgb> pal;
  for (const Rgb8& c : palette) pal.push_back(ToRgb(c));
  const int w = img.w;
  // Error for column x sits at x + 1, leaving a spare slot at either end of the row.
  std::vector<Rgb> errCur(w + 2), errNext(w + 2);
  auto kept = [&](int x, int y) { return keep && (*keep)[static_cast<std::size_t>(y) * w + x] >= 0; };
  for (int y = 0; y < img.h; ++y) {
    // Rows alternate in direction, which stops the error from drifting to one side and showing as
    // slanted streaks.
    const bool ltr = (y % 2) == 0;
    // After the swap this buffer still holds the errors of the row before, so it has to be cleared
    // before new shares are added.
    std::fill(errNext.begin(), errNext.end(), Rgb{});
    for (int k = 0; k < w; ++k) {
      const int x = ltr ? k : w - 1 - k;
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (kept(x, y)) {
        out.px[i] = static_cast<std::uint8_t>((*keep)[i]);
        continue;
      }
      // Clamping keeps piled-up error from asking for a colour outside the valid range.
      const Rgb want = ClampRgb(img.px[i] + errCur[x + 1]);
      int best = 0;
      double bestD = 1e300;
      for (int c = 0; c < static_cast<int>(pal.size()); ++c) {
        const double d = ColourDistance(want, pal[c]);
        if (d < bestD) {
          bestD = d;
          best = c;
        }
      }
      out.px[i] = static_cast<std::uint8_t>(best);
      // With strength 1, wanting 100 and getting 84 leaves 16: 7 goes to the next pixel, 3 to the
      // one below and behind, 5 straight below and 1 below and ahead.
      const Rgb e = (want - pal[best]) * strength;
      const int dir = ltr ? 1 : -1;
      const int xn = x + dir, xp = x - dir;
      // A share aimed outside the picture or at a kept pixel is dropped, not handed to the other
      // neighbours.
      if (xn >= 0 && xn < w && !kept(xn, y)) errCur[xn + 1] = errCur[xn + 1] + e * (7.0 / 16.0);
      if (y + 1 < img.h) {
        if (xp >= 0 && xp < w && !kept(xp, y + 1)) errNext[xp + 1] = errNext[xp + 1] + e * (3.0 / 16.0);
        if (!kept(x, y + 1)) errNext[x + 1] = errNext[x + 1] + e * (5.0 / 16.0);
        if (xn >= 0 && xn < w && !kept(xn, y + 1)) errNext[xn + 1] = errNext[xn + 1] + e * (1.0 / 16.0);
      }
    }
    errCur.swap(errNext);
  }
  return out;
}

// ---------------------------------------------------------------- files

namespace {

// Low byte first, as BMP wants; bits above the lowest 16 are ignored. Put32 builds on this, so
// 0x12345678 becomes 78 56 34 12.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 255));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 255));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
// High byte first, the order PNG chunks and the zlib checksum use.
void PutBe32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>((v >> s) & 255));
}

void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so this test reports that as well as a
  // failed write.
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace

Truecolour ToTruecolour(const Image& img) {
  Truecolour out(img.w, img.h);
  for (std::size_t i = 0; i < img.px.size(); ++i) out.px[i] = ToRgb8(img.px[i]);
  return out;
}

// Needs each pixel's index to be below the palette size.
Truecolour ToTruecolour(const Indexed& img) {
  Truecolour out(img.w, img.h);
  for (std::size_t i = 0; i < img.px.size(); ++i) out.px[i] = img.palette[img.px[i]];
  return out;
}

namespace {

// The file and info headers of a bitmap of `bits` per pixel whose rows take `stride` bytes.
std::vector<std::uint8_t> BmpHeaders(int w, int h, int bits, std::uint32_t stride, std::uint32_t paletteEntries) {
  // Pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per palette
  // entry: 1078 for 256 entries, 54 for none.
  const std::uint32_t offset = 14 + 40 + paletteEntries * 4;
  const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
  std::vector<std::uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + dataSize);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(w));
  Put32(b, static_cast<std::uint32_t>(h));  // positive: bottom-up rows
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(bits));
  Put32(b, 0);  // BI_RGB, uncompressed
  Put32(b, dataSize);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, paletteEntries);
  Put32(b, 0);
  return b;
}

}  // namespace

void WriteBmp(const std::string& path, const Indexed& img) {
  if (img.palette.size() > 256) throw std::runtime_error("palette too large for " + path);
  // BMP rows are padded to a multiple of four bytes: a width of 5 gives (5 + 3) & ~3 = 8.
  const std::uint32_t stride = (static_cast<std::uint32_t>(img.w) + 3u) & ~3u;
  std::vector<std::uint8_t> b = BmpHeaders(img.w, img.h, 8, stride, 256);
  // The table is filled up to 256 entries to match the count given to BmpHeaders; a shorter one
  // would put the pixels before the stated offset.
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgb8 c = i < img.palette.size() ? img.palette[i] : Rgb8{};
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
  for (int y = img.h - 1; y >= 0; --y)
    for (std::uint32_t x = 0; x < stride; ++x)
      b.push_back(x < static_cast<std::uint32_t>(img.w) ? img.px[static_cast<std::size_t>(y) * img.w + x] : 0);
  Save(path, b);
}

void WriteBmp(const std::string& path, const Truecolour& img) {
  // A width of 5 needs 15 bytes, rounded up to 16, so one padding byte follows each row.
  const std::uint32_t rowBytes = 3u * static_cast<std::uint32_t>(img.w), stride = (rowBytes + 3u) & ~3u;
  std::vector<std::uint8_t> b = BmpHeaders(img.w, img.h, 24, stride, 0);
  b.reserve(b.size() + static_cast<std::size_t>(stride) * img.h);
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      const Rgb8 c = img.ColourAt(x, y);
      b.push_back(c.b);
      b.push_back(c.g);
      b.push_back(c.r);
    }
    for (std::uint32_t pad = rowBytes; pad < stride; ++pad) b.push_back(0);
  }
  Save(path, b);
}

void WriteBmp(const std::string& path, const Stored& img) {
  // The generic lambda lets overload resolution pick the writer for whichever type the variant
  // holds.
  std::visit([&](const auto& picture) { WriteBmp(path, picture); }, img);
}

namespace {

// ---------------------------------------------------------------- deflate (LZ77 + fixed Huffman codes)

class BitWriter {
 public:
  // Fills the current byte from bit 0 upwards. The block header calls Bits(1, 1) and Bits(1, 2)
  // put 1, 1, 0 there, leaving 3 in acc_.
  void Bits(std::uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      acc_ |= ((value >> i) & 1u) << fill_;
      if (++fill_ == 8) Flush();
    }
  }
  void Code(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
  }
  // Pads the last byte with zero bits and moves the buffer out, so call it once, after the last
  // code.
  std::vector<std::uint8_t> Finish() {
    if (fill_ > 0) Flush();
    return std::move(out_);
  }

 private:
  void Flush() {
    out_.push_back(static_cast<std::uint8_t>(acc_));
    acc_ = 0;
    fill_ = 0;
  }
  std::vector<std::uint8_t> out_;
  std::uint32_t acc_ = 0;
  int fill_ = 0;
};

// Match scans this from the end for the first base not above the length, so the order must stay
// ascending and kLenExtra must stay in step. Length 258 has an entry of its own and needs no extra
// bits.
constexpr int kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Writes a symbol in deflate's fixed code: 0 to 255 are bytes, 256 ends the block and higher ones
// are match lengths. Byte 65 becomes 0x30 + 65 = 0x71 in 8 bits, while byte 144 becomes 0x190 in
// 9.
void Literal(BitWriter& bw, int sym) {
  if (sym < 144)
    bw.Code(static_cast<std::uint32_t>(0x30 + sym), 8);
  else if (sym < 256)
    bw.Code(static_cast<std::uint32_t>(0x190 + sym - 144), 9);
  else if (sym < 280)
    bw.Code(static_cast<std::uint32_t>(sym - 256), 7);
  else
    bw.Code(static_cast<std::uint32_t>(0xC0 + sym - 280), 8);
}

// Needs a length of 3 to 258 and a distance of 1 to 32768; below that the scans would run off the
// front of the tables. Length 20 uses base 19 at index 12, so symbol 269 with 1 in two extra bits;
// distance 10 uses base 9 at index 6, again with 1 in two extra bits.
void Match(BitWriter& bw, int length, int distance) {
  int l = 28;
  while (kLenBase[l] > length) --l;
  Literal(bw, 257 + l);
  bw.Bits(static_cast<std::uint32_t>(length - kLenBase[l]), kLenExtra[l]);
  int d = 29;
  while (kDistBase[d] > distance) --d;
  // Distance codes are plain 5-bit numbers in the fixed scheme, but still go out high bit first,
  // unlike the extra bits after them.
  bw.Code(static_cast<std::uint32_t>(d), 5);
  bw.Bits(static_cast<std::uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

// Writes one final block, taking the longest match found at each position or else a literal. Empty
// input yields just the block header and the end symbol.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& in) {
  BitWriter bw;
  bw.Bits(1, 1);  // final block
  bw.Bits(1, 2);  // fixed Huffman codes
  constexpr int kWindow = 32768, kHashSize = 1 << 15, kChain = 96;
  // head holds the latest position for a hash, and prev links a position to the one before it with
  // the same hash; -1 ends the chain.
  std::vector<int> head(kHashSize, -1), prev(in.size(), -1);
  auto hashAt = [&](std::size_t i) {
    return static_cast<int>(((std::uint32_t{in[i]} << 10) ^ (std::uint32_t{in[i + 1]} << 5) ^ in[i + 2]) &
                            (kHashSize - 1));
  };
  auto insert = [&](std::size_t i) {
    // The hash reads three bytes, so the last two positions are left out of the chains.
    if (i + 2 >= in.size()) return;
    const int h = hashAt(i);
    prev[i] = head[h];
    head[h] = static_cast<int>(i);
  };
  std::size_t i = 0;
  while (i < in.size()) {
    int bestLen = 0, bestDist = 0;
    if (i + 2 < in.size()) {
      int cand = head[hashAt(i)];
      // Candidates run from nearest to farthest, so the first one outside the window ends the
      // search. The kChain limit bounds the time spent on repetitive data, at the cost of perhaps
      // missing a longer match.
      for (int n = 0; n < kChain && cand >= 0 && static_cast<int>(i) - cand <= kWindow; ++n) {
        // The match may run past i into the bytes it is copying. Six equal bytes become one
        // literal and a match of length 5 at distance 1.
        int len = 0;
        while (len < 258 && i + len < in.size() && in[cand + len] == in[i + len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestDist = static_cast<int>(i) - cand;
          if (len == 258) break;
        }
        cand = prev[cand];
      }
    }
    // Deflate has no code for lengths below 3; such short results come from hash collisions.
    if (bestLen >= 3) {
      Match(bw, bestLen, bestDist);
      // Positions inside the match are added too, so later data can refer to them. This happens
      // after the search, or position i would find itself.
      for (int k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      Literal(bw, in[i]);
      insert(i);
      ++i;
    }
  }
  Literal(bw, 256);
  return bw.Finish();
}

// Inverting on entry and on exit means an earlier result can be passed as crc to carry on over
// further data. The table is built on the first call.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 255] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    // Reducing at each byte keeps both sums small. Bytes 1, 2 take a through 2 and 4 and b through
    // 2 and 6, giving 0x00060004.
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// The length counts the data alone, while the checksum covers the type and the data, hence start
// is taken after the length is written.
void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  PutBe32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  for (int i = 0; i < 4; ++i) png.push_back(static_cast<std::uint8_t>(type[i]));
  png.insert(png.end(), data.begin(), data.end());
  PutBe32(png, Crc32(png.data() + start, png.size() - start));
}

std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
  // The zlib header: read as one big-endian number, the pair must be a multiple of 31. The
  // checksum at the end is taken over the uncompressed bytes.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  const std::vector<std::uint8_t> body = Deflate(raw);
  z.insert(z.end(), body.begin(), body.end());
  PutBe32(z, Adler32(raw));
  return z;
}

std::vector<std::uint8_t> Header(int w, int h, int depth, int colourType) {
  std::vector<std::uint8_t> ihdr;
  PutBe32(ihdr, static_cast<std::uint32_t>(w));
  PutBe32(ihdr, static_cast<std::uint32_t>(h));
  ihdr.push_back(static_cast<std::uint8_t>(depth));
  ihdr.push_back(static_cast<std::uint8_t>(colourType));
  ihdr.push_back(0);  // deflate
  ihdr.push_back(0);  // adaptive filtering
  ihdr.push_back(0);  // not interlaced
  return ihdr;
}

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Picks whichever of left, up and upper left is nearest to a + b - c. For 10, 20, 12 that is 18,
// so 20 wins. Ties must go to a, then b, then c, as a PNG reader repeats the same choice.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Filters rows of `bpp`-byte pixels, choosing per row the filter with the smallest sum of magnitudes.
std::vector<std::uint8_t> FilterRows(const std::vector<std::uint8_t>& rows, int rowBytes, int height, int bpp) {
  // Grows by rowBytes + 1 per row, as a filter number goes before the data.
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> zero(rowBytes, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* cur = &rows[static_cast<std::size_t>(y) * rowBytes];
    const std::uint8_t* up = y > 0 ? &rows[static_cast<std::size_t>(y - 1) * rowBytes] : zero.data();
    std::vector<std::uint8_t> best;
    long bestScore = -1;
    for (int f = 0; f < 5; ++f) {
      std::vector<std::uint8_t> line(rowBytes + 1);
      line[0] = static_cast<std::uint8_t>(f);
      long score = 0;
      for (int x = 0; x < rowBytes; ++x) {
        // Predictions use the unfiltered bytes of both rows, with zeros left of the first pixel
        // and above the first row.
        const int a = x >= bpp ? cur[x - bpp] : 0, b = up[x], c = x >= bpp ? up[x - bpp] : 0;
        int pred = 0;
        switch (f) {
          case 1: pred = a; break;
          case 2: pred = b; break;
          case 3: pred = (a + b) / 2; break;
          case 4: pred = Paeth(a, b, c); break;
          default: break;
        }
        const auto v = static_cast<std::uint8_t>((cur[x] - pred) & 255);
        line[x + 1] = v;
        // Reads the byte as a signed difference, so 250 counts as 6. Small sums tend to compress
        // better.
        score += v < 128 ? v : 256 - v;
      }
      // The strict comparison keeps the lower filter number on a tie; -1 means no filter has been
      // scored yet.
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        best.swap(line);
      }
    }
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

}  // namespace

// Expects w * h pixels, row by row from the top, since the rows are cut from one continuous byte
// list.
void WritePngRgba(const std::string& path, int w, int h, const std::vector<Rgba8>& px) {
  std::vector<std::uint8_t> rows;
  for (const Rgba8& p : px) {
    rows.push_back(p.r);
    rows.push_back(p.g);
    rows.push_back(p.b);
    rows.push_back(p.a);
  }
  std::vector<std::uint8_t> png(kSignature, kSignature + 8);
  Chunk(png, "IHDR", Header(w, h, 8, 6));
  Chunk(png, "IDAT", Zlib(FilterRows(rows, w * 4, h, 4)));
  Chunk(png, "IEND", {});
  Save(path, png);
}

// Up to 16 colours are packed two pixels to a byte. The alpha list runs parallel to the palette
// and may be shorter; entries beyond its end are opaque.
void WritePngIndexed(const std::string& path, const Indexed& img, const std::vector<std::uint8_t>& alpha) {
  const int depth = img.palette.size() <= 16 ? 4 : 8;
  // Rounds up for odd widths: 5 pixels take 3 bytes, and the low half of the last one is zero.
  const int rowBytes = depth == 4 ? (img.w + 1) / 2 : img.w;
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < img.h; ++y) {
    raw.push_back(0);  // filter: none, the usual choice for palette pictures
    for (int x = 0; x < rowBytes; ++x) {
      if (depth == 8) {
        raw.push_back(img.px[static_cast<std::size_t>(y) * img.w + x]);
      } else {
        const int x0 = 2 * x, x1 = 2 * x + 1;
        const int hi = img.px[static_cast<std::size_t>(y) * img.w + x0];
        const int lo = x1 < img.w ? img.px[static_cast<std::size_t>(y) * img.w + x1] : 0;
        raw.push_back(static_cast<std::uint8_t>((hi << 4) | lo));
      }
    }
  }
  std::vector<std::uint8_t> plte, trns;
  for (const Rgb8& c : img.palette) {
    plte.push_back(c.r);
    plte.push_back(c.g);
    plte.push_back(c.b);
  }
  // PNG treats missing entries as opaque, so the loop below trims trailing 255s: 0, 255, 128, 255
  // shrinks to three bytes. A fully opaque palette gets no tRNS chunk.
  for (std::size_t i = 0; i < img.palette.size(); ++i) trns.push_back(i < alpha.size() ? alpha[i] : 255);
  while (!trns.empty() && trns.back() == 255) trns.pop_back();
  std::vector<std::uint8_t> png(kSignature, kSignature + 8);
  Chunk(png, "IHDR", Header(img.w, img.h, depth, 3));
  // PNG requires PLTE before tRNS, and both before IDAT.
  Chunk(png, "PLTE", plte);
  if (!trns.empty()) Chunk(png, "tRNS", trns);
  Chunk(png, "IDAT", Zlib(raw));
  Chunk(png, "IEND", {});
  Save(path, png);
}

// Expands either kind of picture to opaque RGBA, so the copy shows the final colours after any
// palette reduction.
void WritePngReview(const std::string& path, const Stored& img) {
  std::visit(
      [&](const auto& picture) {
        std::vector<Rgba8> px;
        for (int y = 0; y < picture.h; ++y)
          for (int x = 0; x < picture.w; ++x) {
            const Rgb8 c = picture.ColourAt(x, y);
            px.push_back({c.r, c.g, c.b, 255});
          }
        WritePngRgba(path, picture.w, picture.h, px);
      },
      img);
}

}  // namespace art
