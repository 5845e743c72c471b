// The frame on screens finer than the client's pixels: composed at the device's resolution, from
// art at least as fine as the screen, lines on whole device pixels, overlays matching the board,
// text smoothed; at 1x the frame the layout has always given.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <set>

#include "board/artwork.h"
#include "platform/qt/painter_dc.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "support/frame_probe.h"

namespace {

using namespace frame_probe;
using platform::DeviceEdge;
using platform::DeviceRect;

class FrameScale : public ::testing::TestWithParam<double> {
 protected:
  double S() const { return GetParam(); }
  int E(int v) const { return DeviceEdge(v, S()); }
  Rect D(const Rect& r) const { return DeviceRect(r, S()); }
  int Pen() const { return std::max(1, E(1)); }
  int W() const { return rig.host.client.Width(); }
  int H() const { return rig.host.client.Height(); }
  std::unique_ptr<platform::ImageDc> Paint(const CGlowtraceView::ReviewState& state = {}) {
    rig.view.ApplyReviewState(state);
    return Compose(rig.view, rig.host.client, S());
  }
  // `device` of the frame shows `picture` as drawn at client (x, y) on this screen.
  ::testing::AssertionResult ShowsAt(const platform::ImageDc& frame, const Rect& device,
                                     const platform::Picture& picture, int x, int y) const {
    const platform::Picture& shown = platform::Rendition(picture, S(), x, y);
    EXPECT_EQ(shown.width, E(x + picture.width) - E(x));
    return ShowsPicture(frame, device, shown, {E(x), E(y)});
  }

  GameRig rig;
  const platform::Picture& board = rig.view.BoardPicture();
};

// Guards the device size and the layout, scaled: the board, the buttons and the logo in their
// renditions at their places, the panel's and the bar's outlines on their device rows.
TEST_P(FrameScale, LayoutLandsOnItsDevicePixels) {
  const auto frame = Paint();
  ASSERT_EQ(frame->Width(), E(W()));
  ASSERT_EQ(frame->Height(), E(H()));
  EXPECT_TRUE(ShowsAt(*frame, {0, E(38), E(611), E(H())}, board, 0, 0));
  const platform::Picture& button = rig.view.ButtonPicture();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Rect b = rig.view.ButtonRects()[static_cast<std::size_t>(i)];
    EXPECT_EQ(b, (Rect{W() - 160, H() - 40 - 40 * i, W() - 10, H() - 10 - 40 * i})) << "client coordinates";
    EXPECT_TRUE(ShowsAt(*frame, {E(b.left), E(b.top), E(b.right), E(b.top + 4)}, button, b.left, b.top))
        << "above the label";
  }
  const platform::Picture& logo = rig.view.LogoPicture();
  const int lx = W() - logo.width + 10, ly = H() - 120 - logo.height - 5;
  EXPECT_TRUE(ShowsAt(*frame, {E(lx), E(ly), E(W()), E(ly + logo.height)}, logo, lx, ly));
  // The panel's white outline, its rows' lines, the bar's green edge: each Pen() device pixels.
  const int l = W() - 160, r = W() - 10;
  EXPECT_TRUE(AllOf(*frame, {E(l), E(10), E(l) + Pen(), E(176)}, kWhite));
  EXPECT_TRUE(AllOf(*frame, {E(r) - Pen(), E(10), E(r), E(176)}, kWhite));
  EXPECT_TRUE(AllOf(*frame, {E(l), E(175 + 1) - Pen(), E(r), E(176)}, kWhite));
  EXPECT_TRUE(AllOf(*frame, {E(r), E(15) + Pen(), E(W() - 5) - Pen(), E(181) - Pen()}, kDarkGray)) << "the shadow";
  EXPECT_TRUE(AllOf(*frame, {E(10), E(10), E(W() - 170), E(10) + Pen()}, kGreen));
  EXPECT_TRUE(AllOf(*frame, {E(70) - Pen(), E(10), E(70) + Pen(), E(32)}, kGreen)) << "two cells meet";
}

