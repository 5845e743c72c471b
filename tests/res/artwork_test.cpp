// The built-in pictures as the program embeds them: sizes and stored format, the lit overlays
// against the board, the gems' colours and places, the button face, the logo's margin, the About
// picture, the icons, and the generator's determinism.
#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/generator_runs.h"

#include <map>

#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/resources.h"
#include "res/resource_ids.h"

namespace {

using platform::Picture;

struct Rgb {
  int r, g, b;
};

// The lamp table: overlay id, origin, size, gem centre, unlit and lit gem centre colours.
struct Lamp {
  int id;
  int x, y, w, h;
  int gemX, gemY;
  Rgb unlit, lit;
};

constexpr std::array<Lamp, 8> kLamps = {{
    {138, 246, 60, 125, 103, 308, 106, {179, 75, 75}, {252, 154, 154}},
    {141, 366, 126, 128, 109, 442, 167, {85, 85, 6}, {243, 244, 14}},
    {135, 426, 227, 123, 138, 494, 299, {11, 103, 11}, {23, 254, 23}},
    {132, 374, 366, 103, 104, 439, 435, {75, 75, 73}, {235, 236, 235}},
    {133, 245, 439, 129, 100, 308, 488, {73, 74, 180}, {165, 166, 252}},
    {137, 138, 366, 104, 105, 174, 433, {181, 82, 3}, {252, 210, 6}},
    {136, 65, 233, 106, 130, 116, 298, {135, 33, 135}, {252, 66, 252}},
    {134, 125, 128, 116, 105, 174, 165, {7, 96, 96}, {13, 253, 251}},
}};

constexpr int kBoard = 139, kButton = 153, kLogo = 202, kAbout = 151;

// Gem centre colours may differ from the table by this much in each channel.
constexpr int kGemTolerance = 40;

// The star's centre, in continuous board coordinates (pixel (x, y) has its centre at x + 0.5).
constexpr double kCentreX = 306.5, kCentreY = 298.5;

Rgb ColourOf(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255), static_cast<int>(argb & 255)};
}

bool IsBlack(std::uint32_t argb) { return (argb & 0xFFFFFFu) == 0; }

testing::AssertionResult Near(Rgb got, Rgb want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") is not within "
                                     << tolerance << " of (" << want.r << ", " << want.g << ", " << want.b << ")";
}

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Decoded once per test run; a map keeps earlier references valid as it grows.
const Picture& Loaded(int id) {
  static std::map<int, Picture> cache;
  auto it = cache.find(id);
  if (it == cache.end()) it = cache.emplace(id, platform::LoadBitmapResource(id)).first;
  return it->second;
}

// The picture drawn at a finer scale, decoded once per test run.
const Picture& LoadedFiner(int id, const platform::FinerBitmapKind& finer) {
  static std::map<std::pair<int, int>, Picture> cache;
  const std::pair key{id, finer.scale};
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto decoded = platform::DecodeBmp(platform::FindResource(finer.kind, id));
    it = cache.emplace(key, decoded ? std::move(*decoded) : Picture{}).first;
  }
  return it->second;
}

std::string AtScale(int id, int scale) {
  return "picture " + std::to_string(id) + " at " + std::to_string(scale) + "x";
}

// Angle in degrees between board pixel (x, y), seen from the star's centre, and lamp n's point.
double AngleFromPoint(int lamp, int x, int y) {
  const double a = (lamp - 1) * 3.14159265358979323846 / 4;
  const double dx = x + 0.5 - kCentreX, dy = y + 0.5 - kCentreY;
  const double along = dx * std::sin(a) - dy * std::cos(a), across = dx * std::cos(a) + dy * std::sin(a);
  return std::abs(std::atan2(across, along)) * 180.0 / 3.14159265358979323846;
}

double RadiusOf(int x, int y) { return std::hypot(x + 0.5 - kCentreX, y + 0.5 - kCentreY); }

// Where lamp n's light may fall: its star point and the frame in front of it, i.e. within 24
// degrees of the point's axis and outside the parchment disc (radius 140).
bool InLitRegion(int lamp, int x, int y) { return AngleFromPoint(lamp, x, y) <= 24.0 && RadiusOf(x, y) >= 141.0; }

// How far the centre of board pixel (x, y) lies outside the star (two squares of half side 167),
// 0 inside; x and y may be fractions of a board pixel.
double OutsideStarAt(double x, double y) {
  const double rx = x + 0.5 - kCentreX, ry = y + 0.5 - kCentreY;
  auto square = [](double a, double b) {
    return std::hypot(std::max(std::abs(a) - 167, 0.0), std::max(std::abs(b) - 167, 0.0));
  };
  return std::min(square(rx, ry), square((rx + ry) / std::sqrt(2.0), (ry - rx) / std::sqrt(2.0)));
}
double OutsideStar(int x, int y) { return OutsideStarAt(x, y); }

