// The main frame's window settings, its menu bar and accelerators, and the chain its commands take.
#include "app/main_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "app/glowtrace_app.h"
#include "app/main_menu.h"
#include "platform/qt/built_in_icon.h"
#include "platform/qt/menu_bar.h"
#include "platform/view.h"

CMainFrame::CMainFrame() : router_([this] { return CommandChain(); }) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  icon_ = platform::BuiltInIcon(kIconSizes);
  menu_ = new platform::MenuBar(this, router_, MainMenu(), MainAccelerators());
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::event(QEvent* event) {
  // The native window exists once the frame is shown: watch it for its first exposure.
  if (event->type() == QEvent::Show && !icon_.isNull() && windowHandle()) windowHandle()->installEventFilter(this);
  return FrameWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // An exposed window is painted and its pixels sent to the screen while the exposure is handled;
  // a call queued now runs once the first frame is up.
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() && !icon_.isNull()) {
    windowHandle()->removeEventFilter(this);
    QTimer::singleShot(0, this, [this, icon = icon_] { setWindowIcon(icon); });
    icon_ = QIcon();
  }
  return FrameWindow::eventFilter(watched, event);
}

platform::CommandRouter::Chain CMainFrame::CommandChain() {
  CGlowtraceApp* app = CGlowtraceApp::Instance();
  platform::CommandTarget* view = app ? dynamic_cast<platform::CommandTarget*>(app->ActiveView()) : nullptr;
  return {view, &documentCommands_, this, app};
}
