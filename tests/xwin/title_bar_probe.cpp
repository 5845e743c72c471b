// Reads a box's own title bar off a screenshot: its caption whole and the buttons beside it.
//
// title_bar_probe SHOT.png X Y WIDTH SCALE CAPTION
//   X, Y, WIDTH: the box's place and width on the compositor's output, in its logical pixels;
//   SCALE: the output's scale. The caption is found by its ink, drawn by the same title bar at a
//   width that shows it whole; beside it there must stand the window icon alone on the left and
//   one button on the right. Prints "close X Y", the close button's centre in the screenshot's
//   pixels, and exits 0; else says what is wrong and exits 1.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/qt/box_frame.h"
#include "platform/qt/frame_window.h"

namespace {

// Colour distance past which a pixel is ink rather than the bar's background; the faintest edge
// pixels of smoothed text count as neither, so two renderings of one text agree.
constexpr int kInk = 90;
// Share of the caption's ink that may differ between the reference and the shot.
constexpr double kTolerance = 0.03;

struct Bar {
  QImage image;
  QRgb background = 0;
  bool Ink(int x, int y) const {
    const QRgb p = image.pixel(x, y);
    return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
               std::abs(qBlue(p) - qBlue(background)) >
           kInk;
  }
  bool InkColumn(int x) const {
    for (int y = 0; y < image.height(); ++y)
      if (Ink(x, y)) return true;
    return false;
  }
};

Bar MakeBar(QImage image) {
  Bar bar{std::move(image), 0};
  bar.background = bar.image.pixel(1, 1);  // the margin before the icon
  return bar;
}

// Runs of ink columns in [from, to), a gap narrower than `join` columns joined into one.
std::vector<std::pair<int, int>> Runs(const Bar& bar, int from, int to, int join) {
  std::vector<std::pair<int, int>> runs;
  for (int x = from; x < to; ++x) {
    if (!bar.InkColumn(x)) continue;
    if (!runs.empty() && x - runs.back().second <= join) {
      runs.back().second = x;
    } else {
      runs.emplace_back(x, x);
    }
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: title_bar_probe SHOT.png X Y WIDTH SCALE CAPTION\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QImage shot(QString::fromLocal8Bit(argv[1]));
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), width = std::atoi(argv[4]);
  const double scale = std::atof(argv[5]);
  const QString caption = QString::fromUtf8(argv[6]);
  if (shot.isNull()) {
    std::printf("no screenshot\n");
    return 1;
  }
  const QMargins insets = platform::BoxTitleBar::Insets();
  const int barHeight = insets.top() - insets.bottom();
  const auto device = [scale](int logical) { return static_cast<int>(logical * scale + 0.5); };

  // The box's bar as the screen shows it.
  const QRect place(device(x + insets.left()), device(y + insets.bottom()),
                    device(width - insets.left() - insets.right()), device(barHeight));
  const Bar shown = MakeBar(shot.copy(place).convertToFormat(QImage::Format_RGB32));

  // The same caption in the same bar, wide enough for any caption.
  QWidget box;
  box.setWindowTitle(caption);
  platform::FrameBox(&box);
  auto* bar = box.findChild<platform::BoxTitleBar*>();
  bar->resize(1200, barHeight);  // a box never shown hears of no resize of its own
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Disabled, QPalette::WindowText, palette.color(QPalette::Active, QPalette::WindowText));
  bar->setPalette(palette);  // drawn as an active bar, which it cannot be off screen
  QImage wideImage(device(bar->width()), device(bar->height()), QImage::Format_RGB32);
  wideImage.setDevicePixelRatio(scale);
  bar->render(&wideImage);
  const Bar wide = MakeBar(wideImage);

  // The caption's ink between the icon's square and the close button's.
  const int side = device(barHeight);
  const int from = side / 2 + side, to = wide.image.width() - from;
  const auto inkRuns = Runs(wide, from, to, 1);
  if (inkRuns.empty()) {
    std::printf("the reference caption has no ink\n");
    return 1;
  }
  const int first = inkRuns.front().first, last = inkRuns.back().second;
  std::vector<QPoint> ink;
  for (int cx = first; cx <= last; ++cx)
    for (int cy = 0; cy < wide.image.height(); ++cy)
      if (wide.Ink(cx, cy)) ink.emplace_back(cx - first, cy);

  if (shown.image.height() != wide.image.height()) {
    std::printf("bar heights differ\n");
    return 1;
  }
  std::optional<int> at;
  for (int dx = 0; dx + (last - first) < shown.image.width() && !at; ++dx) {
    std::size_t differ = 0;
    for (int cx = 0; cx <= last - first; ++cx)
      for (int cy = 0; cy < wide.image.height(); ++cy)
        if (wide.Ink(first + cx, cy) != shown.Ink(dx + cx, cy)) ++differ;
    if (static_cast<double>(differ) <= static_cast<double>(ink.size()) * kTolerance) at = dx;
  }
  if (!at) {
    std::printf("the caption does not stand whole in the title bar\n");
    return 1;
  }

  // Beside the caption: the icon alone on its left, one button on its right.
  const int join = 2 * device(1) + 1;
  const auto left = Runs(shown, 0, *at, join);
  const auto right = Runs(shown, *at + (last - first) + 1, shown.image.width(), join);
  if (left.size() != 1) {
    std::printf("%zu things left of the caption, not the icon alone\n", left.size());
    return 1;
  }
  if (right.size() != 1) {
    std::printf("%zu buttons right of the caption, not a close button alone (columns", right.size());
    for (const auto& run : right) std::printf(" %d-%d", run.first, run.second);
    std::printf(" of %d)\n", shown.image.width());
    return 1;
  }
  std::printf("close %d %d\n", place.x() + (right[0].first + right[0].second) / 2, place.y() + place.height() / 2);
  return 0;
}
