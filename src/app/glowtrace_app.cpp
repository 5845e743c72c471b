// Start-up: the document template, the empty command line, the first show of the main window.
#include "app/glowtrace_app.h"

#include "app/glowtrace_doc.h"
#include "app/main_frame.h"
#include "game/glowtrace_view.h"
#include "platform/frame_window.h"

bool CGlowtraceApp::StartApplication() {
  AddDocTemplate({IDR_MAINFRAME,
                  [] { return std::make_unique<CGlowtraceDoc>(); },
                  [] { return std::make_unique<CMainFrame>(); },
                  [] { return std::make_unique<CGlowtraceView>(); },
                  QSize(kClientWidth, kClientHeight)});
  if (!ProcessShellCommand()) return false;
  MainWindow()->show();
  return true;
}

void CGlowtraceApp::OnAppAbout() {}
