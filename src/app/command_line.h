// The program's own command-line options, read before Qt or the sound output starts.
#pragma once

#include <string>

namespace cli {

enum class Action {
  Run,           // start the game; Qt receives the arguments unchanged
  PrintAndExit,  // print the message on standard output, exit with the code
  Fail,          // print the message on standard error, exit with the code
};

struct Outcome {
  Action action = Action::Run;
  std::string message;  // ends in a newline when not empty
  int exitCode = 0;
  bool inDataDirectory = false;  // Run: in the per-user data directory, not the working directory
};

inline constexpr int kUsageExitCode = 2;

// Reads argv[1..argc-1]. Qt's own options (one or two dashes, value apart or after '=') are left for
// QApplication; anything else that is not ours is refused with a message naming it.
Outcome ParseCommandLine(int argc, const char* const* argv);

// Prints an outcome's message on the stream its action calls for.
void PrintOutcome(const Outcome& outcome);

}  // namespace cli
