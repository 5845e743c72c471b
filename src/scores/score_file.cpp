// The score file's bytes: read tolerantly; saved in turn by all games, atomically, losing nothing.
#include "scores/score_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/little_endian.h"
#include "scores/file_faults.h"

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the kernel's protected_symlinks rule lets this user follow `link` (its lstat) in `dir`:
// in a sticky world-writable directory another user may plant a link to any file of ours, so only a
// link of our own or of the directory's owner is followed there. The save resolves links itself,
// where the kernel's rule never applies, so it applies the rule here.
bool MayFollow(const std::string& dir, const struct stat& link) {
  if (link.st_uid == geteuid()) return true;
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) return false;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  return (st.st_mode & kShared) != kShared || st.st_uid == link.st_uid;
}

// Follows a chain of symbolic links to the file they name (which need not exist yet). Nothing when
// a link on the way may not be followed: that name is then a file that cannot be read or written.
std::optional<std::string> ResolveLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (!MayFollow(DirectoryOf(path), st)) return std::nullopt;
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

// Short pauses, so that a save waiting behind a game that saves again and again still finds a gap.
constexpr unsigned kLockPauseMs = 1;
// A file replaced by another game's save while this one waited is locked anew; this many
// replacements in a row mean something else keeps swapping it.
constexpr int kLockRounds = 64;
// Temporary files are the score file's name, this, and six characters mkstemp picks.
constexpr char kTempInfix[] = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Makes a rename or a new name in `dir` durable.
void SyncDirectory(const std::string& dir) {
  const Fd dirFd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd) fsync(dirFd.Get());
}

