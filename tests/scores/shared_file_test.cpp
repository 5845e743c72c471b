// One score file for several games and users: saves merge, take turns, and keep the file's identity.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <numeric>
#include <set>

#include "scores/name_entry_dlg.h"
#include "scores/score_file.h"
#include "scores/score_file_errors.h"
#include "support/file_bytes.h"
#include "support/game_rig.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kFile = kScoreFileName;

HighScoreEntry Entry(const std::string& name, std::uint32_t score) {
  HighScoreEntry e{};
  std::copy(name.begin(), name.end(), e.name.begin());
  e.score = score;
  return e;
}

// A table whose Intermediate block holds these entries, best first, and nothing else.
HighScoreTable WithBlock(const std::vector<HighScoreEntry>& block) {
  HighScoreTable table{};
  std::copy(block.begin(), block.end(), table.begin() + 10);
  return table;
}

void WriteTable(const fs::path& file, const HighScoreTable& table) {
  const ScoreBytes bytes = EncodeScores(table);
  WriteFileBytes(file, Bytes(bytes.begin(), bytes.end()));
}

HighScoreTable ReadTable(const fs::path& file) {
  const Bytes bytes = ReadFileBytes(file);
  ScoreBytes whole{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  return DecodeScores(whole);
}

// "name score" for each place of the Intermediate block that holds a score.
std::vector<std::string> Block(const HighScoreTable& table) {
  std::vector<std::string> places;
  for (std::size_t i = 10; i < 20; ++i) {
    if (table[i].score != 0) places.push_back(NameBytes(table[i]) + " " + std::to_string(table[i].score));
  }
  return places;
}

// A game at Intermediate that has loaded the file and now loses with `score`, its player typing
// `name` and pressing OK; `meanwhile` runs while the name dialog is open.
void LoseAndEnter(GameRig& rig, std::uint32_t score, const std::string& name, const std::function<void()>& meanwhile) {
  CGlowtraceView::ReviewState state;
  state.level = kLevelIntermediate;
  state.gameState = Answering;
  state.score = score;
  rig.view.ApplyReviewState(state);
  rig.host.onDialog = [&](platform::Dialog& dialog) {
    meanwhile();
    dynamic_cast<CNameEntryDlg&>(dialog).m_name = name;
    return platform::kIdOk;
  };
  rig.view.RecordHighScore();
}

struct MergeCase {
  const char* label;
  std::vector<HighScoreEntry> atStart;  // the block when the game loaded the file
  std::vector<HighScoreEntry> onDisk;   // the block another game has saved since; empty: no change
  std::uint32_t score;                  // the game's own new score, entered as "Anna"
  std::vector<std::string> after;       // the block in the file and on the screen afterwards
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.label; }

class SharedFileMerge : public ::testing::TestWithParam<MergeCase> {};

// Guards two games in one directory: the one that saves last places its entry into the table the
// file holds by then, so the other game's entries stay, and shows that table.
TEST_P(SharedFileMerge, NewEntryGoesIntoTheTableOnDisk) {
  const MergeCase& c = GetParam();
  GameRig rig;
  const fs::path file = rig.dir.File(kScoreFileName);
  WriteTable(file, WithBlock(c.atStart));
  rig.Start();
  LoseAndEnter(rig, c.score, "Anna", [&] {
    if (!c.onDisk.empty()) WriteTable(file, WithBlock(c.onDisk));
  });
  EXPECT_TRUE(rig.host.boxes.empty());
  EXPECT_EQ(Block(ReadTable(file)), c.after);
  EXPECT_EQ(Block(rig.view.HighScores()), c.after);
  EXPECT_EQ(ReadFileBytes(file).size(), kScoreFileSize);
}

const MergeCase kMergeCases[] = {
    {"AloneTheEntryIsPlacedAsEver", {Entry("Old", 5)}, {}, 3, {"Old 5", "Anna 3"}},
    {"AnotherGamesEntryStays", {}, {Entry("Bert", 1)}, 1, {"Anna 1", "Bert 1"}},
    {"PlacedByItsScoreAmongTheirs",
     {Entry("Old", 5)},
     {Entry("Cleo", 9), Entry("Old", 5), Entry("Bert", 2)},
     3,
     {"Cleo 9", "Old 5", "Anna 3", "Bert 2"}},
    {"LaterEqualScoreStandsHigher", {}, {Entry("Bert", 4), Entry("Cleo", 4)}, 4, {"Anna 4", "Bert 4", "Cleo 4"}},
    {"NoLongerInTheTenBestOnDisk",
     {},
     std::vector<HighScoreEntry>(10, Entry("Dora", 8)),
     8,
     std::vector<std::string>(10, "Dora 8")},
};

INSTANTIATE_TEST_SUITE_P(Shared, SharedFileMerge, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& c) { return std::string(c.param.label); });

