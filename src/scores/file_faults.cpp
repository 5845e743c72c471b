// The real write and fsync, unless a test has put a failing one in their place.
#include "scores/file_faults.h"

#include <unistd.h>

namespace scorefaults {
namespace {
WriteFn g_write;
SyncFn g_sync;
}  // namespace

ssize_t Write(int fd, const void* data, std::size_t size) {
  return g_write ? g_write(fd, data, size) : ::write(fd, data, size);
}
int Sync(int fd) { return g_sync ? g_sync(fd) : ::fsync(fd); }
void SetWrite(WriteFn fn) { g_write = std::move(fn); }
void SetSync(SyncFn fn) { g_sync = std::move(fn); }

}  // namespace scorefaults
