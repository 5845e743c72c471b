// The two system calls of a save that a disk can fail, behind a seam that tests can make fail.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <functional>

namespace scorefaults {

using WriteFn = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
using SyncFn = std::function<int(int fd)>;

ssize_t Write(int fd, const void* data, std::size_t size);
int Sync(int fd);

// Replace the calls (an empty function restores the real one).
void SetWrite(WriteFn fn);
void SetSync(SyncFn fn);

}  // namespace scorefaults