// Guards the merge where it cannot be done: a file that no longer holds a whole table gets the
// game's own table, new entry included, as a plain save would write it.
TEST(SharedFile, FileCutShortMeanwhileGetsTheGamesOwnTable) {
  GameRig rig;
  const fs::path file = rig.dir.File(kScoreFileName);
  WriteTable(file, WithBlock({Entry("Old", 5)}));
  rig.Start();
  LoseAndEnter(rig, 7, "Anna", [&] { fs::resize_file(file, 100); });
  EXPECT_TRUE(rig.host.boxes.empty());
  EXPECT_EQ(Block(ReadTable(file)), (std::vector<std::string>{"Anna 7", "Old 5"}));
  EXPECT_EQ(ReadFileBytes(file).size(), kScoreFileSize);
}

// Guards the merge where the file can no longer be read (its read permission taken away meanwhile)
// but still written: the game's own table goes in, as a plain save would write it.
TEST(SharedFile, FileUnreadableMeanwhileGetsTheGamesOwnTable) {
  GameRig rig;
  const fs::path file = rig.dir.File(kScoreFileName);
  WriteTable(file, WithBlock({Entry("Old", 5)}));
  GiveToNobody(rig.dir.Path());
  RunUnprivileged([&] {
    rig.Start();
    LoseAndEnter(rig, 7, "Anna", [&] { fs::permissions(file, fs::perms::owner_write, fs::perm_options::replace); });
    EXPECT_TRUE(rig.host.boxes.empty());
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EQ(Block(ReadTable(file)), (std::vector<std::string>{"Anna 7", "Old 5"}));
  });
}

// Guards two saves from tables read at the same moment, straight through the file code: each
// keeps the other's entry, and both land in their block's order.
TEST(SharedFile, TwoSavesFromOneStartKeepBothEntries) {
  ScratchDir dir;
  const HighScoreTable start = WithBlock({Entry("Old", 6), Entry("Old", 2)});
  WriteTable(kFile, start);
  ScoreBytes saved{};
  for (const auto& [name, score] : {std::pair{"Anna", 4u}, std::pair{"Bert", 7u}}) {
    HighScoreTable own = start;
    const HighScoreEntry entry = Entry(name, score);
    InsertEntry(own, 10, PlaceOf(own, 10, score), entry);
    ASSERT_TRUE(MergeIntoScoreFile(kScoreFileName, EncodeScores(own), NewScore{10, entry}, saved));
  }
  const std::vector<std::string> both{"Bert 7", "Old 6", "Anna 4", "Old 2"};
  EXPECT_EQ(Block(ReadTable(kFile)), both);
  EXPECT_EQ(Block(DecodeScores(saved)), both);
}

// Guards the temporary file's name against one planted beforehand: a file or a link of the name
// saves once used is neither written nor followed, and stays as it was.
TEST(SharedFile, PlantedTemporaryNamesAreNotUsed) {
  ScratchDir dir;
  ScratchDir elsewhere;
  fs::current_path(dir.Path());
  const Bytes planted(5, 'x');
  WriteFileBytes(dir.File("GLOWTRACE.DAT.tmp"), planted);
  WriteFileBytes(elsewhere.File("victim"), planted);
  fs::create_symlink(elsewhere.File("victim"), dir.File("GLOWTRACE.DAT.tmp-AAAAAA"));
  const ScoreBytes table = EncodeScores(WithBlock({Entry("Anna", 3)}));
  for (int save = 0; save < 3; ++save) ASSERT_TRUE(WriteScoreFile(kScoreFileName, table));
  EXPECT_EQ(ReadFileBytes(dir.File("GLOWTRACE.DAT.tmp")), planted);
  EXPECT_EQ(ReadFileBytes(elsewhere.File("victim")), planted);
  EXPECT_TRUE(fs::is_symlink(dir.File("GLOWTRACE.DAT.tmp-AAAAAA")));
  EXPECT_EQ(ReadFileBytes(kFile), Bytes(table.begin(), table.end()));
  EXPECT_EQ(Entries(dir.Path()),
            (std::set<std::string>{kScoreFileName, "GLOWTRACE.DAT.tmp", "GLOWTRACE.DAT.tmp-AAAAAA"}));
}

