// Entry point: reads the program's own options, then runs the Glowtrace application.
#include "app/command_line.h"
#include "app/glowtrace_app.h"

int main(int argc, char** argv) {
  // Decided before the application object exists, so --help and --version never open a window or
  // the sound device.
  const cli::Outcome outcome = cli::ParseCommandLine(argc, argv);
  if (outcome.action != cli::Action::Run) {
    cli::PrintOutcome(outcome);
    return outcome.exitCode;
  }
  CGlowtraceApp app;
  return app.Run(argc, argv);
}
