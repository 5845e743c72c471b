// A score file name that is a symbolic link another user may have planted: followed only as the
// kernel's protected_symlinks rule would, else reported and left alone with what it points to.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <set>

#include "scores/score_file.h"
#include "scores/score_file_errors.h"
#include "support/file_bytes.h"
#include "support/game_rig.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The user who plants links: neither the player ("nobody") nor the shared directory's owner (root).
constexpr uid_t kOtherUser = 4242;

enum class Owner { Player, DirectoryOwner, Other };

uid_t UidOf(Owner owner) {
  switch (owner) {
    case Owner::Player: return kNobodyId;
    case Owner::DirectoryOwner: return 0;
    case Owner::Other: return kOtherUser;
  }
  return kOtherUser;
}

struct LinkCase {
  const char* label;
  mode_t sharedMode;           // the mode of the directory the game runs in, which root owns
  Owner linkOwner;             // who owns the link named like the score file
  std::optional<Owner> relay;  // a second link in that directory on the way, and its owner
  bool targetExists;           // the player's private file is there, else the link dangles
  bool followed;               // what the kernel's rule says
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.label; }

Bytes Pattern() {
  Bytes bytes(kScoreFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 13 + 5) % 253);
  return bytes;
}

struct FileState {
  ino_t ino;
  uid_t uid;
  mode_t mode;
  Bytes bytes;
  bool operator==(const FileState&) const = default;
};

void PrintTo(const FileState& f, std::ostream* os) {
  *os << "inode " << f.ino << ", owner " << f.uid << ", mode " << std::oct << f.mode << std::dec << ", "
      << f.bytes.size() << " bytes";
}

std::optional<FileState> StateOf(const fs::path& file) {
  struct stat st {};
  if (lstat(file.c_str(), &st) != 0) return std::nullopt;
  return FileState{st.st_ino, st.st_uid, st.st_mode, ReadFileBytes(file)};
}

class PlantedLink : public ::testing::TestWithParam<LinkCase> {};

// Guards the player's files against links planted in a directory others may write: start-up and a
// save through a link the kernel would not follow show the usual boxes and neither read, change
// nor create what it points to; links the kernel would follow are read and saved through as ever.
TEST_P(PlantedLink, FollowedOnlyWhereTheKernelWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give links and directories to three users";
  const LinkCase& c = GetParam();
  ScratchDir top;
  ASSERT_EQ(chmod(top.Path().c_str(), 0755), 0);
  const fs::path shared = top.File("shared");
  const fs::path home = top.File("home");
  const fs::path target = home / "private.dat";
  fs::create_directory(shared);
  fs::create_directory(home);
  ASSERT_EQ(chmod(shared.c_str(), c.sharedMode), 0);
  ASSERT_EQ(chown(home.c_str(), kNobodyId, kNobodyId), 0);
  ASSERT_EQ(chmod(home.c_str(), 0700), 0);
  if (c.targetExists) {
    WriteFileBytes(target, Pattern());
    ASSERT_EQ(chown(target.c_str(), kNobodyId, kNobodyId), 0);
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  }
  const fs::path link = shared / kScoreFileName;
  if (c.relay) {
    fs::create_symlink(target, shared / "relay");
    ASSERT_EQ(lchown((shared / "relay").c_str(), UidOf(*c.relay), UidOf(*c.relay)), 0);
    fs::create_symlink("relay", link);
  } else {
    fs::create_symlink(target, link);
  }
  ASSERT_EQ(lchown(link.c_str(), UidOf(c.linkOwner), UidOf(c.linkOwner)), 0);
  const std::set<std::string> sharedBefore = Entries(shared);
  const std::optional<FileState> before = StateOf(target);

  const std::vector<std::string> noBoxes;
  Bytes saved;
  RunUnprivileged([&] {
    GameRig rig;
    fs::current_path(shared);
    rig.Start();
    std::vector<std::string> boxes;
    for (const auto& box : rig.host.boxes) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.followed ? noBoxes : std::vector<std::string>{kScoreReadError}) << "at start-up";
    const ScoreBytes loaded = EncodeScores(rig.view.HighScores());
    EXPECT_EQ(Bytes(loaded.begin(), loaded.end()), c.followed && c.targetExists ? Pattern() : Bytes(kScoreFileSize));

    rig.host.boxes.clear();
    rig.view.HighScores()[12].score = 31337;
    rig.view.SaveScores();
    boxes.clear();
    for (const auto& box : rig.host.boxes) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.followed ? noBoxes : std::vector<std::string>{kScoreSaveError}) << "at the save";
    if (c.followed) {
      const ScoreBytes table = EncodeScores(rig.view.HighScores());
      EXPECT_EQ(ReadFileBytes(target), Bytes(table.begin(), table.end()));
    }
  });

  EXPECT_EQ(Entries(shared), sharedBefore) << "the links stay, and nothing is made beside them";
  EXPECT_TRUE(fs::is_symlink(link));
  if (c.followed) {
    EXPECT_EQ(Entries(home), std::set<std::string>{"private.dat"});
    const std::optional<FileState> after = StateOf(target);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->uid, kNobodyId);
    if (c.targetExists) {
      EXPECT_EQ(after->mode & 07777, 0600u);
    }
  } else {
    EXPECT_EQ(StateOf(target), before) << "the private file is neither changed nor made";
    EXPECT_EQ(Entries(home), c.targetExists ? std::set<std::string>{"private.dat"} : std::set<std::string>{});
  }
}

const LinkCase kLinkCases[] = {
    {"OtherUsersLinkInStickyDirToPrivateFile", 01777, Owner::Other, std::nullopt, true, false},
    {"OtherUsersDanglingLinkInStickyDir", 01777, Owner::Other, std::nullopt, false, false},
    {"PlayersLinkThroughOtherUsersLink", 01777, Owner::Player, Owner::Other, true, false},
    {"PlayersOwnLinkInStickyDir", 01777, Owner::Player, std::nullopt, true, true},
    {"PlayersOwnDanglingLinkInStickyDir", 01777, Owner::Player, std::nullopt, false, true},
    {"DirectoryOwnersLinkInStickyDir", 01777, Owner::DirectoryOwner, std::nullopt, true, true},
    {"OtherUsersLinkInWritableDirWithoutStickyBit", 0777, Owner::Other, std::nullopt, true, true},
    {"OtherUsersLinkInStickyDirOthersCannotWrite", 01775, Owner::Other, std::nullopt, true, true},
};

INSTANTIATE_TEST_SUITE_P(Scores, PlantedLink, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& c) { return std::string(c.param.label); });

}  // namespace
