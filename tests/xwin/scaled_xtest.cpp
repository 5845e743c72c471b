// The real window on screens of twice and three times the pixels: the finer board shows, a lamp
// pressed where the screen shows it lights, and a box's icon is drawn for the screen's pixels.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <optional>

#include <X11/Xlib.h>

#include "board/artwork.h"
#include "platform/picture.h"
#include "platform/resources.h"
#include "real_game.h"
#include "res/resource_ids.h"
#include "support/scratch_dir.h"

namespace {

// Guards input and drawing at QT_SCALE_FACTOR=2 and 3: the window is that many times the client
// size in device pixels, the board on it is the drawing for that scale (found at the gems' places
// on the screen), New Game clicked at its scaled place starts a game, and the shown lamp pressed at
// its scaled place lights and counts as the right answer.
TEST(ScaledWindow, LampPressedAtItsScaledPlaceLights) {
  for (const double scale : {2.0, 3.0}) {
    SCOPED_TRACE(scale);
    ScratchDir dir;
    xwin::RealGame game(dir.Path(), scale);
    ASSERT_TRUE(game.Shown()) << "the board drawn for the scale, at its scaled place";
    EXPECT_GE(xwin::WindowGeometry(game.Window()).width, scale * 790);
    // A row across the frame and the disc, clear of every lamp, is on the screen exactly the
    // drawing for this scale, which a coarser drawing enlarged is not.
    const platform::Picture loaded = platform::LoadBitmapResource(IDB_BOARD);
    const platform::Picture& board = platform::Rendition(loaded, scale, 0, 0);
    std::vector<std::pair<int, int>> row;
    std::vector<unsigned> drawn;
    const int y = platform::DeviceEdge(300, scale);
    for (int x = platform::DeviceEdge(180, scale); x < platform::DeviceEdge(420, scale); ++x) {
      row.push_back({x, y});
      drawn.push_back(board.At(x, y) & 0xFFFFFFu);
    }
    EXPECT_EQ(game.ViewPixels(row), drawn);

    game.ClickNewGame();
    ASSERT_TRUE(
        xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Game in progress - Glowtrace v1.0"; }, 10000));
    const std::vector<int> first = game.Watch(1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == 0; }, 5000));

    game.PressLamp(first[0]);
    EXPECT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == first[0]; }, 10000)) << "the pressed lamp lights";
    game.Release();
    const std::vector<int> second = game.Watch(2);
    ASSERT_EQ(second.size(), 2u) << "the answer counted: the next showing has two lamps";
    EXPECT_EQ(second[0], first[0]);

    ASSERT_TRUE(xwin::RequestClose(game.Window()));
    EXPECT_EQ(game.Process().WaitExit(), 0);
  }
}

// A window of one colour of another client's, over an area of the screen while it lives; the window
// manager leaves it where it is put.
class CoveringWindow {
 public:
  CoveringWindow(int x, int y, int width, int height, unsigned long rgb) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = rgb;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, window_);
    XSync(display_, False);
  }
  ~CoveringWindow() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  CoveringWindow(const CoveringWindow&) = delete;
  CoveringWindow& operator=(const CoveringWindow&) = delete;

 private:
  Display* display_;
  Window window_ = 0;
};

