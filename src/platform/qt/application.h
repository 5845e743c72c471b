// The application: one document type bound to its document, frame and view, and the message loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/geometry.h"

namespace platform {

class Document;
class FrameWindow;
class View;

struct DocTemplate {
  int resourceId = 0;
  std::function<std::unique_ptr<Document>()> createDocument;
  std::function<std::unique_ptr<FrameWindow>()> createFrame;
  std::function<std::unique_ptr<View>()> createView;
  Size clientSize;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs start-up and then the message loop; the process's exit code.
  int Run(int argc, char** argv);

  // Start-up of one run: false ends the program without a main window.
  virtual bool StartApplication() = 0;

  // The one application object of the process, once constructed; null before and after.
  static Application* Current();

  FrameWindow* MainWindow() const { return frame_.get(); }
  View* ActiveView() const { return view_.get(); }
  Document* ActiveDocument() const { return document_.get(); }

 protected:
  void AddDocTemplate(DocTemplate docTemplate) { template_ = std::move(docTemplate); }
  // Carries out an empty command line: a new document with its frame and view, given its first
  // update. False on failure.
  bool ProcessShellCommand();
  // Creates the document, frame and view anew and gives the view its initial update.
  virtual bool OnFileNew();
  // Called after the view is destroyed and before the frame goes, at exit.
  virtual void OnViewDestroyed() {}
  // Destroys the frame, the view and the document, in that order; nothing once they are gone.
  // Run does it after the message loop; a derived application's destructor does it when started
  // without Run, while its own members still exist.
  void CloseDocument();

 private:
  DocTemplate template_;
  std::unique_ptr<Document> document_;
  std::unique_ptr<FrameWindow> frame_;
  std::unique_ptr<View> view_;
};

}  // namespace platform
