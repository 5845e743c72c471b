// Score files that are not plain files, or not ours to read or write: each one reported, none of
// them changed, and the game never stuck on one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "robustness/robust_support.h"
#include "scores/score_file.h"
#include "scores/score_file_errors.h"
#include "support/game_rig.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using robust::Bytes;

Bytes Pattern() {
  Bytes bytes(kScoreFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
  return bytes;
}

struct BadFile {
  const char* name;
  void (*make)(const fs::path& dir);
  bool asOtherUser;
  std::vector<std::string> startBoxes;
  bool tableLoaded;                         // the table holds the file's bytes, else it is all zero
  void (*beforeSave)(const fs::path& dir);  // nullptr: nothing changes between start-up and the save
  std::optional<bool> saveWorks;            // nullopt: no save is made
  void (*check)(const fs::path& dir, const Bytes& saved);
};

const std::string kRead = kScoreReadError;
const std::string kSave = kScoreSaveError;
const fs::path kFile = kScoreFileName;

const BadFile kBadFiles[] = {
    {"DanglingLinkGetsItsFileCreated",
     [](const fs::path& dir) {
       fs::create_directory(dir / "store");
       fs::create_symlink("store/scores.bin", dir / kFile);
     },
     false,
     {},
     false,
     nullptr,
     true,
     [](const fs::path& dir, const Bytes& saved) {
       EXPECT_TRUE(fs::is_symlink(dir / kFile));
       EXPECT_EQ(robust::ReadBytes(dir / "store/scores.bin"), saved);
       EXPECT_EQ(Entries(dir / "store"), std::set<std::string>{"scores.bin"});
     }},
    {"LinkIntoAMissingDirectoryCannotBeCreated",
     [](const fs::path& dir) { fs::create_symlink("gone/scores.bin", dir / kFile); },
     false,
     {kSave, kSave},
     false,
     nullptr,
     false,
     [](const fs::path& dir, const Bytes&) {
       EXPECT_EQ(fs::read_symlink(dir / kFile), "gone/scores.bin");
       EXPECT_EQ(Entries(dir), std::set<std::string>{kScoreFileName});
     }},
    {"LinkLoopIsUnreadableAndLeftAlone",
     [](const fs::path& dir) { fs::create_symlink(kFile, dir / kFile); },
     false,
     {kRead},
     false,
     nullptr,
     false,
     [](const fs::path& dir, const Bytes&) {
       EXPECT_EQ(fs::read_symlink(dir / kFile), kFile);
       EXPECT_EQ(Entries(dir), std::set<std::string>{kScoreFileName});
     }},
    {"LinkToADirectoryIsUnreadableAndLeftAlone",
     [](const fs::path& dir) {
       fs::create_directory(dir / "shelf");
       fs::create_symlink("shelf", dir / kFile);
     },
     false,
     {kRead},
     false,
     nullptr,
     false,
     [](const fs::path& dir, const Bytes&) {
       EXPECT_TRUE(fs::is_symlink(dir / kFile));
       EXPECT_TRUE(fs::is_empty(dir / "shelf"));
       EXPECT_EQ(Entries(dir), (std::set<std::string>{kScoreFileName, "shelf"}));
     }},
    {"DirectoryInPlaceOfTheFileAtSaveTime",
     [](const fs::path& dir) { robust::WriteBytes(dir / kFile, Pattern()); },
     false,
     {},
     true,
     [](const fs::path& dir) {
       fs::remove(dir / kFile);
       fs::create_directory(dir / kFile);
     },
     false,
     [](const fs::path& dir, const Bytes&) {
       EXPECT_TRUE(fs::is_directory(dir / kFile));
       EXPECT_TRUE(fs::is_empty(dir / kFile));
       EXPECT_EQ(Entries(dir), std::set<std::string>{kScoreFileName});
     }},
    {"FileWithoutReadPermissionIsReportedAndKept",
     [](const fs::path& dir) {
       robust::WriteBytes(dir / kFile, Pattern());
       fs::permissions(dir / kFile, fs::perms::owner_write, fs::perm_options::replace);
     },
     true,
     {kRead},
     false,
     nullptr,
     std::nullopt,
     [](const fs::path& dir, const Bytes&) {
       fs::permissions(dir / kFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
       EXPECT_EQ(robust::ReadBytes(dir / kFile), Pattern());
     }},
    {"ReadOnlyDirectoryLoadsButCannotBeSavedInto",
     [](const fs::path& dir) {
       robust::WriteBytes(dir / kFile, Pattern());
       fs::permissions(dir / kFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
     },
     // The file itself is writable, so the save rewrites it where it stands.
     true,
     {},
     true,
     nullptr,
     true,
     [](const fs::path& dir, const Bytes& saved) {
       EXPECT_EQ(robust::ReadBytes(dir / kFile), saved);
       EXPECT_EQ(Entries(dir), std::set<std::string>{kScoreFileName});
     }},
};

class RobustBadFiles : public ::testing::TestWithParam<BadFile> {
 protected:
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : rig.host.boxes) texts.push_back(box.text);
    return texts;
  }
  GameRig rig;
};

// Guards start-up and one later save for each kind of bad file: the boxes shown, what the table
// holds, whether the save goes through, and what is on disk afterwards.
TEST_P(RobustBadFiles, ReportedAndNeverDamaged) {
  const BadFile& bad = GetParam();
  const fs::path dir = rig.dir.Path();
  bad.make(dir);
  const auto play = [&] {
    rig.Start();
    EXPECT_EQ(BoxTexts(), bad.startBoxes);
    const ScoreBytes table = EncodeScores(rig.view.HighScores());
    EXPECT_EQ(Bytes(table.begin(), table.end()), bad.tableLoaded ? Pattern() : Bytes(kScoreFileSize, 0));

    Bytes saved;
    if (bad.saveWorks) {
      if (bad.beforeSave) bad.beforeSave(dir);
      rig.host.boxes.clear();
      rig.view.HighScores()[12].score = 31337;
      rig.view.SaveScores();
      const ScoreBytes after = EncodeScores(rig.view.HighScores());
      saved.assign(after.begin(), after.end());
      EXPECT_EQ(BoxTexts(), *bad.saveWorks ? std::vector<std::string>{} : std::vector<std::string>{kSave});
    }
    bad.check(dir, saved);
  };
  if (!bad.asOtherUser) return play();
  // Root would pass every permission check: the files go to "nobody", and so does the game.
  GiveToNobody(dir);
  RunUnprivileged(play);
}

INSTANTIATE_TEST_SUITE_P(Robust, RobustBadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& bad) { return std::string(bad.param.name); });