// ---------------------------------------------------------------- stored format

struct Expected {
  int id, w, h;
};

std::vector<Expected> AllPictures() {
  std::vector<Expected> all = {{kBoard, 611, 600}, {kButton, 150, 30}, {kLogo, 183, 125}, {kAbout, 146, 144}};
  for (const Lamp& l : kLamps) all.push_back({l.id, l.w, l.h});
  return all;
}

// The fields of an uncompressed bottom-up bitmap of `bits` per pixel whose pixels follow
// `palette` entries.
void ExpectBitmapHeader(std::span<const std::uint8_t> b, int w, int h, std::uint32_t bits, std::uint32_t palette) {
  ASSERT_GE(b.size(), 54u + 4u * palette);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Le(b, 2, 4), b.size());
  EXPECT_EQ(Le(b, 14, 4), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(static_cast<std::int32_t>(Le(b, 18, 4)), w);
  EXPECT_EQ(static_cast<std::int32_t>(Le(b, 22, 4)), h) << "positive height: rows stored bottom-up";
  EXPECT_EQ(Le(b, 26, 2), 1u) << "planes";
  EXPECT_EQ(Le(b, 28, 2), bits) << "bits per pixel";
  EXPECT_EQ(Le(b, 30, 4), 0u) << "BI_RGB: uncompressed";
  EXPECT_EQ(Le(b, 10, 4), 14u + 40u + 4u * palette) << "pixels follow the palette";
  const std::uint32_t stride = (static_cast<std::uint32_t>(w) * bits / 8u + 3u) & ~3u;
  EXPECT_EQ(b.size(), Le(b, 10, 4) + stride * static_cast<std::uint32_t>(h));
}

TEST(ArtworkFormat, EachPictureIsAnUncompressed8BitBitmapWithItsOwnPalette) {
  for (const Expected& e : AllPictures()) {
    SCOPED_TRACE(AtScale(e.id, 1));
    const auto b = platform::FindResource(platform::ResourceKind::Bitmap, e.id);
    ASSERT_GE(b.size(), 54u);
    const std::uint32_t colours = Le(b, 46, 4);
    EXPECT_TRUE(colours == 0 || colours <= 256u);
    ExpectBitmapHeader(b, e.w, e.h, 8, colours ? colours : 256u);
    const Picture& p = Loaded(e.id);
    EXPECT_EQ(p.width, e.w);
    EXPECT_EQ(p.height, e.h);
  }
}

// The finer drawings keep every colour of the scene: stored in true colour, with no palette.
TEST(ArtworkFormat, FinerPicturesAreUncompressedTrueColourBitmaps) {
  for (const platform::FinerBitmapKind& finer : platform::kFinerBitmapKinds)
    for (const Expected& e : AllPictures()) {
      SCOPED_TRACE(AtScale(e.id, finer.scale));
      const int w = e.w * finer.scale, h = e.h * finer.scale;
      ExpectBitmapHeader(platform::FindResource(finer.kind, e.id), w, h, 24, 0);
      const Picture& p = LoadedFiner(e.id, finer);
      EXPECT_EQ(p.width, w);
      EXPECT_EQ(p.height, h);
    }
}

// The build draws each picture at every scale it names, and the finer ones are those the program
// looks for.
TEST(ArtworkFormat, FinerScalesAreTheBuildsScales) {
  std::vector<int> finer;
  for (const platform::FinerBitmapKind& f : platform::kFinerBitmapKinds) finer.push_back(f.scale);
  EXPECT_EQ(std::vector<int>(kArtScales.begin() + 1, kArtScales.end()), finer);
  EXPECT_EQ(kArtScales.front(), 1);
}

// The 1x pictures are exactly those the game has always shown: a digest of each file's bytes.
TEST(ArtworkFormat, PicturesAtTheirOwnSizeKeepTheirBytes) {
  auto fnv = [](std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
  };
  const std::map<int, std::uint64_t> digests = {
      {139, 0xbb3a629461673bc2ull}, {138, 0x59a95d8f9f26378aull}, {141, 0xf9b33f8b1ebcb115ull},
      {135, 0x1523d459d6568048ull}, {132, 0x12178a72a618689eull}, {133, 0xe77d283a41b8734cull},
      {137, 0x584fa7ed9a7d365dull}, {136, 0x59d2d3d7bce95711ull}, {134, 0x13f192412b24d340ull},
      {153, 0x944117ac8c2c10bcull}, {202, 0x5c3580db4a318a3dull}, {151, 0x61229d816638ff5eull},
  };
  for (const auto& [id, digest] : digests)
    EXPECT_EQ(fnv(platform::FindResource(platform::ResourceKind::Bitmap, id)), digest) << "picture " << id;
}

