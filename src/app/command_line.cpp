// Reads the command line: our --help and --version, Qt's own options passed through, the rest refused.
#include "app/command_line.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "platform/translate.h"

namespace cli {

namespace {

struct QtOption {
  std::string_view name;  // without its leading dash
  bool takesValue;        // the value is the next argument
  bool valueAfterEquals;  // Qt also reads "-name=value"
};

// The options QApplication and the xcb platform read themselves. Qt accepts each with one dash or
// two, so both are let through; "=value" only where Qt parses it, since Qt silently ignores the
// rest and the user would never learn the option did nothing.
constexpr std::array<QtOption, 24> kQtOptions = {{
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"session", true, false},
    {"display", true, false},
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", false, true},
    {"reverse", false, false},
    {"widgetcount", false, false},
    {"testability", false, false},
    {"nograb", false, false},
    {"dograb", false, false},
    {"sync", false, false},
    {"fontengine", false, true},
}};

constexpr const char* kTryHelp =
    GLOWTRACE_TRANSLATE_NOOP("CommandLine", "Try 'glowtrace --help' for more information.\n");

constexpr const char* kUsage = GLOWTRACE_TRANSLATE_NOOP(
    "CommandLine",
    "Usage: glowtrace [OPTION]...\n"
    "Glowtrace, a memory game: watch the lamps on the star light up, then click them in the same order.\n"
    "\n"
    "      --data-dir   run in ~/.local/share/glowtrace (or $XDG_DATA_HOME/glowtrace), as menus start it\n"
    "  -h, --help       print this help and exit\n"
    "  -v, --version    print the version and exit\n"
    "\n"
    "Qt's own options work too, for example -platform NAME, -display HOST:SCREEN, -style NAME,\n"
    "-stylesheet FILE, -qwindowgeometry WxH+X+Y, -reverse.\n"
    "The high scores are kept in GLOWTRACE.DAT in the directory the game runs in.\n"
    "\n"
    "Keys: 1 to 8 press the lamps, the keypad's digits by place (8 the top lamp, then clockwise\n"
    "9 6 3 2 1 4 7); between games a lamp key plays its tone. Ctrl+N new game, F1 How to Play,\n"
    "Ctrl+Q quit. A screen reader such as Orca says the game's turns; Orca's desktop layout takes\n"
    "the keypad for itself, so with Orca running play with the main row's keys.\n");

Outcome Refuse(const char* what, std::string_view argument) {
  std::string message = "glowtrace: ";
  message += platform::Translate("CommandLine", what);
  message += " '";
  message += argument;
  message += "'\n";
  message += platform::Translate("CommandLine", kTryHelp);
  return {Action::Fail, std::move(message), kUsageExitCode};
}

// The Qt option an argument names, and whether it carries its value after '='; null if none.
const QtOption* FindQtOption(std::string_view argument, bool& hasInlineValue) {
  std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
  const std::size_t equals = name.find('=');
  hasInlineValue = equals != std::string_view::npos;
  if (hasInlineValue) name = name.substr(0, equals);
  for (const QtOption& option : kQtOptions) {
    if (option.name != name) continue;
    const bool isFlag = !option.takesValue && !option.valueAfterEquals;
    if (hasInlineValue ? option.valueAfterEquals : (option.takesValue || isFlag)) return &option;
  }
  return nullptr;
}

}  // namespace

Outcome ParseCommandLine(int argc, const char* const* argv) {
  bool wantsHelp = false;
  bool wantsVersion = false;
  bool inDataDirectory = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i] ? argv[i] : "";
    if (argument == "-h" || argument == "--help") {
      wantsHelp = true;
      continue;
    }
    if (argument == "-v" || argument == "--version") {
      wantsVersion = true;
      continue;
    }
    if (argument == "--data-dir") {
      inDataDirectory = true;
      continue;
    }
    if (argument.size() < 2 || argument[0] != '-') {
      return Refuse(GLOWTRACE_TRANSLATE_NOOP("CommandLine", "unexpected argument"), argument);
    }
    bool hasInlineValue = false;
    const QtOption* option = FindQtOption(argument, hasInlineValue);
    if (!option) return Refuse(GLOWTRACE_TRANSLATE_NOOP("CommandLine", "unknown option"), argument);
    if (option->takesValue && !hasInlineValue) {
      if (i + 1 >= argc) return Refuse(GLOWTRACE_TRANSLATE_NOOP("CommandLine", "missing value for option"), argument);
      ++i;
    }
  }
  // Every argument is checked first, so a mistake is reported even beside --help.
  if (wantsHelp) return {Action::PrintAndExit, platform::Translate("CommandLine", kUsage), 0};
  if (wantsVersion) return {Action::PrintAndExit, "Glowtrace " GLOWTRACE_VERSION "\n", 0};
  Outcome run;
  run.inDataDirectory = inDataDirectory;
  return run;
}

void PrintOutcome(const Outcome& outcome) {
  if (outcome.message.empty()) return;
  std::FILE* stream = outcome.action == Action::Fail ? stderr : stdout;
  std::fwrite(outcome.message.data(), 1, outcome.message.size(), stream);
  std::fflush(stream);
}

}  // namespace cli
