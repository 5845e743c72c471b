// Runs a build-time generator into fresh directories, so tests can compare what separate runs write.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class GeneratorRuns {
 public:
  // Runs `generator DIR` `count` times, each into a directory of its own.
  GeneratorRuns(const std::string& generator, int count) {
    std::string pattern = (std::filesystem::temp_directory_path() / "glowtrace-generator-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    for (int i = 0; i < count; ++i) {
      const auto dir = root_ / std::to_string(i);
      std::filesystem::create_directories(dir);
      const std::string command = "'" + generator + "' '" + dir.string() + "'";
      if (std::system(command.c_str()) != 0) return;
      dirs_.push_back(dir);
    }
    ok_ = true;
  }
  ~GeneratorRuns() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  GeneratorRuns(const GeneratorRuns&) = delete;
  GeneratorRuns& operator=(const GeneratorRuns&) = delete;

  // True when every run succeeded.
  bool Ok() const { return ok_; }
  const std::filesystem::path& Dir(std::size_t run) const { return dirs_.at(run); }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> dirs_;
  bool ok_ = false;
};