// Guards whole device pixels: wherever the panel and the bar hold no text, every pixel is one of
// their exact colours, never a blend of two, and each line is Pen() pixels across.
TEST_P(FrameScale, LinesAndFillsAreWholeDevicePixels) {
  const auto frame = Paint();
  const int l = W() - 160, r = W() - 10;
  const std::set<std::uint32_t> panel = {kWhite, kDarkGray, kMidGray};
  EXPECT_TRUE(AllPixels(*frame, D({l + 30, 25, r - 30, 176}), [&](int, int, std::uint32_t p) {
    return panel.contains(p);
  })) << "the rows' name areas hold no text in an empty table";
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const int top = E(10 + 15 * k);
    const int x = E(l + 60);
    const std::uint32_t fill = k % 2 ? kDarkGray : kMidGray;
    for (int y = top; y < top + Pen(); ++y) EXPECT_EQ(frame->PixelAt(x, y), kWhite) << y;
    EXPECT_EQ(frame->PixelAt(x, top + Pen()), fill);
    EXPECT_EQ(frame->PixelAt(x, top - 1), kWhite) << "the row above's bottom line";
    EXPECT_EQ(frame->PixelAt(x, top - 1 - Pen()), k == 1 ? kWhite : (k % 2 ? kMidGray : kDarkGray));
  }
  const std::set<std::uint32_t> bar = {kBlack, kGreen, kDarkGray};
  EXPECT_TRUE(AllPixels(*frame, D({0, 0, 15, 40}), [&](int, int, std::uint32_t p) { return bar.contains(p); }));
  EXPECT_TRUE(
      AllPixels(*frame, D({W() - 175, 0, W() - 160, 40}), [&](int, int, std::uint32_t p) { return bar.contains(p); }));
}

// Guards the lit overlays at every scale: lighting a lamp changes only device pixels whose area
// reaches a pixel where the overlay's drawing differs from the board's.
TEST_P(FrameScale, OverlaysEqualTheBoardOutsideTheLitPoint) {
  const auto unlit = Paint();
  // The drawing the screen's pixels come from: the coarsest at least as fine as the screen.
  const int k = S() <= 1.0 ? 1 : (S() <= 2.0 ? 2 : 3);
  const bool fine = k > 1;
  const platform::Picture& boardArt = fine ? platform::Rendition(board, k, 0, 0) : board;
  for (std::uint8_t lamp = 1; lamp <= kLampCount; ++lamp) {
    SCOPED_TRACE(static_cast<int>(lamp));
    CGlowtraceView::ReviewState state;
    state.litLamp = lamp;
    const auto lit = Paint(state);
    const platform::Point o = rig.view.LampOrigin(lamp);
    const platform::Picture& overlay = rig.view.LampPicture(lamp);
    const platform::Picture& overlayArt = fine ? platform::Rendition(overlay, k, o.x, o.y) : overlay;
    auto artDiffers = [&](int ax, int ay) {
      const int x = ax - o.x * k, y = ay - o.y * k;
      return x >= 0 && y >= 0 && x < overlayArt.width && y < overlayArt.height &&
             overlayArt.At(x, y) != boardArt.At(ax, ay);
    };
    const Rect area = D(rig.view.LampRects()[lamp - 1]);
    int changed = 0;
    EXPECT_TRUE(AllPixels(*lit, {0, 0, lit->Width(), lit->Height()}, [&](int x, int y, std::uint32_t p) {
      if (p == unlit->PixelAt(x, y)) return true;
      ++changed;
      if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) return false;
      // The art pixels this device pixel covers.
      const double per = k / S();
      for (int ay = static_cast<int>(std::floor(y * per)); ay < std::ceil((y + 1) * per); ++ay)
        for (int ax = static_cast<int>(std::floor(x * per)); ax < std::ceil((x + 1) * per); ++ax)
          if (artDiffers(ax, ay)) return true;
      return false;
    }));
    EXPECT_GT(changed, static_cast<int>(1500 * S() * S()));
  }
}

