// The program's own options: what each argument list runs, prints and exits with.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using cli::Action;

// A table pairs argument lists with the action, exit code, message and data-directory flag
// expected for them. One parameterized test sends each row through the real parser and compares
// the whole outcome. The expected help text is itself taken from the parser's answer to --help, so
// the help rows check that other spellings and combinations give that same text, while the tests
// after the table check what the help and version texts contain. The expected texts must stay
// defined above the table: objects in one file are initialized in order, and the rows copy them.
struct ArgumentCase {
  const char* name;
  std::vector<std::string> arguments;  // after the program name
  Action action;
  int exitCode;
  std::string message;  // exact when the action prints; empty for Run
  // Rows that leave this out still assert that the flag is off, as when --data-dir is only the
  // value of -qwindowtitle.
  bool inDataDirectory = false;
};

// Keeps test names readable: the case's name, not a byte dump.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

// The pointers in argv borrow from `arguments`, which outlives the call. For {"-x"} the vector
// holds "glowtrace", "-x" and a null, so the parser gets a count of 2.
cli::Outcome Parse(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"glowtrace"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  // main's argv ends with a null pointer that argc does not count, hence the size minus one below.
  argv.push_back(nullptr);
  return cli::ParseCommandLine(static_cast<int>(argv.size() - 1), argv.data());
}

// `line` comes without the program name or a newline; both are added here, so a change to the hint
// line needs one edit.
std::string Refusal(const std::string& line) {
  return "glowtrace: " + line + "\nTry 'glowtrace --help' for more information.\n";
}

const std::string kVersionLine = std::string("Glowtrace ") + GLOWTRACE_VERSION + "\n";
const std::string kHelp = Parse({"--help"}).message;

class CommandLineCases : public ::testing::TestWithParam<ArgumentCase> {};

// EXPECT rather than ASSERT, so a failing row reports every field that differs.
TEST_P(CommandLineCases, DecidesActionExitCodeAndMessage) {
  const ArgumentCase& c = GetParam();
  const cli::Outcome outcome = Parse(c.arguments);
  EXPECT_EQ(outcome.action, c.action);
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  EXPECT_EQ(outcome.message, c.message);
  EXPECT_EQ(outcome.inDataDirectory, c.inDataDirectory);
}

