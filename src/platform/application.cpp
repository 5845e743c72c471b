// Start-up and shutdown of the one document, frame and view, around Qt's message loop.
#include "platform/application.h"

#include <QApplication>

#include "platform/document.h"
#include "platform/frame_window.h"
#include "platform/modal.h"
#include "platform/view.h"
#include "platform/view_widget.h"

namespace platform {

namespace {
Application* g_current = nullptr;
}

Application::Application() { g_current = this; }

Application::~Application() {
  if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::OnFileNew() {
  if (!template_.createDocument || !template_.createFrame || !template_.createView) return false;
  document_ = template_.createDocument();
  if (!document_ || !document_->OnNewDocument()) return false;
  frame_ = template_.createFrame();
  if (!frame_) return false;
  view_ = template_.createView();
  if (!view_) return false;
  frame_->CreateClient(view_.get(), document_.get(), template_.clientSize);
  SetModalUi(frame_.get());
  view_->OnInitialUpdate();
  return true;
}

bool Application::ProcessShellCommand() { return OnFileNew(); }

int Application::Run(int argc, char** argv) {
  QApplication qt(argc, argv);
  qt.setQuitOnLastWindowClosed(true);
  if (!StartApplication()) return 1;
  const int code = qt.exec();
  CloseDocument();
  return code;
}

void Application::CloseDocument() {
  // The window goes first, so no event reaches the view while it is destroyed; the view then waits
  // for its tone workers while the sound output still exists.
  if (frame_ && GetModalUi() == frame_.get()) SetModalUi(nullptr);
  frame_.reset();
  const bool hadView = view_ != nullptr;
  view_.reset();
  if (hadView) OnViewDestroyed();
  document_.reset();
}

}  // namespace platform
