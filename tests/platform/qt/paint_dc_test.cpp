// The drawing layer's pixel rules: rectangles, opaque copies, fonts by point size, clipped text.
#include <gtest/gtest.h>

#include "scores/cp1252.h"
#include "support/frame_probe.h"

namespace {

using namespace frame_probe;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr unsigned kCentred = platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine;

// Guards the rectangle rule: brush inside columns left..right-1 and rows top..bottom-1, a 1-px pen
// ring on the outermost pixels of that area, nothing outside; rows that meet show two lines.
TEST(PaintDc, RectangleFillsAndOutlinesExactlyItsArea) {
  platform::ImageDc image(20, 20);
  platform::Dc& dc = image.dc();
  dc.SelectBrush(platform::CreateSolidBrush(kBlue));
  dc.SelectPen(platform::CreatePen(kRed));
  dc.Rectangle({2, 3, 9, 7});
  dc.Rectangle({2, 7, 9, 11});
  EXPECT_TRUE(AllPixels(image, {0, 0, 20, 20}, [](int x, int y, std::uint32_t p) {
    const bool in = x >= 2 && x < 9 && ((y >= 3 && y < 7) || (y >= 7 && y < 11));
    if (!in) return p == kBlack;
    const bool ring = x == 2 || x == 8 || y == 3 || y == 6 || y == 7 || y == 10;
    return p == (ring ? kRed : kBlue);
  }));
}

struct ThinCase {
  Rect rect;
  int pixels;  // all of them pen
};

class PaintDcThin : public ::testing::TestWithParam<ThinCase> {};

// Guards the degenerate sizes: thin rectangles are all outline; empty ones draw nothing.
TEST_P(PaintDcThin, IsAllPen) {
  platform::ImageDc image(10, 10);
  image.dc().SelectBrush(platform::CreateSolidBrush(kBlue));
  image.dc().SelectPen(platform::CreatePen(kRed));
  image.dc().Rectangle(GetParam().rect);
  EXPECT_EQ(CountOf(image, {0, 0, 10, 10}, kRed), GetParam().pixels);
  EXPECT_EQ(CountOf(image, {0, 0, 10, 10}, kBlue), 0);
}

INSTANTIATE_TEST_SUITE_P(PaintSizes, PaintDcThin,
                         ::testing::Values(ThinCase{{1, 1, 2, 2}, 1}, ThinCase{{1, 1, 5, 2}, 4},
                                           ThinCase{{1, 1, 2, 5}, 4}, ThinCase{{1, 1, 3, 3}, 4},
                                           ThinCase{{1, 1, 1, 5}, 0}, ThinCase{{5, 5, 2, 8}, 0}));

// Guards the opaque copy: the picture's pixels replace the target's, unscaled, at the given corner,
// and copies between images keep every pixel.
TEST(PaintDc, CopiesAreOpaqueAndUnscaled) {
  platform::Picture picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF000000};
  platform::ImageDc image(8, 8);
  image.dc().FillSolidRect({0, 0, 8, 8}, kRed);
  image.dc().BitBlt(4, 5, picture);
  EXPECT_TRUE(ShowsPicture(image, {4, 5, 7, 7}, picture, {4, 5}));
  EXPECT_EQ(CountOf(image, {0, 0, 8, 8}, kRed), 64 - 6);

  platform::ImageDc copy(8, 8);
  copy.dc().BitBlt(1, 0, 7, 8, image.dc(), 0, 0);
  EXPECT_TRUE(
      AllPixels(copy, {1, 0, 8, 8}, [&](int x, int y, std::uint32_t p) { return p == image.PixelAt(x - 1, y); }));
}

struct FontCase {
  int tenths;
  const char* face;
  int pixels;
  bool bold;
};

class PaintDcFont : public ::testing::TestWithParam<FontCase> {};

// Guards point sizes against the 96-dpi screen (cut, not rounded) and the stand-in faces.
TEST_P(PaintDcFont, EmHeightAndFace) {
  const platform::Font font = platform::Font::CreatePointFont(GetParam().tenths, GetParam().face);
  EXPECT_EQ(font.PixelHeight(), GetParam().pixels);
  EXPECT_EQ(font.IsBold(), GetParam().bold);
  EXPECT_EQ(font.Family(), "Liberation Sans");
}

INSTANTIATE_TEST_SUITE_P(PaintSizes, PaintDcFont,
                         ::testing::Values(FontCase{75, "Arial", 10, false}, FontCase{75, "Arial Bold", 10, true},
                                           FontCase{110, "Arial", 14, false}, FontCase{110, "Arial Bold", 14, true},
                                           FontCase{80, "Arial", 10, false}, FontCase{82, "Arial", 10, false},
                                           FontCase{83, "Arial", 11, false}));