TEST(ArtworkFormat, PalettesAreChosenPerPicture) {
  // Each picture has a palette of its own: the board's and an overlay's differ, and the board
  // uses many colours (no banding), the button only its seven greys.
  const auto board = platform::FindResource(platform::ResourceKind::Bitmap, kBoard);
  const auto lamp = platform::FindResource(platform::ResourceKind::Bitmap, kLamps[0].id);
  ASSERT_GE(board.size(), 1078u);
  ASSERT_GE(lamp.size(), 1078u);
  EXPECT_FALSE(std::equal(board.begin() + 54, board.begin() + 1078, lamp.begin() + 54));
  auto distinct = [](const Picture& p) {
    std::vector<std::uint32_t> seen(p.pixels);
    std::sort(seen.begin(), seen.end());
    return std::unique(seen.begin(), seen.end()) - seen.begin();
  };
  EXPECT_GE(distinct(Loaded(kBoard)), 200);
  EXPECT_EQ(distinct(Loaded(kButton)), 7);
}

// ---------------------------------------------------------------- board and overlays

TEST(ArtworkBoard, CornersAndBackgroundAreBlack) {
  const Picture& board = Loaded(kBoard);
  ASSERT_FALSE(board.IsNull());
  for (auto [x, y] : {std::pair{0, 0}, {610, 0}, {0, 599}, {610, 599}, {30, 300}, {580, 300}, {306, 20}, {306, 580}})
    EXPECT_TRUE(IsBlack(board.At(x, y))) << x << ", " << y;
  // Every pixel clearly outside the star is black, every pixel well inside it is not.
  int outside = 0;
  for (int y = 0; y < board.height; ++y)
    for (int x = 0; x < board.width; ++x) {
      const double d = OutsideStar(x, y);
      if (d > 1.5) {
        ++outside;
        ASSERT_TRUE(IsBlack(board.At(x, y))) << x << ", " << y;
      }
    }
  EXPECT_GT(outside, 150000);
  EXPECT_FALSE(IsBlack(board.At(306, 298))) << "the disc";
  EXPECT_FALSE(IsBlack(board.At(306, 70))) << "the top point";
}

TEST(ArtworkBoard, StarDiscAndFrameHaveTheirColours) {
  const Picture& board = Loaded(kBoard);
  ASSERT_FALSE(board.IsNull());
  // Parchment: warm tan, brightest at the top of the disc.
  const Rgb centre = ColourOf(board.At(306, 298)), top = ColourOf(board.At(306, 175)),
            low = ColourOf(board.At(306, 420));
  EXPECT_TRUE(Near(centre, {200, 150, 80}, 45));
  EXPECT_GT(top.r + top.g + top.b, centre.r + centre.g + centre.b);
  EXPECT_GT(centre.r + centre.g + centre.b, low.r + low.g + low.b);
  EXPECT_TRUE(centre.r > centre.g && centre.g > centre.b);
  // Bronze on the points and the frame: warm, within the range the description gives.
  for (auto [x, y] : {std::pair{300, 92}, {322, 100}, {306, 143}, {520, 290}, {160, 190}, {290, 512}}) {
    const Rgb c = ColourOf(board.At(x, y));
    EXPECT_TRUE(c.r > c.g && c.g > c.b) << x << ", " << y;
    EXPECT_GE(c.r, 50) << x << ", " << y;
    EXPECT_LE(c.r, 240) << x << ", " << y;
  }
  // The dark gap between disc and frame, and the dark corners of the octagonal opening.
  for (auto [x, y] : {std::pair{306, 156},
                      {363, 162},
                      {250, 162},
                      {443, 242},
                      {443, 355},
                      {363, 435},
                      {250, 435},
                      {170, 355},
                      {170, 242}}) {
    const Rgb c = ColourOf(board.At(x, y));
    EXPECT_LT(c.r + c.g + c.b, 120) << x << ", " << y;
  }
}