// Takes the lock (LOCK_EX or LOCK_SH), pausing between tries; `waited` counts the pauses of the
// whole save, which gives up after about kSaveLockWaitMs.
bool TakeLock(int fd, int kind, const SavePause& pause, unsigned& waited) {
  for (;;) {
    if (flock(fd, kind | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    // A file system without locks saves as it would have without them.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) return true;
    if (errno != EWOULDBLOCK || !pause || waited >= kSaveLockWaitMs) return false;
    pause(kLockPauseMs);
    waited += kLockPauseMs;
  }
}

// The file's 720 bytes as they stand, or nothing when it holds fewer or cannot be read.
std::optional<ScoreBytes> ReadWhole(int fd) {
  ScoreBytes bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

// The same inode, with its owner, group, mode, links and extended attributes: written from its
// start, then cut to 720 bytes, so a reader never finds it shorter than that.
bool RewriteInPlace(int fd, const ScoreBytes& bytes) {
  return lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && scorefaults::Sync(fd) == 0;
}

// Gives `to` the extended attributes of `from` (access lists among them); false if one will not go.
bool CopyExtendedAttributes(int from, int to) {
  ssize_t size = flistxattr(from, nullptr, 0);
  if (size < 0) return errno == ENOTSUP;
  if (size == 0) return true;
  std::vector<char> names(static_cast<std::size_t>(size));
  size = flistxattr(from, names.data(), names.size());
  if (size < 0) return false;
  for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
    const ssize_t length = fgetxattr(from, name, nullptr, 0);
    if (length < 0) return false;
    std::vector<char> value(static_cast<std::size_t>(length));
    if (fgetxattr(from, name, value.data(), value.size()) != length) return false;
    // A label the new file was given already (a security context, say) need not be set again.
    std::vector<char> present(value.size());
    if (fgetxattr(to, name, present.data(), present.size()) == length && present == value) continue;
    if (fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

// A temporary file beside `target` under a name no other file has had, open for writing.
struct TempFile {
  std::string path;
  Fd fd;
};

bool MakeTempFile(const std::string& target, TempFile& temp) {
  temp.path = target + kTempInfix + std::string(kTempRandomChars, 'X');
  temp.fd.Reset(mkostemp(temp.path.data(), O_CLOEXEC));
  return static_cast<bool>(temp.fd);
}

// Fills the temporary file and makes it durable; removes it on failure.
bool FillTempFile(TempFile& temp, const ScoreBytes& bytes) {
  if (WriteAll(temp.fd.Get(), bytes.data(), bytes.size()) && scorefaults::Sync(temp.fd.Get()) == 0) return true;
  unlink(temp.path.c_str());
  return false;
}

// Temporary files of earlier saves that were killed before their rename. Called under the lock,
// where no other save is writing one; only files of this user are taken away.
void RemoveStaleTempFiles(const std::string& target, const std::string& current) {
  const std::string dir = DirectoryOf(target);
  const std::string prefix = BaseNameOf(target) + kTempInfix;
  const std::string own = BaseNameOf(current);
  DIR* listing = opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + kTempRandomChars || name.compare(0, prefix.size(), prefix) != 0 || name == own)
      continue;
    struct stat st {};
    if (fstatat(dirfd(listing), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid()) {
      unlinkat(dirfd(listing), name.c_str(), 0);
    }
  }
  closedir(listing);
}

enum class Outcome { Done, Failed, CannotReplace, Raced };

// The file `fd` (locked, described by `st`) replaced by a temporary file renamed over it, which
// takes its group, mode and extended attributes first. CannotReplace: no temporary file can be
// made here, or it cannot be made to match, so the file is to be rewritten in place.
Outcome ReplaceByRename(const std::string& target, int fd, const struct stat& st, const ScoreBytes& bytes) {
  TempFile temp;
  if (!MakeTempFile(target, temp)) return errno == EACCES || errno == EPERM ? Outcome::CannotReplace : Outcome::Failed;
  struct stat made {};
  const bool matches = fstat(temp.fd.Get(), &made) == 0 && fchmod(temp.fd.Get(), st.st_mode & 07777) == 0 &&
                       (made.st_gid == st.st_gid || fchown(temp.fd.Get(), static_cast<uid_t>(-1), st.st_gid) == 0) &&
                       CopyExtendedAttributes(fd, temp.fd.Get());
  if (!matches) {
    unlink(temp.path.c_str());
    return Outcome::CannotReplace;
  }
  if (!FillTempFile(temp, bytes)) return Outcome::Failed;
  RemoveStaleTempFiles(target, temp.path);
  if (close(temp.fd.Release()) != 0 || rename(temp.path.c_str(), target.c_str()) != 0) {
    unlink(temp.path.c_str());
    return Outcome::Failed;
  }
  return Outcome::Done;
}

// The first save into a directory without the file: a whole temporary file moved to the name only
// if that is still free. Raced: another game created the file meanwhile.
Outcome CreateFile(const std::string& target, const ScoreBytes& bytes) {
  TempFile temp;
  if (!MakeTempFile(target, temp)) return Outcome::Failed;
  if (fchmod(temp.fd.Get(), DefaultFileMode()) != 0) {
    unlink(temp.path.c_str());
    return Outcome::Failed;
  }
  if (!FillTempFile(temp, bytes)) return Outcome::Failed;
  int moved = renameat2(AT_FDCWD, temp.path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  // File systems that cannot promise "no replace" get the plain rename.
  if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) moved = rename(temp.path.c_str(), target.c_str());
  if (moved != 0) {
    // EEXIST: the file is there now. ENOENT: a save into it, clearing up after killed saves under
    // its lock, took this unlocked temporary file for one of theirs.
    const bool raced = errno == EEXIST || errno == ENOENT;
    unlink(temp.path.c_str());
    return raced ? Outcome::Raced : Outcome::Failed;
  }
  return Outcome::Done;
}

// What a save writes, given the file's 720 bytes as they stand (nothing when it holds fewer or
// cannot be read).
using Compose = std::function<ScoreBytes(const std::optional<ScoreBytes>& onDisk)>;

// One save: the file locked against every other game's save, what to write composed from what it
// holds then, and that written. `written` gets what was written.
bool SaveLocked(const std::string& path, const Compose& compose, const SavePause& pause, ScoreBytes& written) {
  const std::optional<std::string> resolved = ResolveLinks(path);
  if (!resolved) return false;
  const std::string& target = *resolved;
  unsigned waited = 0;
  for (int round = 0; round < kLockRounds; ++round) {
    // Non-blocking, so that a FIFO of that name cannot hold the save; the type is checked below.
    Fd file(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    bool readable = true;
    if (!file && errno == EACCES) {
      file.Reset(open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      readable = false;
    }
    if (!file) {
      if (errno != ENOENT) return false;
      written = compose(std::nullopt);
      const Outcome created = CreateFile(target, written);
      if (created == Outcome::Raced) continue;
      if (created != Outcome::Done) return false;
      SyncDirectory(DirectoryOf(target));
      return true;
    }
    struct stat st {};
    if (fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || fcntl(file.Get(), F_SETFL, 0) != 0) return false;
    // A file without write permission is not ours to replace, whoever we run as.
    if ((st.st_mode & 0222) == 0) return false;
    if (!TakeLock(file.Get(), LOCK_EX, pause, waited)) return false;
    // The lock holds the inode it was taken on: if a save that held it before renamed a new file
    // into place, that is the one to lock.
    struct stat named {};
    if (stat(target.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino) continue;
    if (fstat(file.Get(), &st) != 0) return false;

    written = compose(readable ? ReadWhole(file.Get()) : std::nullopt);
    // A rename would give another user's file to us and cut a hard link off from the new content.
    Outcome outcome = Outcome::CannotReplace;
    if (st.st_uid == geteuid() && st.st_nlink == 1) outcome = ReplaceByRename(target, file.Get(), st, written);
    if (outcome == Outcome::CannotReplace) return RewriteInPlace(file.Get(), written);
    if (outcome != Outcome::Done) return false;
    SyncDirectory(DirectoryOf(target));
    return true;
  }
  return false;
}

}  // namespace

ScoreBytes EncodeScores(const HighScoreTable& table) {
  ScoreBytes bytes{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::uint8_t* record = bytes.data() + i * sizeof(HighScoreEntry);
    std::memcpy(record, table[i].name.data(), table[i].name.size());
    platform::WriteLe32(record + 20, table[i].score);
  }
  return bytes;
}

HighScoreTable DecodeScores(const ScoreBytes& bytes) {
  HighScoreTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::uint8_t* record = bytes.data() + i * sizeof(HighScoreEntry);
    std::memcpy(table[i].name.data(), record, table[i].name.size());
    table[i].score = platform::ReadLe32(record + 20);
  }
  return table;
}

LoadResult ReadScoreFile(const std::string& path, ScoreBytes& bytes, const SavePause& pause) {
  // Links as a save follows them, so that a link it would not write through is not read either.
  const std::optional<std::string> target = ResolveLinks(path);
  if (!target) return LoadResult::Unreadable;
  // Non-blocking, so that a FIFO or device of that name cannot hold start-up until a writer comes.
  const int fd = open(target->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? LoadResult::Missing : LoadResult::Unreadable;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return LoadResult::Unreadable;
  }
  // A save that rewrites the file in place holds it locked; one that holds the lock too long is
  // not waited for, and the file is read as it stands. Closing the file lets the lock go.
  unsigned waited = 0;
  if (pause) TakeLock(fd, LOCK_SH, pause, waited);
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

bool WriteScoreFile(const std::string& path, const ScoreBytes& bytes, const SavePause& pause) {
  ScoreBytes written{};
  return SaveLocked(
      path, [&](const std::optional<ScoreBytes>&) { return bytes; }, pause, written);
}

bool MergeIntoScoreFile(const std::string& path, const ScoreBytes& bytes, const NewScore& added, ScoreBytes& saved,
                        const SavePause& pause) {
  const auto merge = [&](const std::optional<ScoreBytes>& onDisk) {
    if (!onDisk) return bytes;
    HighScoreTable table = DecodeScores(*onDisk);
    InsertEntry(table, added.base, PlaceOf(table, added.base, added.entry.score), added.entry);
    return EncodeScores(table);
  };
  return SaveLocked(path, merge, pause, saved);
}