// Guards the wait for another game's save: a lock that stays taken gives the save box after about
// a second of the window's sleeps, with the file untouched; once it is free the save goes through.
TEST(SharedFile, LockHeldElsewhereGivesTheBoxAfterAboutASecond) {
  GameRig rig;
  const fs::path file = rig.dir.File(kScoreFileName);
  WriteTable(file, WithBlock({Entry("Old", 5)}));
  rig.Start();
  const Bytes before = ReadFileBytes(file);
  const int other = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  rig.host.sleeps.clear();
  rig.view.HighScores()[25].score = 4242;
  rig.view.SaveScores();
  const std::int64_t slept = std::accumulate(rig.host.sleeps.begin(), rig.host.sleeps.end(), std::int64_t{0});
  EXPECT_GE(slept, 900);
  EXPECT_LE(slept, 1200);
  ASSERT_EQ(rig.host.boxes.size(), 1u);
  EXPECT_EQ(rig.host.boxes[0].text, kScoreSaveError);
  EXPECT_EQ(ReadFileBytes(file), before);
  close(other);

  rig.view.SaveScores();
  EXPECT_EQ(rig.host.boxes.size(), 1u);
  EXPECT_EQ(ReadTable(file)[25].score, 4242u);
}

// Guards the load against a save rewriting the file in place, which holds the lock meanwhile:
// start-up waits for it, but never more than about a second, and then reads the file as it stands.
TEST(SharedFile, LoadWaitsForASaveInProgressButNotForever) {
  GameRig rig;
  const fs::path file = rig.dir.File(kScoreFileName);
  WriteTable(file, WithBlock({Entry("Old", 5)}));
  const int other = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  rig.Start();
  close(other);
  const std::int64_t slept = std::accumulate(rig.host.sleeps.begin(), rig.host.sleeps.end(), std::int64_t{0});
  EXPECT_GE(slept, 900);
  EXPECT_LE(slept, 1200);
  EXPECT_TRUE(rig.host.boxes.empty());
  EXPECT_EQ(Block(rig.view.HighScores()), (std::vector<std::string>{"Old 5"}));
}

struct Identity {
  dev_t dev;
  ino_t ino;
  uid_t uid;
  gid_t gid;
  mode_t mode;
  nlink_t links;
  bool operator==(const Identity&) const = default;
};

void PrintTo(const Identity& i, std::ostream* os) {
  *os << "inode " << i.ino << ", owner " << i.uid << ":" << i.gid << ", mode " << std::oct << i.mode << std::dec << ", "
      << i.links << " links";
}

Identity IdentityOf(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(stat(file.c_str(), &st), 0);
  return {st.st_dev, st.st_ino, st.st_uid, st.st_gid, st.st_mode, st.st_nlink};
}

// Guards a file with a second hard link: it is rewritten in place, so both names show the new
// table and the file keeps its inode, owner, group, mode and links.
TEST(SharedFile, HardLinkedFileIsRewrittenInPlace) {
  ScratchDir dir;
  WriteTable(kFile, WithBlock({Entry("Old", 5)}));
  fs::create_hard_link(kFile, "backup.dat");
  fs::permissions(kFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const Identity before = IdentityOf(kFile);
  const ScoreBytes table = EncodeScores(WithBlock({Entry("Anna", 9)}));
  ASSERT_TRUE(WriteScoreFile(kScoreFileName, table));
  EXPECT_EQ(IdentityOf(kFile), before);
  EXPECT_EQ(ReadFileBytes("backup.dat"), Bytes(table.begin(), table.end()));
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{kScoreFileName, "backup.dat"}));
}