TEST(ArtworkOverlays, EqualTheBoardOutsideTheirLitPoint) {
  const Picture& board = Loaded(kBoard);
  ASSERT_FALSE(board.IsNull());
  for (std::size_t n = 0; n < kLamps.size(); ++n) {
    const Lamp& l = kLamps[n];
    const int lamp = static_cast<int>(n) + 1;
    SCOPED_TRACE("lamp " + std::to_string(lamp));
    const Picture& o = Loaded(l.id);
    ASSERT_EQ(o.width, l.w);
    ASSERT_EQ(o.height, l.h);
    int changed = 0, mismatched = 0;
    for (int y = 0; y < l.h; ++y)
      for (int x = 0; x < l.w; ++x) {
        const bool same = o.At(x, y) == board.At(l.x + x, l.y + y);
        if (InLitRegion(lamp, l.x + x, l.y + y)) {
          changed += same ? 0 : 1;
        } else if (!same) {
          ++mismatched;
          ADD_FAILURE_AT(__FILE__, __LINE__) << "board pixel " << l.x + x << ", " << l.y + y << " differs";
          if (mismatched > 5) return;
        }
      }
    // The lit region really is lit: a good part of it changes, the gem's centre among it.
    EXPECT_GT(changed, 1500);
    EXPECT_NE(o.At(l.gemX - l.x, l.gemY - l.y), board.At(l.gemX, l.gemY));
  }
}

// At every finer scale the overlays keep the same promise, pixel for pixel of the finer board.
TEST(ArtworkOverlays, AtFinerScalesEqualTheFinerBoardOutsideTheirLitPoint) {
  for (const platform::FinerBitmapKind& finer : platform::kFinerBitmapKinds) {
    const int k = finer.scale;
    const Picture& board = LoadedFiner(kBoard, finer);
    ASSERT_EQ(board.width, k * 611);
    for (std::size_t n = 0; n < kLamps.size(); ++n) {
      const Lamp& l = kLamps[n];
      const int lamp = static_cast<int>(n) + 1;
      SCOPED_TRACE("lamp " + std::to_string(lamp) + " at " + std::to_string(k) + "x");
      const Picture& o = LoadedFiner(l.id, finer);
      ASSERT_EQ(o.width, k * l.w);
      ASSERT_EQ(o.height, k * l.h);
      int changed = 0, mismatched = 0;
      for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) {
          const bool same = o.At(x, y) == board.At(k * l.x + x, k * l.y + y);
          if (InLitRegion(lamp, l.x + x / k, l.y + y / k)) {
            changed += same ? 0 : 1;
          } else if (!same && ++mismatched <= 5) {
            ADD_FAILURE() << "finer board pixel " << k * l.x + x << ", " << k * l.y + y << " differs";
          }
        }
      EXPECT_EQ(mismatched, 0);
      EXPECT_GT(changed, k * k * 1500);
    }
  }
}

// The finer pictures show the same scene: averaged over each k x k block they come close to the
// 1x picture, while within the blocks they hold detail of their own.
TEST(ArtworkFormat, FinerPicturesShowTheSameScene) {
  for (const platform::FinerBitmapKind& finer : platform::kFinerBitmapKinds)
    for (const Expected& e : AllPictures()) {
      SCOPED_TRACE(AtScale(e.id, finer.scale));
      const int k = finer.scale;
      const Picture& one = Loaded(e.id);
      const Picture& fine = LoadedFiner(e.id, finer);
      ASSERT_EQ(fine.width, k * one.width);
      double error = 0;
      int detailed = 0, lit = 0;
      for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x) {
          const Rgb a = ColourOf(one.At(x, y));
          Rgb sum{0, 0, 0};
          bool uniform = true;
          for (int j = 0; j < k * k; ++j) {
            const std::uint32_t p = fine.At(k * x + j % k, k * y + j / k);
            const Rgb c = ColourOf(p);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            uniform = uniform && p == fine.At(k * x, k * y);
          }
          const double n = k * k;
          error += std::abs(sum.r / n - a.r) + std::abs(sum.g / n - a.g) + std::abs(sum.b / n - a.b);
          if (!IsBlack(one.At(x, y))) {
            ++lit;
            detailed += uniform ? 0 : 1;
          }
        }
      EXPECT_LT(error / (3.0 * one.width * one.height), 12.0) << "mean difference per channel";
      if (e.id != kButton) {
        EXPECT_GT(detailed, lit / 2) << "blocks with detail of their own";
      }
    }
}

// Pixels that a palette's dithering leaves: one pixel unlike each of its eight neighbours (more
// than `apart` levels in some channel from every one) and outside their range, on no black.
int Specks(const Picture& p, int apart) {
  auto channel = [](std::uint32_t c, int k) { return static_cast<int>((c >> (8 * k)) & 255); };
  int specks = 0;
  for (int y = 1; y + 1 < p.height; ++y)
    for (int x = 1; x + 1 < p.width; ++x) {
      const std::uint32_t c = p.At(x, y);
      if (IsBlack(c)) continue;
      int nearest = 256, outside = 0;
      std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
      bool onBlack = false;
      for (int j = 0; j < 9; ++j) {
        if (j == 4) continue;
        const std::uint32_t n = p.At(x - 1 + j % 3, y - 1 + j / 3);
        onBlack = onBlack || IsBlack(n);
        int d = 0;
        for (int k = 0; k < 3; ++k) {
          d = std::max(d, std::abs(channel(c, k) - channel(n, k)));
          lo[k] = std::min(lo[k], channel(n, k));
          hi[k] = std::max(hi[k], channel(n, k));
        }
        nearest = std::min(nearest, d);
      }
      for (int k = 0; k < 3; ++k) outside = std::max({outside, lo[k] - channel(c, k), channel(c, k) - hi[k]});
      if (!onBlack && nearest > apart && outside > apart / 2) ++specks;
    }
  return specks;
}