// Guards what the window keeps between paints, at 2x and 3x, where the view keeps no frame of its
// own: a lamp lit, covered by another program's window and uncovered, then put out, shows the
// board's drawing for the scale again over its whole area, pixel for pixel.
TEST(ScaledWindow, LampPutOutAfterACoveringWindowLeftShowsTheBoard) {
  for (const double scale : {2.0, 3.0}) {
    SCOPED_TRACE(scale);
    ScratchDir dir;
    xwin::RealGame game(dir.Path(), scale);
    ASSERT_TRUE(game.Shown());
    game.ClickNewGame();
    const std::vector<int> first = game.Watch(1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == 0; }, 5000));
    game.PressLamp(first[0]);
    ASSERT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == first[0]; }, 10000));

    const platform::Picture overlay = platform::LoadBitmapResource(kLampBitmapIds[first[0] - 1]);
    const platform::Point at = kLampOrigins[first[0] - 1];
    const platform::Rect lamp = platform::DeviceRect({at.x, at.y, at.x + overlay.width, at.y + overlay.height}, scale);
    std::vector<std::pair<int, int>> area;
    for (int y = lamp.top; y < lamp.bottom; ++y)
      for (int x = lamp.left; x < lamp.right; ++x) area.push_back({x, y});
    const std::pair<int, int> centre{(lamp.left + lamp.right) / 2, (lamp.top + lamp.bottom) / 2};
    const std::vector<unsigned> lit = game.ViewPixels(area);
    {
      constexpr unsigned kCover = 0x123456;
      const auto [left, top] = game.ViewOrigin();
      // Larger than the lamp, the pointer's place included.
      const CoveringWindow cover(left + lamp.left - 20, top + lamp.top - 20, lamp.Width() + 40, lamp.Height() + 40,
                                 kCover);
      ASSERT_TRUE(xwin::WaitFor([&] { return game.ViewPixels({centre})[0] == kCover; }, 5000)) << "never covered";
    }
    ASSERT_TRUE(xwin::WaitFor([&] { return game.ViewPixels(area) == lit; }, 5000)) << "the lit lamp never came back";
    game.Release();
    ASSERT_TRUE(xwin::WaitFor([&] { return game.LitLamp() == 0; }, 5000));
    // The next showing waits half a second before it lights a lamp, the same one first.
    const std::vector<unsigned> shown = game.ViewPixels(area);
    const platform::Picture loaded = platform::LoadBitmapResource(IDB_BOARD);
    const platform::Picture& board = platform::Rendition(loaded, scale, 0, 0);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < area.size(); ++i)
      wrong += shown[i] != (board.At(area[i].first, area[i].second) & 0xFFFFFFu);
    EXPECT_EQ(wrong, 0u) << "of " << area.size() << " pixels of lamp " << first[0] << "'s area";

    ASSERT_TRUE(xwin::RequestClose(game.Window()));
    EXPECT_EQ(game.Process().WaitExit(), 0);
  }
}

// Where `icon`'s opaque pixels stand in `shown` exactly, if anywhere.
std::optional<QPoint> FindOpaque(const QImage& shown, const QImage& icon) {
  std::vector<QPoint> opaque;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (qAlpha(icon.pixel(x, y)) == 255) opaque.emplace_back(x, y);
  if (opaque.empty()) return std::nullopt;
  for (int top = 0; top + icon.height() <= shown.height(); ++top)
    for (int left = 0; left + icon.width() <= shown.width(); ++left) {
      bool same = true;
      for (const QPoint& p : opaque) {
        if ((shown.pixel(left + p.x(), top + p.y()) & 0xFFFFFFu) != (icon.pixel(p) & 0xFFFFFFu)) {
          same = false;
          break;
        }
      }
      if (same) return QPoint(left, top);
    }
  return std::nullopt;
}

// Guards the How to Play box at QT_SCALE_FACTOR=2 with no icon theme: its information icon on the
// screen is the one drawn for twice the pixels, every opaque pixel as drawn, not a smaller one
// enlarged with its edges blurred.
TEST(ScaledWindow, BoxIconShowsAtTheScreensPixels) {
  if (QIcon::hasThemeIcon(QStringLiteral("dialog-information"))) GTEST_SKIP() << "the icon theme draws the icon";
  ScratchDir dir;
  xwin::RealGame game(dir.Path(), 2.0);
  ASSERT_TRUE(game.Shown());
  game.Click(790 - 85, 552 - 104);  // How to Play on the board
  const unsigned long box = game.WaitForOtherWindow();
  ASSERT_NE(box, 0u) << "no How to Play box";
  std::optional<QPoint> found;
  // The style shows the icon at 32 or 48 pixels at 1x.
  for (const int side : {2 * 48, 2 * 32}) {
    const auto bytes = platform::FindResource(platform::ResourceKind::InformationIcon, side);
    const QImage drawn =
        QImage::fromData(bytes.data(), static_cast<int>(bytes.size())).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    xwin::WaitFor(
        [&] {
          found = FindOpaque(xwin::Grab(box), drawn);
          return found.has_value();
        },
        2000);
    if (found) break;
  }
  EXPECT_TRUE(found.has_value()) << "the information icon drawn for the screen's pixels is not on the box";
  xwin::Focus(box);
  xwin::Xdotool("key Return");
  game.WaitGone(box);
  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

}  // namespace