// Guards smoothed text at the device's resolution: the title is grey levels between the band's
// white and the text's black, centred in the band, as wide as the scale makes it.
TEST_P(FrameScale, TextIsSmoothedAndScaled) {
  const auto frame = Paint();
  const Rect band = D({W() - 160, 10, W() - 10, 25});
  const Rect inside{band.left + Pen(), band.top + Pen(), band.right - Pen(), band.bottom - Pen()};
  EXPECT_TRUE(OnlyTextOn(*frame, inside, kWhite, kBlack));
  int partial = 0, left = band.right, right = band.left, top = band.bottom, bottom = band.top;
  AllPixels(*frame, inside, [&](int x, int y, std::uint32_t p) {
    if (p != kWhite && p != kBlack) ++partial;
    if (InkOf(p, kWhite, kBlack) >= 0.5) {
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    return true;
  });
  EXPECT_GT(partial, static_cast<int>(40 * S())) << "smoothed edges";
  EXPECT_NEAR((left + right + 1) / 2.0, (band.left + band.right) / 2.0, 2.0 * S()) << "centred across";
  EXPECT_NEAR((top + bottom + 1) / 2.0, (band.top + band.bottom) / 2.0, 2.0 * S()) << "centred down";
  // "High Scores (Advanced)" at 10 pixels is about 118 client pixels wide.
  EXPECT_NEAR((right - left + 1) / S(), 118.0, 10.0);
}

// Guards the board's outline on every screen: each device pixel that lies wholly outside the star
// is black, so no colour spills outwards as it does from a coarser drawing enlarged. Between the
// drawn scales the resampling filter may reach one pixel of the drawing further.
TEST_P(FrameScale, NoColourSpillsOutsideTheStar) {
  const auto frame = Paint();
  const bool drawn = S() == 1.0 || S() == 2.0 || S() == 3.0;
  const double k = S() <= 2.0 ? 2.0 : 3.0;
  const double margin = std::sqrt(0.5) / S() + (drawn ? 0.0 : 1.0 / k);  // in client pixels
  // The star: two squares of half side 167 about (306.5, 298.5).
  auto outside = [](double x, double y) {
    const double rx = x - 306.5, ry = y - 298.5;
    auto square = [](double a, double b) {
      return std::hypot(std::max(std::abs(a) - 167, 0.0), std::max(std::abs(b) - 167, 0.0));
    };
    return std::min(square(rx, ry), square((rx + ry) / std::sqrt(2.0), (ry - rx) / std::sqrt(2.0)));
  };
  int checked = 0, spilled = 0;
  // Below the score bar, left of the panel and the buttons.
  AllPixels(*frame, {0, E(40), E(560), E(H())}, [&](int x, int y, std::uint32_t p) {
    if (outside((x + 0.5) / S(), (y + 0.5) / S()) <= margin + 1e-9) return true;
    ++checked;
    if (p != kBlack && ++spilled <= 5) ADD_FAILURE() << "device pixel " << x << ", " << y;
    return true;
  });
  EXPECT_GT(checked, static_cast<int>(50000 * S() * S()));
  EXPECT_EQ(spilled, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameScale, ::testing::Values(1.0, 1.25, 1.5, 2.0, 2.5, 3.0),
                         [](const ::testing::TestParamInfo<double>& p) {
                           return "x" + std::to_string(static_cast<int>(p.param * 100));
                         });

// Guards the finer art at 2x and 3x: the board holds detail that a 1x frame enlarged cannot, in
// most of its k x k blocks.
TEST(FrameFineArt, FinerScalesAreNotThe1xFrameEnlarged) {
  GameRig rig;
  const auto one = Compose(rig.view, rig.host.client, 1.0);
  for (const int k : {2, 3}) {
    SCOPED_TRACE(k);
    const auto fine = Compose(rig.view, rig.host.client, k);
    int blocks = 0, enlarged = 0, uniform = 0;
    for (int y = 40; y < 552; ++y)
      for (int x = 0; x < 611; ++x) {
        if (one->PixelAt(x, y) == kBlack) continue;
        ++blocks;
        bool same = true, flat = true;
        for (int j = 0; j < k * k; ++j) {
          const std::uint32_t p = fine->PixelAt(k * x + j % k, k * y + j / k);
          same = same && p == one->PixelAt(x, y);
          flat = flat && p == fine->PixelAt(k * x, k * y);
        }
        enlarged += same ? 1 : 0;
        uniform += flat ? 1 : 0;
      }
    ASSERT_GT(blocks, 100000);
    EXPECT_LT(enlarged, blocks / 4) << "blocks equal to the 1x pixel enlarged";
    EXPECT_LT(uniform, blocks / 2) << "blocks of one colour";
  }
}

// Guards the drawing each scale is shown from: 2x and 3x show their own drawings as they are, and a
// scale between them is resampled from the 3x one, the nearest finer: a 2.5x board resampled from
// the 2x drawing would differ from it.
TEST(FrameFineArt, ScalesBetweenAreResampledFromTheNearestFinerDrawing) {
  GameRig rig;
  const platform::Picture& board = rig.view.BoardPicture();
  for (const int k : {2, 3}) {
    const platform::Picture& drawn = platform::Rendition(board, k, 0, 0);
    ASSERT_EQ(drawn.width, 611 * k);
    ASSERT_EQ(drawn.pixels,
              platform::DecodeBmp(platform::FindResource(platform::kFinerBitmapKinds[k - 2].kind, IDB_BOARD))->pixels);
  }
  // The same board with only one of its finer drawings, each resampled to 2.5x.
  auto withOnly = [&](std::size_t kept) {
    platform::Picture only = board;
    only.renditions.reset();
    for (std::size_t i = 0; i < only.finerBitmaps.size(); ++i)
      if (i != kept) only.finerBitmaps[i] = {};
    return only;
  };
  const platform::Picture only2x = withOnly(0), only3x = withOnly(1);
  const platform::Picture& between = platform::Rendition(board, 2.5, 0, 0);
  ASSERT_EQ(between.width, DeviceEdge(611, 2.5));
  EXPECT_EQ(between.pixels, platform::Rendition(only3x, 2.5, 0, 0).pixels) << "from the 3x drawing";
  EXPECT_NE(between.pixels, platform::Rendition(only2x, 2.5, 0, 0).pixels) << "not from the 2x drawing";
  EXPECT_EQ(platform::Rendition(board, 1.5, 0, 0).pixels, platform::Rendition(only2x, 1.5, 0, 0).pixels)
      << "1.5x from the 2x drawing";
}

// Guards the board on finer screens: drawn into the window from the program's bytes in bands, never
// decoded whole, also when a later paint (a new score) composes the frame again, which then shows
// what a fresh composition shows.
TEST(FrameFineArt, BoardIsDrawnInBandsAndNeverHeldWhole) {
  for (const int k : {2, 3}) {
    SCOPED_TRACE(k);
    GameRig rig;
    platform::ImageDc window(rig.host.client.Width(), rig.host.client.Height(), k);
    rig.view.PaintBoard(window.dc());
    const std::size_t onePixels = 611u * 600u * 4u;
    EXPECT_LE(platform::DecodedBytes(rig.view.BoardPicture()), onePixels) << "no finer board held";
    CGlowtraceView::ReviewState state;
    state.score = 12;
    state.longestStreak = 30;
    state.hoverButton = 1;
    rig.view.ApplyReviewState(state);
    rig.view.PaintBoard(window.dc());
    EXPECT_LE(platform::DecodedBytes(rig.view.BoardPicture()), onePixels);
    GameRig fresh;
    fresh.view.ApplyReviewState(state);
    const auto reference = Compose(fresh.view, fresh.host.client, k);
    ASSERT_EQ(reference->Width(), window.Width());
    EXPECT_TRUE(SameArea(window, *reference, {0, 0, window.Width(), window.Height()}));
  }
}

// Guards decoding on demand: a picture's pixels are decoded when it is first drawn at its own size,
// so an overlay waits for its lamp to light, and a finer screen decodes none of the 1x pictures;
// there an overlay is decoded as it is drawn and not kept.
TEST(FrameFineArt, PicturesAreDecodedWhenFirstDrawnAtTheirOwnSize) {
  struct Case {
    double scale;
    std::uint8_t lit;
  };
  for (const Case& c : {Case{1.0, 0}, Case{1.0, 3}, Case{2.0, 5}, Case{3.0, 8}}) {
    SCOPED_TRACE(testing::Message() << c.scale << "x, lamp " << int{c.lit});
    GameRig rig;
    for (std::uint8_t lamp = 1; lamp <= kLampCount; ++lamp)
      ASSERT_EQ(platform::DecodedBytes(rig.view.LampPicture(lamp)), 0u) << "before any paint";
    CGlowtraceView::ReviewState state;
    state.litLamp = c.lit;
    rig.view.ApplyReviewState(state);
    const auto frame = Compose(rig.view, rig.host.client, c.scale);
    EXPECT_EQ(rig.view.BoardPicture().pixels.empty(), c.scale != 1.0) << "the board's own pixels";
    EXPECT_EQ(rig.view.ButtonPicture().pixels.empty(), c.scale != 1.0) << "the button's own pixels";
    EXPECT_EQ(rig.view.LogoPicture().pixels.empty(), c.scale != 1.0) << "the logo's own pixels";
    for (std::uint8_t lamp = 1; lamp <= kLampCount; ++lamp) {
      const platform::Picture& overlay = rig.view.LampPicture(lamp);
      const std::size_t own = static_cast<std::size_t>(overlay.width) * overlay.height * 4;
      EXPECT_EQ(platform::DecodedBytes(overlay), lamp == c.lit && c.scale == 1.0 ? own : 0u) << "lamp " << int{lamp};
    }
  }
}

// Guards a window moved to a screen of another scale: the next paint composes the frame afresh
// at the new scale instead of copying the old one.
TEST(FrameFineArt, PaintAtAnotherScaleComposesAnew) {
  GameRig rig;
  const auto before = Compose(rig.view, rig.host.client, 1.0);
  platform::ImageDc window(rig.host.client.Width(), rig.host.client.Height(), 2.0);
  rig.view.PaintBoard(window.dc());
  const platform::Picture& fine = platform::Rendition(rig.view.BoardPicture(), 2.0, 0, 0);
  EXPECT_TRUE(ShowsPicture(window, {0, 80, 1222, 1104}, fine, {0, 0}));
  const auto after = Compose(rig.view, rig.host.client, 1.0);
  EXPECT_TRUE(SameArea(*before, *after, {0, 0, 790, 552})) << "and back at 1x as before";
}

// Guards the window's own path: a painter whose device has a pixel ratio of its own (as a window's
// backing store has) receives the frame and the overlay on exactly the device pixels composed.
TEST(FrameFineArt, WindowWithAPixelRatioShowsTheComposedPixels) {
  for (const double scale : {1.5, 2.0}) {
    SCOPED_TRACE(scale);
    GameRig rig;
    CGlowtraceView::ReviewState state;
    state.litLamp = 3;
    rig.view.ApplyReviewState(state);
    const auto frame = Compose(rig.view, rig.host.client, scale);
    QImage backing(frame->Width(), frame->Height(), QImage::Format_RGB32);
    backing.setDevicePixelRatio(scale);
    backing.fill(Qt::red);
    {
      QPainter painter(&backing);
      platform::PainterDc::Impl impl(&painter, QRect(0, 0, 790, 552), scale);
      platform::PainterDc window(&impl);
      rig.view.PaintBoard(window);
    }
    int wrong = 0;
    for (int y = 0; y < backing.height(); ++y)
      for (int x = 0; x < backing.width(); ++x) wrong += (backing.pixel(x, y) & 0xFFFFFFu) != frame->PixelAt(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