// The finer board and overlays in true colour: thousands of colours, and hardly a pixel that
// stands apart from all of its neighbours as a palette's dithering leaves them (the 8-bit 2x board
// had 4.7 in 10,000, its overlays 17 to 60; what is left are glints of the scene itself, under
// 2.5 in 10,000).
TEST(ArtworkFormat, FinerPicturesHaveNoDitherSpecks) {
  for (const platform::FinerBitmapKind& finer : platform::kFinerBitmapKinds) {
    std::vector<int> ids = {kBoard};
    for (const Lamp& l : kLamps) ids.push_back(l.id);
    for (const int id : ids) {
      SCOPED_TRACE(AtScale(id, finer.scale));
      const Picture& p = LoadedFiner(id, finer);
      ASSERT_FALSE(p.IsNull());
      std::vector<std::uint32_t> colours(p.pixels);
      std::sort(colours.begin(), colours.end());
      const auto distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
      EXPECT_GT(distinct, 2000) << "colours";
      EXPECT_LE(Specks(p, 16), 3 * p.width * p.height / 10000) << "specks";
    }
  }
}

// The star's outline lies on whole pixels of every drawing: each pixel that lies wholly outside
// the star is black, so no colour spills outwards as it does from a coarser drawing enlarged.
TEST(ArtworkBoard, NoColourSpillsOutsideTheStarAtAnyScale) {
  std::vector<std::pair<int, const Picture*>> drawings = {{1, &Loaded(kBoard)}};
  for (const platform::FinerBitmapKind& finer : platform::kFinerBitmapKinds)
    drawings.emplace_back(finer.scale, &LoadedFiner(kBoard, finer));
  for (const auto& [k, picture] : drawings) {
    SCOPED_TRACE(std::to_string(k) + "x");
    const double halfDiagonal = std::sqrt(0.5) / k;  // in board pixels
    int outside = 0, spilled = 0;
    for (int y = 0; y < picture->height; ++y)
      for (int x = 0; x < picture->width; ++x) {
        // OutsideStar takes the board pixel whose centre is x + 0.5: this one's centre, in board pixels.
        const double bx = (x + 0.5) / k - 0.5, by = (y + 0.5) / k - 0.5;
        if (OutsideStarAt(bx, by) <= halfDiagonal + 1e-9) continue;
        ++outside;
        if (!IsBlack(picture->At(x, y)) && ++spilled <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
      }
    EXPECT_GT(outside, k * k * 100000);
    EXPECT_EQ(spilled, 0);
  }
}

TEST(ArtworkOverlays, WhereTwoOverlaysOverlapBothShowTheBoard) {
  const Picture& board = Loaded(kBoard);
  for (std::size_t i = 0; i < kLamps.size(); ++i)
    for (std::size_t j = i + 1; j < kLamps.size(); ++j) {
      const Lamp &a = kLamps[i], &b = kLamps[j];
      const int left = std::max(a.x, b.x), right = std::min(a.x + a.w, b.x + b.w);
      const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          ASSERT_EQ(Loaded(a.id).At(x - a.x, y - a.y), board.At(x, y)) << "lamp " << i + 1 << " at " << x << ", " << y;
          ASSERT_EQ(Loaded(b.id).At(x - b.x, y - b.y), board.At(x, y)) << "lamp " << j + 1 << " at " << x << ", " << y;
        }
    }
  // The table's overlaps exist: lamps 1 and 2 share columns 366..370 of rows 126..162.
  EXPECT_EQ(kLamps[0].x + kLamps[0].w, 371);
  EXPECT_EQ(kLamps[1].x, 366);
}

