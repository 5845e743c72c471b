// The main frame's window settings, its menu bar and accelerators, and the chain its commands take.
#include "app/main_frame.h"

#include <QEvent>
#include <QTimer>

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
  const bool handled = FrameWindow::event(event);
  // The frame is painted with the view in one pass that ends with the window's pixels sent to the
  // screen; a call queued from its first paint runs once the first frame is up.
  if (event->type() == QEvent::Paint && !icon_.isNull()) {
    QTimer::singleShot(0, this, [this, icon = icon_] { setWindowIcon(icon); });
    icon_ = QIcon();
  }
  return handled;
}

platform::CommandRouter::Chain CMainFrame::CommandChain() {
  CGlowtraceApp* app = CGlowtraceApp::Instance();
  platform::CommandTarget* view = app ? dynamic_cast<platform::CommandTarget*>(app->ActiveView()) : nullptr;
  return {view, &documentCommands_, this, app};
}
