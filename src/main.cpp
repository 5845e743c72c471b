// Entry point: reads the program's own options, then runs the Glowtrace application.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/glowtrace_app.h"
#include "platform/qt/translation.h"
#include "platform/sound_backend.h"
#include "platform/translate.h"

int main(int argc, char** argv) {
  // The environment changes here, while this is the only thread; never once Qt's or the sound
  // output's threads run, since they read it.
  platform::PrepareSoundOutput();
  // Chosen first, so the help and the refusals speak the player's language too.
  platform::UsePlayerLanguage();
  // Decided before the application object exists, so --help and --version never open a window or
  // the sound device.
  const cli::Outcome outcome = cli::ParseCommandLine(argc, argv);
  if (outcome.action != cli::Action::Run) {
    cli::PrintOutcome(outcome);
    return outcome.exitCode;
  }
  std::string directory, reason;
  if (outcome.inDataDirectory) {
    // The game still starts: its scores then stay where it was started, and a score file it cannot
    // write there is reported as always.
    directory = datadir::UserDataDirectory();
    reason = datadir::Enter(directory);
    if (!reason.empty()) {
      const std::string message = platform::FillIn(
          platform::Translate("CommandLine", "cannot run in the data directory (%1); staying in the working directory"),
          "%1", reason);
      std::fprintf(stderr, "glowtrace: %s\n", message.c_str());
    }
  }
  CGlowtraceApp app;
  if (!reason.empty()) app.NoteDataDirectoryFailure(directory.empty() ? "~/.local/share/glowtrace" : directory, reason);
  return app.Run(argc, argv);
}