TEST(ArtworkOverlays, CornersOutsideTheStarAreBlack) {
  for (std::size_t n = 0; n < kLamps.size(); ++n) {
    const Lamp& l = kLamps[n];
    const Picture& o = Loaded(l.id);
    ASSERT_FALSE(o.IsNull());
    int checked = 0;
    for (auto [x, y] : {std::pair{0, 0}, {l.w - 1, 0}, {0, l.h - 1}, {l.w - 1, l.h - 1}}) {
      if (OutsideStar(l.x + x, l.y + y) < 1.5) continue;  // this corner lies on the star or the disc
      ++checked;
      EXPECT_TRUE(IsBlack(o.At(x, y))) << "lamp " << n + 1 << " corner " << x << ", " << y;
    }
    EXPECT_GE(checked, 1) << "lamp " << n + 1;
  }
  // The description's example: (250, 65) is black background in lamp 1's rectangle.
  EXPECT_TRUE(IsBlack(Loaded(kLamps[0].id).At(250 - 246, 65 - 60)));
}

TEST(ArtworkGems, CentreColoursAreThoseOfTheTable) {
  const Picture& board = Loaded(kBoard);
  for (std::size_t n = 0; n < kLamps.size(); ++n) {
    const Lamp& l = kLamps[n];
    EXPECT_TRUE(Near(ColourOf(board.At(l.gemX, l.gemY)), l.unlit, kGemTolerance)) << "lamp " << n + 1 << " unlit";
    EXPECT_TRUE(Near(ColourOf(Loaded(l.id).At(l.gemX - l.x, l.gemY - l.y)), l.lit, kGemTolerance))
        << "lamp " << n + 1 << " lit";
  }
}

TEST(ArtworkGems, SitAtTheTableCentres) {
  // Across each unlit gem, the darkest pixels of its rim (where stone meets bezel) lie
  // symmetrically about the table's centre, horizontally and vertically, to within 1.5 pixels.
  const Picture& board = Loaded(kBoard);
  auto luma = [&](int x, int y) {
    const Rgb c = ColourOf(board.At(x, y));
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  };
  for (std::size_t n = 0; n < kLamps.size(); ++n) {
    const Lamp& l = kLamps[n];
    for (int axis = 0; axis < 2; ++axis) {
      auto at = [&](int d) { return axis == 0 ? luma(l.gemX + d, l.gemY) : luma(l.gemX, l.gemY + d); };
      int lo = -6, hi = 6;
      for (int d = 6; d <= 13; ++d) {
        if (at(-d) < at(lo)) lo = -d;
        if (at(d) < at(hi)) hi = d;
      }
      EXPECT_LE(std::abs((lo + hi) / 2.0), 1.5)
          << "lamp " << n + 1 << (axis == 0 ? " across" : " down") << ": rim at " << lo << " and " << hi;
      EXPECT_GE(hi - lo, 20) << "a gem about 23 pixels across";
    }
  }
}

TEST(ArtworkGems, LitGemIsBrighterThanUnlit) {
  const Picture& board = Loaded(kBoard);
  for (std::size_t n = 0; n < kLamps.size(); ++n) {
    const Lamp& l = kLamps[n];
    const Rgb off = ColourOf(board.At(l.gemX, l.gemY));
    const Rgb on = ColourOf(Loaded(l.id).At(l.gemX - l.x, l.gemY - l.y));
    EXPECT_GT(on.r + on.g + on.b, off.r + off.g + off.b + 100) << "lamp " << n + 1;
  }
}

// ---------------------------------------------------------------- button, logo, About

TEST(ArtworkButton, FaceHasTheExactGreys) {
  const Picture& p = Loaded(kButton);
  ASSERT_EQ(p.width, 150);
  ASSERT_EQ(p.height, 30);
  // Distance from the top or left edge, whichever is nearer: 4 dark pixels, then the ramp.
  const int ramp[] = {64, 64, 64, 64, 71, 87, 105, 115, 121};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int d = std::min(x, y);
      const int want = d < 9 ? ramp[d] : 125;
      const Rgb c = ColourOf(p.At(x, y));
      ASSERT_TRUE(c.r == want && c.g == want && c.b == want) << x << ", " << y << ": " << c.r << " not " << want;
    }
}

TEST(ArtworkLogo, MarginIsBlackAndContentInside) {
  const Picture& p = Loaded(kLogo);
  ASSERT_EQ(p.width, 183);
  ASSERT_EQ(p.height, 125);
  int lit = 0, bright = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool content = x >= 9 && x <= 172 && y >= 9 && y <= 115;
      if (!content) {
        ASSERT_TRUE(IsBlack(p.At(x, y))) << x << ", " << y;
      } else if (!IsBlack(p.At(x, y))) {
        ++lit;
        const Rgb c = ColourOf(p.At(x, y));
        if (std::max({c.r, c.g, c.b}) > 200) ++bright;
      }
    }
  EXPECT_GT(lit, 3000);
  EXPECT_GT(bright, 300);
  for (int x = 173; x < 183; ++x)
    for (int y = 0; y < p.height; ++y) ASSERT_TRUE(IsBlack(p.At(x, y))) << "the rightmost 10 columns";
}

