// Everything written to standard error (file descriptor 2, so C libraries too) while it lives.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class StderrCapture {
 public:
  StderrCapture() : path_(Path()) {
    std::fflush(stderr);
    saved_ = dup(2);
    const int fd = open(path_.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    dup2(fd, 2);
    close(fd);
  }
  std::string Finish() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::ifstream in(path_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path_);
    return text;
  }

 private:
  static std::filesystem::path Path() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("glowtrace-stderr-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  }

  std::filesystem::path path_;
  int saved_ = -1;
};
