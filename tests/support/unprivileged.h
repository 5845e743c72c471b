// Running part of a test as an ordinary user: in a forked child that, under root, drops to "nobody".
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

inline constexpr uid_t kNobodyId = 65534;

// Gives `dir` and everything in it to "nobody" when this process is root, so the child below
// owns them; anyone else keeps them.
inline void GiveToNobody(const std::filesystem::path& dir) {
  if (geteuid() != 0) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    EXPECT_EQ(lchown(entry.path().c_str(), kNobodyId, kNobodyId), 0) << entry.path();
  }
  EXPECT_EQ(lchown(dir.c_str(), kNobodyId, kNobodyId), 0) << dir;
}

// Runs `body` in a forked child, which as root first takes uid and gid 65534 for good; as anyone
// else it keeps the caller's identity. Expectations that fail in the child fail the test.
template <typename Body>
void RunUnprivileged(const Body& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0)) _exit(3);
    body();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed, status " << status;
}