TEST(ArtworkAbout, ReducedBoardOnBlackWithColouredGems) {
  const Picture& p = Loaded(kAbout);
  ASSERT_EQ(p.width, 146);
  ASSERT_EQ(p.height, 144);
  for (auto [x, y] : {std::pair{0, 0}, {145, 0}, {0, 143}, {145, 143}}) EXPECT_TRUE(IsBlack(p.At(x, y)));
  // The star spans about columns 13..132 and rows 11..135: count the solid (not scattered) part.
  auto rowSolid = [&](int y) {
    int n = 0;
    for (int x = 0; x < p.width; ++x) n += IsBlack(p.At(x, y)) ? 0 : 1;
    return n;
  };
  auto columnSolid = [&](int x) {
    int n = 0;
    for (int y = 0; y < p.height; ++y) n += IsBlack(p.At(x, y)) ? 0 : 1;
    return n;
  };
  EXPECT_GT(rowSolid(73), 110);
  EXPECT_LT(rowSolid(73), 134);
  EXPECT_GT(columnSolid(73), 110);
  EXPECT_LT(columnSolid(73), 136);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rowSolid(i), 0);
    EXPECT_EQ(rowSolid(p.height - 1 - i), 0);
    EXPECT_EQ(columnSolid(i), 0);
    EXPECT_EQ(columnSolid(p.width - 1 - i), 0);
  }
  // Parchment in the middle.
  const Rgb mid = ColourOf(p.At(73, 73));
  EXPECT_TRUE(mid.r > mid.g && mid.g > mid.b && mid.r > 150);
  // The gem dots, clockwise from the top: red, yellow, green, white, blue, orange, magenta, cyan.
  using Check = bool (*)(Rgb);
  const Check colour[8] = {
      [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; },
      [](Rgb c) { return c.r > c.b + 80 && c.g > c.b + 80 && std::abs(c.r - c.g) < 40; },
      [](Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; },
      [](Rgb c) {
        return std::min({c.r, c.g, c.b}) > 150 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40;
      },
      [](Rgb c) { return c.b > c.r + 50 && c.b > c.g + 50; },
      [](Rgb c) { return c.r > c.g + 30 && c.g > c.b + 30; },
      [](Rgb c) { return c.r > c.g + 60 && c.b > c.g + 60; },
      [](Rgb c) { return c.g > c.r + 60 && c.b > c.r + 60; },
  };
  for (std::size_t n = 0; n < kLamps.size(); ++n) {
    // Where the gem lands in the reduced picture: about a quarter of its board distance from the centre.
    const double gx = 73 + (kLamps[n].gemX + 0.5 - kCentreX) * 0.257,
                 gy = 73.4 + (kLamps[n].gemY + 0.5 - kCentreY) * 0.257;
    int found = 0;
    for (int y = static_cast<int>(gy) - 3; y <= static_cast<int>(gy) + 3; ++y)
      for (int x = static_cast<int>(gx) - 3; x <= static_cast<int>(gx) + 3; ++x)
        found += colour[n](ColourOf(p.At(x, y))) ? 1 : 0;
    EXPECT_GE(found, 2) << "gem dot of lamp " << n + 1;
  }
}

// ---------------------------------------------------------------- icons

TEST(ArtworkIcon, EachSizeIsAPngWithTransparency) {
  for (int size : kIconSizes) {
    SCOPED_TRACE("icon " + std::to_string(size));
    const auto b = platform::FindResource(platform::ResourceKind::Icon, size);
    ASSERT_GE(b.size(), 33u);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, b.begin()));
    EXPECT_TRUE(std::equal(b.begin() + 12, b.begin() + 16, "IHDR"));
    auto be32 = [&](std::size_t at) {
      return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
             b[at + 3];
    };
    EXPECT_EQ(be32(16), static_cast<std::uint32_t>(size));
    EXPECT_EQ(be32(20), static_cast<std::uint32_t>(size));
    QImage image;
    ASSERT_TRUE(image.loadFromData(b.data(), static_cast<int>(b.size()), "PNG"));
    EXPECT_EQ(image.width(), size);
    EXPECT_EQ(image.height(), size);
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "transparent corner";
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "opaque centre";
    // The centre is the olive disc; the top point red; the outer edge of a point black.
    const QRgb centre = image.pixel(size / 2, size / 2);
    EXPECT_GT(qRed(centre), qBlue(centre) + 40);
    EXPECT_GT(qGreen(centre), qBlue(centre) + 40);
    const QRgb top = image.pixel(size / 2 - size / 16, size * 5 / 32);
    EXPECT_GT(qRed(top), qGreen(top) + 80) << "red top point";
    if (size == 32) {
      EXPECT_EQ(b[24], 4) << "4 bits per pixel";
      EXPECT_EQ(b[25], 3) << "palette colour type";
      QImage indexed = image;
      EXPECT_LE(indexed.colorCount(), 16);
    }
  }
}

