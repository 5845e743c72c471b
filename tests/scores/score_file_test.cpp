// The score file: created when missing, read tolerantly, replaced atomically, never lost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>

#include "scores/file_faults.h"
#include "scores/score_file.h"
#include "scores/score_file_errors.h"
#include "support/file_bytes.h"
#include "support/game_rig.h"
#include "support/score_layout.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Distinct, recognisable bytes: byte i is (i * 7 + 3) mod 251.
Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
  return bytes;
}

Bytes TableBytes(const CGlowtraceView& view) {
  const ScoreBytes b = EncodeScores(view.HighScores());
  return {b.begin(), b.end()};
}

std::vector<std::string> BoxTexts(const fake::Host& host) {
  std::vector<std::string> texts;
  for (const auto& b : host.boxes) texts.push_back(b.text);
  return texts;
}

class ScoreFile : public ::testing::Test {
 protected:
  GameRig rig;
  fs::path file = rig.dir.File("GLOWTRACE.DAT");
  // Touches a score so that a save has something new to write.
  void ChangeTable() { rig.view.HighScores()[25].score = 4242; }
};

// Guards first start-up: a missing file is created as 720 zero bytes, silently.
TEST_F(ScoreFile, MissingFileIsCreatedAsZeros) {
  rig.Start();
  EXPECT_EQ(ReadFileBytes(file), EmptyScoreFile());
  EXPECT_TRUE(rig.host.boxes.empty());
  EXPECT_EQ(TableBytes(rig.view), EmptyScoreFile());
}

// Guards the load of files of every length: a short file fills the table from its start and leaves
// the rest zero; a long file gives its first 720 bytes; neither is changed by loading, and the next
// save makes the file exactly 720 bytes.
TEST(ScoreFileLengths, LoadsWhatIsThereAndSaveMakes720Bytes) {
  for (std::size_t size :
       {std::size_t{0}, std::size_t{4}, std::size_t{100}, kScoreFileSize - 1, kScoreFileSize, std::size_t{1000}}) {
    SCOPED_TRACE(size);
    GameRig rig;
    const fs::path file = rig.dir.File("GLOWTRACE.DAT");
    WriteFileBytes(file, Pattern(size));
    rig.Start();
    Bytes expected = Pattern(std::min(size, kScoreFileSize));
    expected.resize(kScoreFileSize, 0);
    EXPECT_EQ(TableBytes(rig.view), expected);
    EXPECT_TRUE(rig.host.boxes.empty());
    EXPECT_EQ(ReadFileBytes(file).size(), size) << "loading changes nothing on disk";
    rig.view.SaveScores();
    EXPECT_EQ(ReadFileBytes(file), expected);
  }
}

// Guards the round trip: records of all three blocks travel together, byte for byte.
TEST_F(ScoreFile, SaveThenLoadGivesTheSameBytes) {
  const Bytes pattern = Pattern(kScoreFileSize);
  WriteFileBytes(file, pattern);
  rig.Start();
  fs::remove(file);
  rig.view.SaveScores();
  EXPECT_EQ(ReadFileBytes(file), pattern);
  GameRig again;
  fs::copy_file(file, again.dir.File("GLOWTRACE.DAT"));
  again.Start();
  EXPECT_EQ(TableBytes(again.view), pattern);
}

// Guards the bare file name: each save goes to the working directory of that moment.
TEST_F(ScoreFile, SaveFollowsTheWorkingDirectory) {
  rig.Start();
  ScratchDir elsewhere;  // now the working directory
  ChangeTable();
  rig.view.SaveScores();
  EXPECT_EQ(ReadFileBytes(elsewhere.File("GLOWTRACE.DAT")), TableBytes(rig.view));
  EXPECT_EQ(ReadFileBytes(file), EmptyScoreFile());
}