// Opens the FIFO for writing, which lets a reader stuck in open() go on, if start-up has not
// finished within a generous bound; remembers whether it had to.
class FifoRescuer {
 public:
  explicit FifoRescuer(fs::path fifo)
      : fifo_(std::move(fifo)), thread_([this] {
          std::unique_lock lock(mutex_);
          while (!done_) {
            if (changed_.wait_for(lock, std::chrono::seconds(2), [this] { return done_; })) break;
            const int fd = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
              rescued_ = true;
              close(fd);
            }
          }
        }) {}
  ~FifoRescuer() { Done(); }
  FifoRescuer(const FifoRescuer&) = delete;
  FifoRescuer& operator=(const FifoRescuer&) = delete;
  // Ends the watch; true if start-up had to be let go.
  bool Done() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    return rescued_;
  }

 private:
  fs::path fifo_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  bool rescued_ = false;
  std::thread thread_;
};

// Guards start-up against a FIFO named like the score file: reading it must not wait for a writer
// that never comes. It is reported as unreadable, and a save leaves it alone.
TEST(RobustBadFifo, ReportedAtOnceAndLeftAlone) {
  GameRig rig;
  const fs::path fifo = rig.dir.File(kScoreFileName);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FifoRescuer rescuer(fifo);
  rig.Start();
  EXPECT_FALSE(rescuer.Done()) << "start-up waited for a writer to the FIFO";
  ASSERT_EQ(rig.host.boxes.size(), 1u);
  EXPECT_EQ(rig.host.boxes[0].text, kScoreReadError);
  rig.view.SaveScores();
  ASSERT_EQ(rig.host.boxes.size(), 2u);
  EXPECT_EQ(rig.host.boxes[1].text, kScoreSaveError);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