// Guards the box icons at every size they are drawn at: a picture of that many pixels, a yellow
// triangle with a dark mark or a blue disc with a white "i" on a transparent ground, and edges
// drawn for that grid: a line across an edge meets one partly covered pixel at most, where a
// smaller picture enlarged would blur it over two or three.
TEST(ArtworkBoxIcons, EachSizeIsDrawnSharpForItsOwnPixels) {
  const struct {
    platform::ResourceKind kind;
    const char* name;
    double bodyX, bodyY;  // a point of the body, as fractions of the side
    bool yellow;          // else blue
  } icons[] = {{platform::ResourceKind::ExclamationIcon, "exclamation", 0.3, 0.78, true},
               {platform::ResourceKind::InformationIcon, "information", 0.25, 0.5, false}};
  for (const auto& icon : icons) {
    for (const int size : kBoxIconSizes) {
      SCOPED_TRACE(std::string(icon.name) + " " + std::to_string(size));
      const auto b = platform::FindResource(icon.kind, size);
      QImage image;
      ASSERT_TRUE(image.loadFromData(b.data(), static_cast<int>(b.size()), "PNG"));
      ASSERT_EQ(image.size(), QSize(size, size));
      image = image.convertToFormat(QImage::Format_ARGB32);
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "transparent corner";
      const QRgb body = image.pixel(static_cast<int>(size * icon.bodyX), static_cast<int>(size * icon.bodyY));
      EXPECT_EQ(qAlpha(body), 255);
      if (icon.yellow) {
        EXPECT_GT(qGreen(body), qBlue(body) + 120);
      } else {
        EXPECT_GT(qBlue(body), qRed(body) + 80);
      }
      // Across the disc's left edge along the middle row; up the triangle's foot in the middle column.
      int partly = 0;
      for (int i = 0; i < size / 4; ++i) {
        const QRgb p = icon.yellow ? image.pixel(size / 2, size - 1 - i) : image.pixel(i, size / 2);
        partly += qAlpha(p) > 0 && qAlpha(p) < 255;
      }
      EXPECT_LE(partly, 1);
    }
  }
}

// ---------------------------------------------------------------- the generator

TEST(ArtworkGenerator, WritesTheSameBytesOnEveryRunAsTheBuildEmbedded) {
  const GeneratorRuns runs(GLOWTRACE_ARTGEN, 2);
  ASSERT_TRUE(runs.Ok());
  const std::filesystem::path& a = runs.Dir(0);
  const std::filesystem::path& b = runs.Dir(1);
  std::vector<std::pair<std::string, std::span<const std::uint8_t>>> files;
  for (const Expected& e : AllPictures()) {
    files.emplace_back(std::to_string(e.id) + ".bmp", platform::FindResource(platform::ResourceKind::Bitmap, e.id));
    for (const platform::FinerBitmapKind& finer : platform::kFinerBitmapKinds)
      files.emplace_back(std::to_string(e.id) + "-" + std::to_string(finer.scale) + "x.bmp",
                         platform::FindResource(finer.kind, e.id));
  }
  for (int size : kIconSizes)
    files.emplace_back("icon-" + std::to_string(size) + ".png",
                       platform::FindResource(platform::ResourceKind::Icon, size));
  for (int size : kBoxIconSizes) {
    files.emplace_back("box-exclamation-" + std::to_string(size) + ".png",
                       platform::FindResource(platform::ResourceKind::ExclamationIcon, size));
    files.emplace_back("box-information-" + std::to_string(size) + ".png",
                       platform::FindResource(platform::ResourceKind::InformationIcon, size));
  }
  for (const auto& [name, embedded] : files) {
    const auto first = ReadFileBytes(a / name);
    ASSERT_FALSE(first.empty()) << name;
    EXPECT_TRUE(first == ReadFileBytes(b / name)) << name;
    EXPECT_TRUE(std::equal(first.begin(), first.end(), embedded.begin(), embedded.end())) << name << " as embedded";
  }
  // The icon theme's 32-pixel icon is installed, not built in.
  const auto theme = ReadFileBytes(a / "theme-icon-32.png");
  ASSERT_FALSE(theme.empty());
  EXPECT_TRUE(theme == ReadFileBytes(b / "theme-icon-32.png"));
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(a)) ++count;
  EXPECT_EQ(count, files.size() + 1) << "exactly the catalogue's pictures, the icons and the theme's 32-pixel icon";
}

}  // namespace