// Guards a directory where nothing can be created (here: one that has been removed): the error box
// twice at start-up, an all-zero table, and a game that still plays.
TEST_F(ScoreFile, UncreatableFileShowsTheErrorTwiceAndPlayGoesOn) {
  fs::remove_all(rig.dir.Path());
  rig.Start();
  EXPECT_EQ(BoxTexts(rig.host), (std::vector<std::string>{kScoreSaveError, kScoreSaveError}));
  EXPECT_EQ(TableBytes(rig.view), EmptyScoreFile());
  EXPECT_EQ(rig.view.GetGameState(), Waiting);
  rig.NewGameAndWatch();
  EXPECT_EQ(rig.view.GetGameState(), Answering);
  fs::create_directories(rig.dir.Path());  // for the rig's clean-up
}

// Guards a read-only file: it loads; each later save shows the box once and leaves it unchanged,
// even for root, who could write it.
TEST_F(ScoreFile, ReadOnlyFileLoadsButIsNeverOverwritten) {
  const Bytes pattern = Pattern(kScoreFileSize);
  WriteFileBytes(file, pattern);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  rig.Start();
  EXPECT_EQ(TableBytes(rig.view), pattern);
  EXPECT_TRUE(rig.host.boxes.empty());
  ChangeTable();
  rig.view.SaveScores();
  rig.view.SaveScores();
  EXPECT_EQ(BoxTexts(rig.host), (std::vector<std::string>{kScoreSaveError, kScoreSaveError}));
  EXPECT_EQ(ReadFileBytes(file), pattern);
}

// Guards the mend for unreadable files: a directory of that name (or, for other users, a file
// without read permission) is reported and never overwritten at load; the table stays zero.
TEST_F(ScoreFile, UnreadableFileIsReportedAndLeftAlone) {
  fs::create_directory(file);
  rig.Start();
  EXPECT_EQ(BoxTexts(rig.host), (std::vector<std::string>{kScoreReadError}));
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(TableBytes(rig.view), EmptyScoreFile());
}

TEST(ScoreFileUnreadable, FileWithoutReadPermission) {
  GameRig rig;
  const fs::path file = rig.dir.File("GLOWTRACE.DAT");
  WriteFileBytes(file, Pattern(kScoreFileSize));
  fs::permissions(file, fs::perms::owner_write);
  // Root reads every file: the file goes to "nobody", and so does the game.
  GiveToNobody(rig.dir.Path());
  RunUnprivileged([&] {
    rig.Start();
    EXPECT_EQ(BoxTexts(rig.host), (std::vector<std::string>{kScoreReadError}));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFileBytes(file), Pattern(kScoreFileSize));
  });
}

// Guards the mend for failed saves: a write or sync that fails part way (a full disk) shows the box
// and leaves the old 720 bytes, with no temporary file left behind.
TEST_F(ScoreFile, FailedWriteLeavesTheOldFile) {
  const Bytes pattern = Pattern(kScoreFileSize);
  WriteFileBytes(file, pattern);
  rig.Start();
  ChangeTable();
  struct Case {
    const char* what;
    std::function<void()> install;
  };
  const std::vector<Case> cases = {
      {"short write then no space",
       [] {
         scorefaults::SetWrite([calls = 0](int fd, const void* data, std::size_t size) mutable -> ssize_t {
           if (++calls == 1) return ::write(fd, data, std::min<std::size_t>(size, 100));
           errno = ENOSPC;
           return -1;
         });
       }},
      {"sync fails",
       [] {
         scorefaults::SetSync([](int) {
           errno = EIO;
           return -1;
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig.host.boxes.clear();
    c.install();
    rig.view.SaveScores();
    scorefaults::SetWrite(nullptr);
    scorefaults::SetSync(nullptr);
    EXPECT_EQ(BoxTexts(rig.host), (std::vector<std::string>{kScoreSaveError}));
    EXPECT_EQ(ReadFileBytes(file), pattern);
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.dir.Path()), fs::directory_iterator()), 1)
        << "a temporary file is left beside the score file";
  }
  rig.view.SaveScores();
  EXPECT_EQ(ReadFileBytes(file), TableBytes(rig.view)) << "the next save goes through";
}

// Guards saves through a symbolic link: the file it points to is replaced and the link stays; the
// file keeps its permission bits.
TEST_F(ScoreFile, SaveReplacesTheLinkedFileAndKeepsPermissions) {
  ScratchDir store;
  const fs::path real = store.File("scores.bin");
  WriteFileBytes(real, Pattern(kScoreFileSize));
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, file);
  fs::current_path(rig.dir.Path());
  rig.Start();
  EXPECT_EQ(TableBytes(rig.view), Pattern(kScoreFileSize));
  ChangeTable();
  rig.view.SaveScores();
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadFileBytes(real), TableBytes(rig.view));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Guards names from files we did not write: twenty bytes with no zero are read as those twenty only.
TEST(ScoreFileNames, NameWithoutZeroByteStopsAtTwentyBytes) {
  HighScoreEntry entry{};
  entry.name.fill('A');
  entry.score = 0x42424242;
  EXPECT_EQ(NameBytes(entry), std::string(20, 'A'));
  entry.name[5] = 0;
  EXPECT_EQ(NameBytes(entry), "AAAAA");
}

