// A working directory in memory for the tests that save and kill many times over.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "support/scratch_dir.h"

// A working directory in memory where there is one (/dev/shm), so a thousand saves and kills take
// seconds, not the minutes that syncing to a disk would; a kill acts the same on any file system.
class FastWorkingDir {
 public:
  FastWorkingDir() : previous_(std::filesystem::current_path()) {
    std::error_code error;
    std::string pattern = "/dev/shm/glowtrace-kill-XXXXXX";
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0 && mkdtemp(pattern.data())) {
      path_ = pattern;
      std::filesystem::current_path(path_);
    } else {
      fallback_.emplace();
      path_ = fallback_->Path();
    }
  }
  ~FastWorkingDir() {
    if (fallback_) return;
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  FastWorkingDir(const FastWorkingDir&) = delete;
  FastWorkingDir& operator=(const FastWorkingDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
  std::optional<ScratchDir> fallback_;
};
