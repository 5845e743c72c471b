// The per-user data directory of a menu-started game: which one, made with its parents, entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/data_dir.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

struct DirectoryCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  std::string expected;
};

class DataDirectoryCases : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DataDirectoryCases, FromTheEnvironment) {
  const DirectoryCase& c = GetParam();
  EXPECT_EQ(datadir::UserDataDirectory(c.xdgDataHome, c.home), c.expected);
}

const DirectoryCase kDirectoryCases[] = {
    {"XdgDataHomeFirst", "/srv/data", "/home/ann", "/srv/data/glowtrace"},
    {"HomeWithoutXdgDataHome", nullptr, "/home/ann", "/home/ann/.local/share/glowtrace"},
    {"EmptyXdgDataHomeIsUnset", "", "/home/ann", "/home/ann/.local/share/glowtrace"},
    // A relative path would depend on where the game was started, which is what it is meant to escape.
    {"RelativeXdgDataHomeIgnored", "data", "/home/ann", "/home/ann/.local/share/glowtrace"},
    {"NeitherAbsolute", "data", "ann", ""},
    {"NeitherSet", nullptr, nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(DataDirectory, DataDirectoryCases, ::testing::ValuesIn(kDirectoryCases),
                         [](const ::testing::TestParamInfo<DirectoryCase>& testInfo) { return testInfo.param.name; });

TEST(DataDirectory, ThisProcessReadsXdgDataHomeThenHome) {
  const ScopedEnv home("HOME", "/home/bob");
  {
    const ScopedEnv xdg("XDG_DATA_HOME", "/var/lib/bob");
    EXPECT_EQ(datadir::UserDataDirectory(), "/var/lib/bob/glowtrace");
  }
  const ScopedEnv xdg("XDG_DATA_HOME", "");
  EXPECT_EQ(datadir::UserDataDirectory(), "/home/bob/.local/share/glowtrace");
}

// Guards the first desktop start on a fresh account: every missing level is made private to the
// user, and the game then runs inside the last one.
TEST(DataDirectory, EnterMakesMissingParentsPrivateAndEntersTheLast) {
  const ScratchDir scratch;
  const fs::path target = scratch.Path() / "home/.local/share/glowtrace";
  fs::create_directory(scratch.Path() / "home");
  fs::permissions(scratch.Path() / "home", fs::perms(0755));
  EXPECT_EQ(datadir::Enter(target.string()), "");
  EXPECT_EQ(fs::current_path(), target);
  for (const fs::path& made : {target.parent_path().parent_path(), target.parent_path(), target}) {
    EXPECT_EQ(fs::status(made).permissions(), fs::perms(0700)) << made;
  }
  EXPECT_EQ(fs::status(scratch.Path() / "home").permissions(), fs::perms(0755)) << "an existing level was changed";
  // Entered again, as every later start does, it is simply entered.
  fs::current_path(scratch.Path());
  EXPECT_EQ(datadir::Enter(target.string()), "");
  EXPECT_EQ(fs::current_path(), target);
}

// Guards the failures: each is reported with the path at fault, and the working directory stays.
TEST(DataDirectory, EnterReportsWhatStandsInTheWay) {
  const ScratchDir scratch;
  std::ofstream(scratch.File("share")) << "a file, not a directory";
  const std::string reason = datadir::Enter((scratch.Path() / "share/glowtrace").string());
  EXPECT_NE(reason.find((scratch.Path() / "share").string()), std::string::npos) << reason;
  EXPECT_EQ(fs::current_path(), scratch.Path());
  EXPECT_NE(datadir::Enter(""), "");
  EXPECT_EQ(fs::current_path(), scratch.Path());
}

// Guards an account whose data directory cannot be made: as an unprivileged user (root drops to
// nobody in a child) a parent without write permission is reported, not passed over.
TEST(DataDirectory, EnterReportsAParentItMayNotWrite) {
  const ScratchDir scratch;
  fs::permissions(scratch.Path(), fs::perms(0755));
  const fs::path locked = scratch.Path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms(0555));
  RunUnprivileged([&] {
    const std::string reason = datadir::Enter((locked / "glowtrace").string());
    EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
    EXPECT_FALSE(fs::exists(locked / "glowtrace"));
  });
  fs::permissions(locked, fs::perms(0755));
}

}  // namespace