// Guards the file's size and layout byte for byte; the one test that spells the numbers out. The
// file is 720 bytes: thirty records of 24 bytes, in three blocks of ten (Beginner, Intermediate,
// Advanced), each a 20-byte zero-padded name and a little-endian 32-bit score. The game writes
// exactly these bytes.
TEST(ScoreFileLayout, SizeAndEveryByteOfTheFile) {
  EXPECT_EQ(kScoreFileSize, 720u);
  EXPECT_EQ(sizeof(HighScoreEntry), 24u);
  EXPECT_EQ(BlockBase(kLevelBeginner), 0u);
  EXPECT_EQ(BlockBase(kLevelIntermediate), 10u);
  EXPECT_EQ(BlockBase(kLevelAdvanced), 20u);

  HighScoreTable table{};
  Bytes expected(720, 0);
  for (std::size_t i = 0; i < 30; ++i) {
    const std::uint8_t tens = static_cast<std::uint8_t>('0' + i / 10);
    const std::uint8_t units = static_cast<std::uint8_t>('0' + i % 10);
    table[i].name[0] = 'N';
    table[i].name[1] = tens;
    table[i].name[2] = units;
    table[i].score = 0xA0B0C000u + static_cast<std::uint32_t>(i);
    const std::size_t at = 24 * i;
    expected[at] = 'N';
    expected[at + 1] = tens;
    expected[at + 2] = units;
    expected[at + 20] = static_cast<std::uint8_t>(i);
    expected[at + 21] = 0xC0;
    expected[at + 22] = 0xB0;
    expected[at + 23] = 0xA0;
  }
  const ScoreBytes encoded = EncodeScores(table);
  EXPECT_EQ(Bytes(encoded.begin(), encoded.end()), expected);
  EXPECT_EQ(EncodeScores(DecodeScores(encoded)), encoded);

  GameRig rig;
  rig.view.HighScores() = table;
  rig.view.SaveScores();
  EXPECT_EQ(ReadFileBytes(rig.dir.File(kScoreFileName)), expected);
}

// Guards the record layout: the score is a little-endian 32-bit number at bytes 20..23.
TEST(ScoreFileLayout, ScoreIsLittleEndianAfterTheName) {
  HighScoreTable table{};
  table[1].score = 0x01020304;
  table[1].name[0] = 'Z';
  const ScoreBytes bytes = EncodeScores(table);
  EXPECT_EQ(bytes[24], 'Z');
  EXPECT_EQ(bytes[44], 0x04);
  EXPECT_EQ(bytes[47], 0x01);
  EXPECT_EQ(DecodeScores(bytes)[1].score, 0x01020304u);
}

}  // namespace
