// Start-up (the document template, the empty command line, the first show) and the application's commands.
#include "app/glowtrace_app.h"

#include <QGuiApplication>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/about_dlg.h"
#include "app/main_frame.h"
#include "board/artwork.h"
#include "game/glowtrace_doc.h"
#include "game/glowtrace_view.h"
#include "platform/modal.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/press_watch.h"
#include "platform/sound_module.h"
#include "platform/translate.h"
#include "platform/worker_threads.h"
#include "res/app_names.h"

namespace {

constexpr const char* kDataDirFailure =
    GLOWTRACE_TRANSLATE_NOOP("Messages", "The scores cannot be kept in %1 (%2).\n\nThey are kept in %3 instead.");

}  // namespace

bool CGlowtraceApp::StartApplication() {
  // Lets the desktop match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kAppId.data(), static_cast<qsizetype>(kAppId.size())));
  // The sound back ends and their libraries (some 5 MiB, and a tenth of a second to find a device)
  // are loaded on a thread of the output's once the player first presses a key or a button: no
  // sooner, so a start costs none of it, and early enough that a New Game's first tone, half a
  // second later at the earliest, finds the device open. A tone asked for earlier waits for it.
  // Every later press gets the output ready again, so that a stream closed while the game stood
  // idle is opened before the tone that may follow the press; so does every move of the pointer
  // once the module is loaded, as a player who paused mid-answer moves to a lamp before pressing
  // it, and the lamp's tone comes with the press. A press also has a worker thread parked for the
  // tone, the first one included.
  sound_ = platform::MakeOnDemandSoundOutput();
  platform::SetSoundOutput(sound_.get());
  platform::CallOnEachPress([] {
    if (platform::SoundOutput* output = platform::GetSoundOutput()) output->Prepare();
    platform::KeepAWorkerThreadParked();
  });
  platform::CallOnEachPointerMove([] {
    if (platform::SoundOutput* output = platform::GetSoundOutput()) output->PrepareCheaply();
  });
  AddDocTemplate({IDR_MAINFRAME, [] { return std::make_unique<CGlowtraceDoc>(); },
                  [] { return std::make_unique<CMainFrame>(); }, [] { return std::make_unique<CGlowtraceView>(); },
                  platform::Size{kClientWidth, kClientHeight}});
  if (!ProcessShellCommand()) return false;
  MainWindow()->show();
  // Over the window, so that a game started from the desktop's menu, with no terminal to read, says
  // where its scores go.
  if (!data_dir_failure_.empty()) platform::MessageBox(data_dir_failure_, platform::kBoxOk);
  return true;
}

void CGlowtraceApp::NoteDataDirectoryFailure(std::string directory, std::string reason) {
  std::error_code error;
  const std::string working = std::filesystem::current_path(error).string();
  std::string text = platform::Translate("Messages", kDataDirFailure);
  text = platform::FillIn(std::move(text), "%1", directory);
  text = platform::FillIn(std::move(text), "%2", reason);
  data_dir_failure_ = platform::FillIn(std::move(text), "%3", working);
}

std::span<const platform::CommandEntry<CGlowtraceApp>> CGlowtraceApp::CommandTable() {
  using A = CGlowtraceApp;
  static constexpr std::array<platform::CommandEntry<A>, 4> kTable = {{
      {ID_APP_ABOUT, &A::OnAppAbout},
      {ID_FILE_NEW, &A::OnFileNewCommand},
      {ID_FILE_OPEN, &A::OnFileOpen},
      {ID_APP_EXIT, &A::OnAppExit},
  }};
  return kTable;
}

void CGlowtraceApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

void CGlowtraceApp::OnAppExit() {
  if (platform::FrameWindow* frame = MainWindow()) frame->close();
}

void CGlowtraceApp::OnFileNewCommand() { OnFileNew(); }

CGlowtraceApp::~CGlowtraceApp() {
  CloseDocument();
  OnViewDestroyed();
}

void CGlowtraceApp::OnViewDestroyed() {
  // Another sound output (a test's) may be installed; only ours is taken away.
  if (platform::GetSoundOutput() == sound_.get()) platform::SetSoundOutput(nullptr);
  sound_.reset();
}
