// The main frame's window settings, its menu bar and accelerators, and the chain its commands take.
#include "app/main_frame.h"

#include "app/glowtrace_app.h"
#include "app/main_menu.h"
#include "platform/qt/built_in_icon.h"
#include "platform/qt/menu_bar.h"
#include "platform/view.h"

CMainFrame::CMainFrame() : router_([this] { return CommandChain(); }) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  const QIcon icon = platform::BuiltInIcon(kIconSizes);
  if (!icon.isNull()) setWindowIcon(icon);
  menu_ = new platform::MenuBar(this, router_, MainMenu(), MainAccelerators());
}

CMainFrame::~CMainFrame() = default;

platform::CommandRouter::Chain CMainFrame::CommandChain() {
  CGlowtraceApp* app = CGlowtraceApp::Instance();
  platform::CommandTarget* view = app ? dynamic_cast<platform::CommandTarget*>(app->ActiveView()) : nullptr;
  return {view, &documentCommands_, this, app};
}
