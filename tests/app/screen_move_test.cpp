// The main window carried between screens of different pixel ratios: the view repaints for the
// screen it lands on, with the frame composed at that screen's scale, and again on its way back.
// Needs the screens of screens.json; ctest's AcrossScreens entry provides them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "app/glowtrace_app.h"
#include "app/main_frame.h"
#include "game/glowtrace_view.h"
#include "offscreen_window.h"
#include "platform/qt/view_widget.h"
#include "support/frame_probe.h"
#include "support/game_rig.h"

namespace {

class AcrossScreens : public ::testing::Test {
 protected:
  AcrossScreens() {
    QApplication::setQuitOnLastWindowClosed(false);
    const offscreen::QuietSizeHints quiet;
    started = app.StartApplication();
  }
  ~AcrossScreens() override { QApplication::setQuitOnLastWindowClosed(true); }

  CMainFrame* Frame() const { return static_cast<CMainFrame*>(app.MainWindow()); }
  CGlowtraceView* View() const { return static_cast<CGlowtraceView*>(app.ActiveView()); }
  platform::ViewWidget* Widget() const { return Frame()->findChild<platform::ViewWidget*>(); }

  // Runs the event loop until `done`, as the window system's events would arrive; false if never.
  static bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) QApplication::processEvents();
    return done();
  }

  // Puts the frame where a window manager would when the user drags it onto `screen`, then lets
  // every event that follows be handled.
  void MoveOnto(QScreen* screen) {
    const offscreen::QuietSizeHints quiet;
    Frame()->move(screen->geometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(Until([&] { return Frame()->screen() == screen; })) << "Qt never saw the window change screens";
    QApplication::processEvents();
  }

  // How many of the device pixels that the window holds for the view differ from the frame that
  // a fresh view, with nothing kept from other scales, composes at the window's scale for the
  // lamp the chase has lit; -1 when the window's pixels are not at that scale. The view's share of
  // the window runs between its edges rounded to device pixels, which at fractional scales may
  // leave the frame's last column or row outside it.
  int WrongPixelsShown() const {
    platform::ViewWidget* widget = Widget();
    const double scale = widget->devicePixelRatioF();
    QPaintDevice* device = Frame()->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return -1;
    const QImage& held = *static_cast<QImage*>(device);
    if (held.devicePixelRatio() != scale) return -1;
    GameRig fresh;
    if (!(fresh.host.client == widget->ClientRect())) return -1;
    CGlowtraceView::ReviewState state;
    state.litLamp = View()->LitLamp();
    fresh.view.ApplyReviewState(state);
    const auto composed = frame_probe::Compose(fresh.view, fresh.host.client, scale);
    const QRect client(widget->mapTo(Frame(), QPoint(0, 0)), widget->size());
    auto edge = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    const QRect shown(QPoint(edge(client.left()), edge(client.top())),
                      QPoint(edge(client.left() + client.width()) - 1, edge(client.top() + client.height()) - 1));
    if (!held.rect().contains(shown) || composed->Width() - shown.width() > 1 ||
        composed->Height() - shown.height() > 1)
      return -1;
    int wrong = 0;
    for (int y = 0; y < std::min(shown.height(), composed->Height()); ++y)
      for (int x = 0; x < std::min(shown.width(), composed->Width()); ++x)
        wrong += (held.pixel(shown.left() + x, shown.top() + y) & 0xFFFFFFu) != composed->PixelAt(x, y);
    return wrong;
  }

  ScratchDir dir;
  CGlowtraceApp app;
  bool started = false;
};

// Guards redrawing on a change of screen: moved from the 1x screen to the 2x one the view paints
// again, and what the window then holds is the frame composed at 2x, not the 1x frame kept or
// enlarged; on to screens of 1.5x and 1.25x, each its own resampling, none kept from the last;
// moved back, the 1x frame once more.
TEST_F(AcrossScreens, ViewRepaintsAtTheScaleOfTheScreenItIsMovedTo) {
  std::map<double, QScreen*> byScale;
  for (QScreen* screen : QGuiApplication::screens()) byScale[screen->devicePixelRatio()] = screen;
  if (!byScale.contains(1.0) || !byScale.contains(1.25) || !byScale.contains(1.5) || !byScale.contains(2.0))
    GTEST_SKIP() << "needs screens at 1x, 1.25x, 1.5x and 2x; ctest's AcrossScreens entry gives them";
  QScreen* plain = byScale.at(1.0);
  ASSERT_TRUE(started);
  platform::ViewWidget* widget = Widget();
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(Until([&] { return widget->PaintCount() > 0; })) << "the view was never painted";
  if (Frame()->screen() != plain) MoveOnto(plain);
  ASSERT_EQ(widget->devicePixelRatioF(), 1.0);
  EXPECT_EQ(WrongPixelsShown(), 0) << "at the start";
  for (QScreen* screen : {byScale.at(2.0), byScale.at(1.5), byScale.at(1.25), plain}) {
    SCOPED_TRACE(screen->name().toStdString());
    const std::uint64_t paints = widget->PaintCount();
    MoveOnto(screen);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([&] { return widget->PaintCount() > paints; })) << "the view was never repainted";
    EXPECT_EQ(widget->devicePixelRatioF(), screen->devicePixelRatio());
    EXPECT_EQ(WrongPixelsShown(), 0);
  }
}

}  // namespace
