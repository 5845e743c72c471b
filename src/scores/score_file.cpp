// The score file's bytes, read tolerantly and replaced atomically so a failed save loses nothing.
#include "scores/score_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scores/file_faults.h"

namespace {

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Follows a chain of symbolic links to the file they name (which need not exist yet).
std::string ResolveLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return path;
    target[n] = '\0';
    if (target[0] == '/') {
      path = target;
    } else {
      const auto slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
  }
  return path;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = scorefaults::Write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

mode_t DefaultFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ScoreBytes EncodeScores(const HighScoreTable& table) {
  ScoreBytes bytes{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::uint8_t* record = bytes.data() + i * sizeof(HighScoreEntry);
    std::memcpy(record, table[i].name.data(), table[i].name.size());
    WriteLe32(record + 20, table[i].score);
  }
  return bytes;
}

HighScoreTable DecodeScores(const ScoreBytes& bytes) {
  HighScoreTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::uint8_t* record = bytes.data() + i * sizeof(HighScoreEntry);
    std::memcpy(table[i].name.data(), record, table[i].name.size());
    table[i].score = ReadLe32(record + 20);
  }
  return table;
}

LoadResult ReadScoreFile(const std::string& path, ScoreBytes& bytes) {
  // Non-blocking, so that a FIFO or device of that name cannot hold start-up until a writer comes.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? LoadResult::Missing : LoadResult::Unreadable;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return LoadResult::Unreadable;
  }
  ScoreBytes read{};
  std::size_t got = 0;
  while (got < read.size()) {
    const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return LoadResult::Unreadable;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  std::memcpy(bytes.data(), read.data(), got);
  return LoadResult::Loaded;
}

bool WriteScoreFile(const std::string& path, const ScoreBytes& bytes) {
  const std::string target = ResolveLinks(path);
  mode_t mode = DefaultFileMode();
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    // A file without write permission is not ours to replace, whoever we run as.
    if ((st.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) return false;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }

  // One fixed temporary name: a save interrupted by a crash leaves at most this file, and the next
  // save reuses it.
  const std::string temp = target + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  ok = ok && fchmod(fd, mode) == 0;
  ok = ok && scorefaults::Sync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const auto slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}
