// The game's own windows in this process under X: what the view knows of the pointer when the
// windows over it change without the pointer moving.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

#include "app/glowtrace_app.h"
#include "game/glowtrace_view.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/view_widget.h"
#include "support/scratch_dir.h"
#include "xwin_support.h"

namespace {

enum { kAbout = 0, kHowToPlay = 2 };

// Runs the event loop, whichever one is running (a box's own too), calling `step` every 20 ms
// until it returns true; false if it never did within `timeoutMs`.
bool Drive(const std::function<bool()>& step, int timeoutMs = 20000) {
  QEventLoop loop;
  bool done = false;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (done || !step()) return;
    done = true;
    tick.stop();
    loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  tick.start(20);
  loop.exec();
  return done;
}

// Moves the pointer to `global` and waits until it is there (xdotool would wait for ever for a
// move to where the pointer is already).
void MoveTo(QPoint global) {
  if (QCursor::pos() == global) return;
  xwin::Xdotool("mousemove --sync " + std::to_string(global.x()) + " " + std::to_string(global.y()));
}

void ClickAt(QPoint global) {
  MoveTo(global);
  xwin::Xdotool("click 1");
}

// Moves the pointer to `global`, or a pixel beside it, until `seen` holds. Qt takes moves that
// arrive in one batch as one, and drops it when it ends where Qt last saw the pointer, which other
// programs may have moved away meanwhile; so the pointer goes back and forth, one batch each time.
bool PointAt(QPoint global, const std::function<bool()>& seen) {
  int moves = 0;
  return Drive([&] {
    if (seen()) return true;
    MoveTo(global + QPoint(moves++ % 2, 0));
    return false;
  });
}

// Counts the mouse releases that reach a widget, before it handles them.
class ReleaseCounter : public QObject {
 public:
  explicit ReleaseCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++count;
    return false;
  }
};

// The program's application object started in this process, its main window shown and painted.
class GameInProcess : public ::testing::Test {
 protected:
  GameInProcess() {
    QApplication::setQuitOnLastWindowClosed(false);
    started = app.StartApplication();
    if (!started) return;
    started = Drive([&] {
      return Frame()->windowHandle() && Frame()->windowHandle()->isExposed() && ViewWidget()->PaintCount() > 0;
    });
  }
  ~GameInProcess() override { QApplication::setQuitOnLastWindowClosed(true); }

  platform::FrameWindow* Frame() const { return app.MainWindow(); }
  platform::ViewWidget* ViewWidget() const { return Frame()->GetViewWidget(); }
  CGlowtraceView* View() const { return static_cast<CGlowtraceView*>(app.ActiveView()); }
  QPoint ButtonOnScreen(int button) const {
    const platform::Rect r = View()->ButtonRects()[static_cast<std::size_t>(button)];
    return ViewWidget()->mapToGlobal(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  }
  // Moves the pointer onto a board button and clicks once the view has seen it there.
  bool ClickBoardButton(int button) {
    if (!PointAt(ButtonOnScreen(button), [&] { return View()->HoverButton() == button; })) return false;
    xwin::Xdotool("click 1");
    return true;
  }

  ScratchDir dir;
  CGlowtraceApp app;
  bool started = false;
};

class BoxOverTheView : public GameInProcess, public ::testing::WithParamInterface<int> {};

// Guards the stale hover in a real window: the board button opens its box, a click on the box's OK
// closes it with the pointer over the board, and a second click there without a move reaches the
// view, which must not take it for a click on the button that opened the box.
TEST_P(BoxOverTheView, ClickAfterOkWithoutMovingOpensNoSecondBox) {
  ASSERT_TRUE(started);
  const ReleaseCounter releases(ViewWidget());
  int boxesOpened = 0;
  int phase = 0;
  ASSERT_TRUE(ClickBoardButton(GetParam())) << "the view never saw the pointer on the button";
  const bool finished = Drive([&] {
    QWidget* modal = QApplication::activeModalWidget();
    switch (phase) {
      case 0: {  // the box of the board button
        if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return false;
        ++boxesOpened;
        auto* ok = modal->findChild<QAbstractButton*>();
        if (!ok) return true;
        ClickAt(ok->mapToGlobal(ok->rect().center()));
        phase = 1;
        return false;
      }
      case 1:  // closed by its OK: the second click, where OK was
        if (modal) return false;
        EXPECT_EQ(View()->HoverButton(), -1) << "the view still takes the pointer for being over the button";
        xwin::Xdotool("click 1");
        phase = 2;
        return false;
      default:  // the second release reached the view, and its handler is done or has a box open
        if (modal) {
          ++boxesOpened;
          modal->close();
          return true;
        }
        return releases.count >= 2;
    }
  });
  ASSERT_TRUE(finished) << "stuck in phase " << phase;
  EXPECT_EQ(boxesOpened, 1);
}

INSTANTIATE_TEST_SUITE_P(BoardButtons, BoxOverTheView, ::testing::Values(kAbout, kHowToPlay),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(param.param == kAbout ? "About" : "HowToPlay");
                         });

// Guards the pointer's coming in without a move: a window over the About button goes away with the
// pointer on it, and the view takes the pointer for being on the button, as after a move there.
TEST_F(GameInProcess, WindowGoingAwayOverAButtonLeavesThePointerOnIt) {
  ASSERT_TRUE(started);
  const QPoint about = ButtonOnScreen(kAbout);
  // The pointer starts over the board, away from every button.
  ASSERT_TRUE(PointAt(ViewWidget()->mapToGlobal(QPoint(306, 297)), [&] { return View()->HoverButton() == -1; }));

  QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint);
  cover.setGeometry(about.x() - 60, about.y() - 40, 120, 80);
  cover.show();
  ASSERT_TRUE(Drive([&] { return cover.windowHandle() && cover.windowHandle()->isExposed(); }));
  ASSERT_TRUE(PointAt(about, [&] { return cover.underMouse(); }));
  EXPECT_EQ(View()->HoverButton(), -1) << "the view saw the pointer through the window over it";
  cover.hide();
  EXPECT_TRUE(Drive([&] { return View()->HoverButton() == kAbout; }))
      << "the view never heard that the pointer is over the About button";
}

}  // namespace