// Guards a longer file rewritten in place: it ends at 720 bytes, like one replaced.
TEST(SharedFile, InPlaceRewriteCutsALongFileTo720Bytes) {
  ScratchDir dir;
  WriteFileBytes(kFile, Bytes(1000, 7));
  fs::create_hard_link(kFile, "backup.dat");
  const ScoreBytes table = EncodeScores(WithBlock({Entry("Anna", 9)}));
  ASSERT_TRUE(WriteScoreFile(kScoreFileName, table));
  EXPECT_EQ(ReadFileBytes(kFile), Bytes(table.begin(), table.end()));
}

// Guards the extended attributes (access lists among them) of a file that is replaced: the new
// file carries them.
TEST(SharedFile, ReplacedFileKeepsItsExtendedAttributes) {
  ScratchDir dir;
  WriteTable(kFile, WithBlock({Entry("Old", 5)}));
  const std::string value = "kept";
  if (setxattr(kScoreFileName, "user.glowtrace.note", value.data(), value.size(), 0) != 0) {
    GTEST_SKIP() << "no user extended attributes on this file system";
  }
  ASSERT_TRUE(WriteScoreFile(kScoreFileName, EncodeScores(WithBlock({Entry("Anna", 9)}))));
  char got[16] = {};
  EXPECT_EQ(getxattr(kScoreFileName, "user.glowtrace.note", got, sizeof got), static_cast<ssize_t>(value.size()));
  EXPECT_EQ(std::string(got), value);
  EXPECT_EQ(Block(ReadTable(kFile)), (std::vector<std::string>{"Anna 9"}));
}

struct ForeignFile {
  const char* label;
  uid_t owner;
  gid_t group;
  mode_t mode;
  mode_t dirMode;  // of the directory, which root owns with the saver's group
};

void PrintTo(const ForeignFile& f, std::ostream* os) { *os << f.label; }

class SharedFileForeign : public ::testing::TestWithParam<ForeignFile> {};

// Guards another user's file that an ordinary user may write, in a directory the saver may write
// to: a save rewrites it in place, so it stays its owner's (whose own saves a rename would then
// refuse), with its group and mode. A shared folder without the sticky bit is where a rename would
// go through and hand the file to the saver; a file in the saver's own group, where it could be
// made to match.
TEST_P(SharedFileForeign, AnotherUsersFileStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  const ForeignFile& f = GetParam();
  ScratchDir dir;
  WriteTable(kFile, WithBlock({Entry("Old", 5)}));
  ASSERT_EQ(chown(kScoreFileName, f.owner, f.group), 0);
  ASSERT_EQ(chmod(kScoreFileName, f.mode), 0);
  ASSERT_EQ(chown(dir.Path().c_str(), 0, kNobodyId), 0);
  ASSERT_EQ(chmod(dir.Path().c_str(), f.dirMode), 0);
  const Identity before = IdentityOf(kFile);
  RunUnprivileged([] {
    ASSERT_EQ(getuid(), kNobodyId);
    ASSERT_TRUE(WriteScoreFile(kScoreFileName, EncodeScores(WithBlock({Entry("Nobody", 8)}))));
  });
  EXPECT_EQ(IdentityOf(kFile), before);
  EXPECT_EQ(Block(ReadTable(kFile)), (std::vector<std::string>{"Nobody 8"}));
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{kScoreFileName});
}

constexpr uid_t kOtherUser = 4242;

const ForeignFile kForeignFiles[] = {
    {"OthersGroupWorldWritable", kOtherUser, kOtherUser, 0666, 01777},
    {"SaversGroupWorldWritable", kOtherUser, kNobodyId, 0666, 01777},
    {"SaversGroupGroupWritable", kOtherUser, kNobodyId, 0660, 01777},
    {"RootsFileInSaversGroup", 0, kNobodyId, 0664, 01777},
    {"SharedFolderOthersGroup", kOtherUser, kOtherUser, 0666, 0777},
    {"SharedFolderSaversGroup", kOtherUser, kNobodyId, 0664, 02775},
    {"SharedFolderRootsFile", 0, kNobodyId, 0664, 02775},
};

INSTANTIATE_TEST_SUITE_P(Shared, SharedFileForeign, ::testing::ValuesIn(kForeignFiles),
                         [](const ::testing::TestParamInfo<ForeignFile>& f) { return std::string(f.param.label); });

}  // namespace
