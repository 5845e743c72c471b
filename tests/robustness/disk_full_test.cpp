// Saves onto a disk that refuses them: the error box, the old file byte for byte, nothing left over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <string>

#include "robustness/robust_support.h"
#include "scores/score_file.h"
#include "scores/score_file_errors.h"
#include "support/game_rig.h"

namespace {

namespace fs = std::filesystem;
using robust::Bytes;

Bytes OldTable() {
  Bytes bytes(kScoreFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 13 + 5) % 251);
  return bytes;
}

// Writes 4 KiB blocks to `path` until the file system has no room for another.
void FillBlocks(const fs::path& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::vector<char> block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(errno, ENOSPC);
  close(fd);
}

// Creates empty files in `dir` until the file system has no inode left.
void FillInodes(const fs::path& dir) {
  for (int i = 0;; ++i) {
    const int fd = open((dir / ("filler" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      EXPECT_EQ(errno, ENOSPC);
      return;
    }
    close(fd);
  }
}

// How a disk comes to refuse a save, and how it gets room again.
struct FullDisk {
  const char* name;
  const char* tmpfsOptions;  // nullptr: the working directory's own file system
  void (*fill)(const fs::path& dir);
  void (*free)(const fs::path& dir);
};

// A file size limit, as a quota gives: the kernel takes part of the write, then refuses the rest.
rlimit g_savedLimit{};
void (*g_savedHandler)(int) = nullptr;

const FullDisk kFullDisks[] = {
    {"TmpfsWithoutFreeBlocks", "size=16k,mode=0700", [](const fs::path& dir) { FillBlocks(dir / "filler"); },
     [](const fs::path& dir) { fs::remove(dir / "filler"); }},
    {"TmpfsWithoutFreeInodes", "size=1m,nr_inodes=8,mode=0700", [](const fs::path& dir) { FillInodes(dir); },
     [](const fs::path& dir) {
       for (const auto& name : Entries(dir)) {
         if (name.starts_with("filler")) fs::remove(dir / name);
       }
     }},
    {"FileSizeLimitCutsTheWriteShort", nullptr,
     [](const fs::path&) {
       g_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
       getrlimit(RLIMIT_FSIZE, &g_savedLimit);
       rlimit limited = g_savedLimit;
       limited.rlim_cur = 100;
       setrlimit(RLIMIT_FSIZE, &limited);
     },
     [](const fs::path&) {
       setrlimit(RLIMIT_FSIZE, &g_savedLimit);
       std::signal(SIGXFSZ, g_savedHandler);
     }},
};

class RobustDiskFull : public ::testing::TestWithParam<FullDisk> {
 protected:
  void SetUp() override {
    disk_ = rig.dir.Path();
    if (const char* options = GetParam().tmpfsOptions) {
      disk_ = rig.dir.File("disk");
      fs::create_directory(disk_);
      if (mount("glowtrace-test", disk_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options) != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
      }
      mounted_ = true;
      fs::current_path(disk_);
    }
  }
  void TearDown() override {
    if (!mounted_) return;
    fs::current_path(rig.dir.Path());
    umount2(disk_.c_str(), MNT_DETACH);
  }

  GameRig rig;
  fs::path disk_;
  bool mounted_ = false;
};

// Guards the save's error path against a real refusal by the kernel: the box once per save, the
// old 720 bytes untouched, no temporary file; once there is room again the next save goes through.
TEST_P(RobustDiskFull, SaveShowsTheErrorAndKeepsTheOldFile) {
  const FullDisk& disk = GetParam();
  const fs::path file = disk_ / kScoreFileName;
  robust::WriteBytes(file, OldTable());
  rig.Start();
  ASSERT_TRUE(rig.host.boxes.empty());
  const std::set<std::string> before = Entries(disk_);

  disk.fill(disk_);
  rig.view.HighScores()[3].score = 77;
  rig.view.SaveScores();
  rig.view.SaveScores();
  disk.free(disk_);

  ASSERT_EQ(rig.host.boxes.size(), 2u);
  EXPECT_EQ(rig.host.boxes[0].text, kScoreSaveError);
  EXPECT_EQ(rig.host.boxes[1].text, kScoreSaveError);
  EXPECT_EQ(robust::ReadBytes(file), OldTable());
  EXPECT_EQ(Entries(disk_), before) << "nothing of the failed saves is left";

  rig.view.SaveScores();
  EXPECT_EQ(rig.host.boxes.size(), 2u);
  const ScoreBytes saved = EncodeScores(rig.view.HighScores());
  EXPECT_EQ(robust::ReadBytes(file), Bytes(saved.begin(), saved.end()));
}

INSTANTIATE_TEST_SUITE_P(Robust, RobustDiskFull, ::testing::ValuesIn(kFullDisks),
                         [](const ::testing::TestParamInfo<FullDisk>& disk) { return std::string(disk.param.name); });

}  // namespace
