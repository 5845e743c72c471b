// The game's own windows in this process under X: its boxes and dialogs as a window manager sees
// them, and what the view knows of the pointer when the windows over it change without a move.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "app/glowtrace_app.h"
#include "game/glowtrace_view.h"
#include "platform/modal.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/view_widget.h"
#include "scores/name_entry_dlg.h"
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

namespace {

// A window's property of 32-bit items, as the window manager reads it; empty when it has none.
std::vector<unsigned long> Property(unsigned long window, const char* name) {
  std::vector<unsigned long> values;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return values;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  XCloseDisplay(display);
  return values;
}

unsigned long AtomNamed(const char* name) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  const Atom atom = XInternAtom(display, name, False);
  XCloseDisplay(display);
  return atom;
}

// Motif's words for what a window offers: the hints' flags and their function and decoration bits.
constexpr unsigned long kMotifFunctions = 1, kMotifDecorations = 2;
constexpr unsigned long kMotifAll = 1;
constexpr unsigned long kMotifFunctionMinimise = 8, kMotifFunctionMaximise = 16;
constexpr unsigned long kMotifDecorationMinimise = 32, kMotifDecorationMaximise = 64;

struct BoxCase {
  const char* name;
  bool messageBox;  // else a dialog from a template
  bool titleBar;
  std::function<void(CGlowtraceApp&, CGlowtraceView&)> open;
};

class BoxWindow : public GameInProcess, public ::testing::WithParamInterface<BoxCase> {};

// Guards what a window manager reads of every box and dialog: a dialog transient for the main
// window that offers neither minimise nor maximise, in Motif's and the EWMH's words; and a
// message box wide enough for its caption in a title bar that has those buttons all the same.
TEST_P(BoxWindow, IsATransientDialogWithoutMinimiseOrMaximise) {
  ASSERT_TRUE(started);
  const BoxCase& c = GetParam();
  const bool openbox = xwin::WindowManagerName() == "Openbox";
  QTimer::singleShot(0, [&] { c.open(app, *View()); });
  const bool seen = Drive([&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return false;
    const unsigned long window = modal->winId();
    EXPECT_EQ(Property(window, "WM_TRANSIENT_FOR"), std::vector<unsigned long>{Frame()->winId()});
    const auto types = Property(window, "_NET_WM_WINDOW_TYPE");
    EXPECT_FALSE(types.empty());
    if (!types.empty()) {
      // Openbox leaves minimise and maximise off a title bar only for a helper type: a box with a
      // title bar is a toolbar to it, and a dialog to whoever reads the type after.
      if (openbox && c.titleBar) {
        EXPECT_EQ(types,
                  (std::vector{AtomNamed("_NET_WM_WINDOW_TYPE_TOOLBAR"), AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG")}));
      } else {
        EXPECT_EQ(types[0], AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG"));
      }
    }
    if (openbox && c.titleBar) {
      // What openbox made of it, as it tells it: a close button, and neither minimise nor maximise.
      const auto actions = Property(window, "_NET_WM_ALLOWED_ACTIONS");
      const auto allows = [&](const char* action) {
        return std::find(actions.begin(), actions.end(), AtomNamed(action)) != actions.end();
      };
      if (actions.empty()) return false;  // not managed yet
      EXPECT_TRUE(allows("_NET_WM_ACTION_CLOSE"));
      EXPECT_FALSE(allows("_NET_WM_ACTION_MINIMIZE"));
      EXPECT_FALSE(allows("_NET_WM_ACTION_MAXIMIZE_HORZ") || allows("_NET_WM_ACTION_MAXIMIZE_VERT"));
    }
    const auto motif = Property(window, "_MOTIF_WM_HINTS");
    EXPECT_GE(motif.size(), 3u);
    if (motif.size() >= 3) {
      EXPECT_TRUE(motif[0] & kMotifDecorations) << "the decorations are left to the window manager";
      EXPECT_FALSE(motif[2] & (kMotifAll | kMotifDecorationMinimise | kMotifDecorationMaximise)) << motif[2];
      if (motif[0] & kMotifFunctions) {
        EXPECT_FALSE(motif[1] & (kMotifAll | kMotifFunctionMinimise | kMotifFunctionMaximise)) << motif[1];
      }
    }
    if (c.messageBox) {
      EXPECT_GE(modal->width(), platform::TitleBarWidth(modal->windowTitle())) << "the caption would be cut short";
      // Qt's X11 look puts icons on a box's standard buttons; these carry their text alone.
      for (const QAbstractButton* button : qobject_cast<QMessageBox*>(modal)->buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
      const auto* icon = modal->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
      EXPECT_TRUE(icon && !icon->pixmap().isNull()) << "no icon";
      if (icon) {
        EXPECT_EQ(icon->pixmap().devicePixelRatio(), modal->devicePixelRatioF()) << "not drawn for the screen";
      }
    }
    modal->close();
    return true;
  });
  EXPECT_TRUE(seen) << "the box never showed";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxWindow,
    ::testing::Values(BoxCase{"About", false, true, [](CGlowtraceApp& a, CGlowtraceView&) { a.OnAppAbout(); }},
                      BoxCase{"HowToPlay", true, true, [](CGlowtraceApp&, CGlowtraceView& v) { v.OnHowToPlay(); }},
                      BoxCase{
                          "YouLose", true, true,
                          [](CGlowtraceApp&, CGlowtraceView&) { platform::MessageBox("You Lose!", platform::kBoxOk); }},
                      BoxCase{"NameEntry", false, false,
                              [](CGlowtraceApp&, CGlowtraceView&) {
                                CNameEntryDlg dialog("New high score!");
                                dialog.DoModal();
                              }}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

// Guards the How to Play box on a 1280-pixel screen: wide enough that each of its seven numbered
// lines stands on a line of its own, none wrapped.
TEST_F(GameInProcess, HowToPlayShowsEachOfItsSevenLinesWhole) {
  ASSERT_TRUE(started);
  ASSERT_EQ(QApplication::primaryScreen()->geometry().width(), 1280);
  QTimer::singleShot(0, [&] { View()->OnHowToPlay(); });
  const bool seen = Drive([&] {
    QWidget* modal = QApplication::activeModalWidget();
    // A window manager grants a top-level window its size in its own time, and until then the box
    // may still be laid out at the size Qt first gave it; the box is read as shown, at its own size.
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return false;
    if (modal->size() != modal->maximumSize()) return false;
    const auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    EXPECT_NE(label, nullptr);
    if (label) {
      const QStringList lines = label->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      EXPECT_EQ(lines.size(), 7);
      const QFontMetrics metrics(label->font());
      for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
      }
      // One row for each line and one for the empty line after the last break, no more.
      const int rows = static_cast<int>(label->text().count(QLatin1Char('\n'))) + 1;
      EXPECT_LE(label->contentsRect().height(), rows * metrics.lineSpacing()) << "a line wrapped";
    }
    modal->close();
    return true;
  });
  EXPECT_TRUE(seen) << "the box never showed";
}

}  // namespace