// Guards the text rules: centred in the rectangle, clipped to it unless told otherwise, only the glyphs
// drawn when transparent, and the fresh context's opaque white background behind them otherwise.
TEST(PaintDc, TextIsCentredClippedAndTransparent) {
  platform::ImageDc image(200, 40);
  platform::Dc& dc = image.dc();
  dc.FillSolidRect({0, 0, 200, 40}, kBlue);
  const platform::Font font = platform::Font::CreatePointFont(110, "Arial");
  dc.SelectFont(&font);
  dc.SetTextColor(kWhite);
  dc.SetBkMode(platform::BkMode::Transparent);
  const Rect box{50, 10, 150, 32};
  dc.DrawText("Centre", box, kCentred);
  EXPECT_TRUE(OnlyTextOn(image, {0, 0, 200, 40}, kBlue, kWhite));
  int left = 200, right = 0, top = 40, bottom = 0;
  AllPixels(image, {0, 0, 200, 40}, [&](int x, int y, std::uint32_t p) {
    if (p != kBlue)
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    return true;
  });
  EXPECT_NEAR((left + right) / 2.0, 99.5, 2.0);
  EXPECT_NEAR((top + bottom) / 2.0, 20.5, 3.0);

  dc.FillSolidRect({0, 0, 200, 40}, kBlue);
  dc.DrawText("A much longer line than fits", {80, 10, 120, 32}, kCentred);
  EXPECT_TRUE(AllOf(image, {0, 0, 80, 40}, kBlue));
  EXPECT_TRUE(AllOf(image, {120, 0, 200, 40}, kBlue));
  EXPECT_GT(InkedCount(image, {80, 10, 83, 32}, kBlue, kWhite), 0);
  EXPECT_GT(InkedCount(image, {117, 10, 120, 32}, kBlue, kWhite), 0);
  dc.DrawText("A much longer line than fits", {80, 10, 120, 32}, kCentred | platform::kTextNoClip);
  EXPECT_GT(InkedCount(image, {0, 0, 80, 40}, kBlue, kWhite), 0);

  platform::ImageDc fresh(100, 30);
  fresh.dc().FillSolidRect({0, 0, 100, 30}, kBlue);
  fresh.dc().DrawText("Box", {0, 0, 100, 30}, kCentred);
  EXPECT_GT(CountOf(fresh, {0, 0, 100, 30}, kWhite), 30) << "opaque background behind the text";
  EXPECT_GT(InkedCount(fresh, {0, 0, 100, 30}, kWhite, kBlack), 20) << "black text";
}

// Guards ampersand processing and its opt-out: "&&" shows one, "&" is hidden.
TEST(PaintDc, AmpersandsArePrefixesUnlessToldOtherwise) {
  const platform::Font font = platform::Font::CreatePointFont(110, "Arial");
  auto render = [&](const char* text, unsigned extra) {
    auto image = std::make_unique<platform::ImageDc>(120, 30);
    image->dc().SelectFont(&font);
    image->dc().SetTextColor(kWhite);
    image->dc().SetBkMode(platform::BkMode::Transparent);
    image->dc().DrawText(text, {0, 0, 120, 30}, kCentred | extra);
    return image;
  };
  const Rect all{0, 0, 120, 30};
  EXPECT_TRUE(SameArea(*render("R&&D", 0), *render("R&D", platform::kTextNoPrefix), all));
  EXPECT_FALSE(SameArea(*render("R&D", 0), *render("R&D", platform::kTextNoPrefix), all));
  EXPECT_FALSE(SameArea(*render("RD", 0), *render("R&D", 0), all)) << "the D is underlined";
}

// Guards the painted area: drawing outside it leaves the pixels as they were.
TEST(PaintDc, PaintAreaLimitsDrawing) {
  platform::ImageDc image(30, 30);
  image.SetPaintArea({10, 10, 20, 20});
  EXPECT_EQ(image.dc().PaintArea(), (Rect{10, 10, 20, 20}));
  image.dc().FillSolidRect({0, 0, 30, 30}, kRed);
  EXPECT_EQ(CountOf(image, {0, 0, 30, 30}, kRed), 100);
  EXPECT_TRUE(AllOf(image, {10, 10, 20, 20}, kRed));
}

struct CodecCase {
  std::string bytes;
  std::string utf8;
};

class FrameNameCodec : public ::testing::TestWithParam<CodecCase> {};

// Guards the Windows-1252 page both ways, including the bytes that differ from Latin-1.
TEST_P(FrameNameCodec, RoundTrips) {
  EXPECT_EQ(Cp1252ToUtf8(GetParam().bytes), GetParam().utf8);
  EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(FrameCharacters, FrameNameCodec,
                         ::testing::Values(CodecCase{"Wendy 42", "Wendy 42"}, CodecCase{"\x80", "\xE2\x82\xAC"},
                                           CodecCase{"\x9F", "\xC5\xB8"}, CodecCase{"\xE9", "\xC3\xA9"},
                                           CodecCase{"\xA0\xFF", "\xC2\xA0\xC3\xBF"}, CodecCase{"\x81", "\xC2\x81"},
                                           CodecCase{"\x99", "\xE2\x84\xA2"}, CodecCase{"", ""}));

TEST(FrameNameCodecLimits, EveryByteDecodesAndComesBack) {
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << b;
  }
}

TEST(FrameNameCodecLimits, RefusesWhatTheCodePageCannotHold) {
  for (const char* utf8 :
       {"\xC4\x80", "\xE2\x82\xAD", "\xF0\x9F\x98\x80", "\xC2\x80", "\xFF", "\xC3", "\xC0\xA9", "\xED\xA0\x80"}) {
    EXPECT_EQ(Utf8ToCp1252(utf8), std::nullopt) << utf8;
  }
}

}  // namespace
