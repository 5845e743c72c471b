// The application object: start-up of the one document, frame and game view, and its commands.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/commands.h"
#include "platform/qt/application.h"
#include "platform/sound_output.h"
#include "res/resource_ids.h"

class CGlowtraceApp : public platform::Application, public platform::TableCommandTarget<CGlowtraceApp> {
 public:
  // Closes a document still open, as when started without the message loop of Run.
  ~CGlowtraceApp() override;
  bool StartApplication() override;
  // Help > About: the modal About box.
  void OnAppAbout();
  // File > Exit: closes the main window as its close box does; the document is never modified,
  // so nothing is asked and nothing is written.
  void OnAppExit();
  // The new-document command. Start-up reaches it; New Game never does, since the view binds
  // the same command and is asked first.
  void OnFileNewCommand();
  // The open-document command, reached only by Ctrl+O. The document has no content to read, so
  // there is nothing to open.
  void OnFileOpen() {}

  // The data directory `directory` could not be used, for `reason`: once the main window is shown,
  // a box tells the player so, and where the scores are kept instead (the working directory).
  void NoteDataDirectoryFailure(std::string directory, std::string reason);

  static std::span<const platform::CommandEntry<CGlowtraceApp>> CommandTable();

  // The application object, as the view's About button reaches it; null when there is none.
  static CGlowtraceApp* Instance() { return static_cast<CGlowtraceApp*>(platform::Application::Current()); }

 protected:
  // The sound output goes only after the view, which waits for its tone workers.
  void OnViewDestroyed() override;

 private:
  std::unique_ptr<platform::SoundOutput> sound_;
  std::string data_dir_failure_;  // the box's text; empty when there is nothing to tell
};