// Names must be unique and made of letters and digits, since they become test names. Rows mixing
// options fix the precedence: --help beats an earlier --version, but --foo after --help still
// exits with 2.
const ArgumentCase kCases[] = {
    {"NoArguments", {}, Action::Run, 0, ""},
    {"QtPlatformValueApart", {"-platform", "offscreen"}, Action::Run, 0, ""},
    {"QtOptionWithTwoDashes", {"--platform", "xcb"}, Action::Run, 0, ""},
    {"QtStyleAfterEquals", {"-style=Fusion"}, Action::Run, 0, ""},
    {"QtStyleAndSheetApart", {"-style", "Fusion", "-stylesheet", "look.qss"}, Action::Run, 0, ""},
    {"QtDisplayAndFlag", {"-display", ":1", "-reverse"}, Action::Run, 0, ""},
    {"QtXcbAliases", {"-geometry", "800x600+0+0", "-title", "t", "-name", "n"}, Action::Run, 0, ""},
    {"QtDebuggerAfterEquals", {"-qmljsdebugger=port:3768"}, Action::Run, 0, ""},
    // A Qt option's value is its own, even when it looks like one of ours.
    {"ValueThatLooksLikeHelp", {"-qwindowtitle", "--help"}, Action::Run, 0, ""},
    {"DataDirectory", {"--data-dir"}, Action::Run, 0, "", true},
    {"DataDirectoryBesideQtOptions", {"-platform", "xcb", "--data-dir", "-reverse"}, Action::Run, 0, "", true},
    {"ValueThatLooksLikeDataDir", {"-qwindowtitle", "--data-dir"}, Action::Run, 0, ""},

    {"VersionLong", {"--version"}, Action::PrintAndExit, 0, kVersionLine},
    {"VersionShort", {"-v"}, Action::PrintAndExit, 0, kVersionLine},
    {"VersionBesideQtOption", {"-platform", "offscreen", "--version"}, Action::PrintAndExit, 0, kVersionLine},
    {"HelpShort", {"-h"}, Action::PrintAndExit, 0, kHelp},
    {"HelpWinsOverVersion", {"--version", "--help"}, Action::PrintAndExit, 0, kHelp},

    {"UnknownLong", {"--foo"}, Action::Fail, 2, Refusal("unknown option '--foo'")},
    {"UnknownShort", {"-x"}, Action::Fail, 2, Refusal("unknown option '-x'")},
    {"NearMissOfOurs", {"--versions"}, Action::Fail, 2, Refusal("unknown option '--versions'")},
    {"DataDirTakesNoValue", {"--data-dir=/tmp"}, Action::Fail, 2, Refusal("unknown option '--data-dir=/tmp'")},
    {"DataDirOneDash", {"-data-dir"}, Action::Fail, 2, Refusal("unknown option '-data-dir'")},
    {"UnknownBesideHelp", {"--help", "--foo"}, Action::Fail, 2, Refusal("unknown option '--foo'")},
    {"FirstMistakeNamed", {"--bar", "--foo"}, Action::Fail, 2, Refusal("unknown option '--bar'")},
    {"QtOptionMissingValue", {"-platform"}, Action::Fail, 2, Refusal("missing value for option '-platform'")},
    // Qt would ignore these forms silently, so they are refused rather than passed on.
    {"EqualsWhereQtTakesNone",
     {"-platform=offscreen"},
     Action::Fail,
     2,
     Refusal("unknown option '-platform=offscreen'")},
    {"ValueOnQtFlag", {"-reverse=yes"}, Action::Fail, 2, Refusal("unknown option '-reverse=yes'")},
    {"DebuggerWithoutEquals", {"-qmljsdebugger"}, Action::Fail, 2, Refusal("unknown option '-qmljsdebugger'")},
    {"FileArgument", {"GLOWTRACE.DAT"}, Action::Fail, 2, Refusal("unexpected argument 'GLOWTRACE.DAT'")},
    {"LoneDash", {"-"}, Action::Fail, 2, Refusal("unexpected argument '-'")},
    {"EmptyArgument", {""}, Action::Fail, 2, Refusal("unexpected argument ''")},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ArgumentCase>& testInfo) { return testInfo.param.name; });

// regex_match must consume the whole message, so a second line fails, and so does a two-part
// number such as 1.0.
TEST(CommandLine, VersionIsOneLineNamingTheProgram) {
  EXPECT_TRUE(std::regex_match(Parse({"--version"}).message, std::regex("Glowtrace [0-9]+\\.[0-9]+\\.[0-9]+\n")));
}

TEST(CommandLine, HelpIsAShortUsageOfEveryOption) {
  EXPECT_TRUE(kHelp.starts_with("Usage: glowtrace"));
  EXPECT_TRUE(kHelp.ends_with("\n"));
  // The text ends with a newline, so counting newlines counts lines: 15 at most.
  EXPECT_LE(std::count(kHelp.begin(), kHelp.end(), '\n'), 15);
  EXPECT_NE(kHelp.find("--help"), std::string::npos);
  EXPECT_NE(kHelp.find("--version"), std::string::npos);
  EXPECT_NE(kHelp.find("--data-dir"), std::string::npos);
  EXPECT_NE(kHelp.find("GLOWTRACE.DAT"), std::string::npos);
  // All keys share one check, so the failure message names the missing one.
  for (const char* key : {"1 to 8", "keypad", "Ctrl+N", "F1", "Ctrl+Q", "Orca"}) {
    EXPECT_NE(kHelp.find(key), std::string::npos) << key;
  }
}

}  // namespace
