/* Preloaded into the real program by a test: every change of the environment made while the
   process has more than one thread is written to the file named by GLOWTRACE_ENV_GUARD_LOG, and
   the process aborts, since another thread's getenv may be reading the block being changed. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char log_path[4096];

__attribute__((constructor)) static void read_log_path(void) {
  const char* path = getenv("GLOWTRACE_ENV_GUARD_LOG");
  if (path && strlen(path) < sizeof log_path) strcpy(log_path, path);
}

static int thread_count(void) {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return 0;
  int count = 0;
  struct dirent* entry;
  while ((entry = readdir(tasks)) != NULL)
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count;
}

static void check(const char* call, const char* name) {
  const int threads = thread_count();
  if (threads <= 1) return;
  char line[512];
  const int length = snprintf(line, sizeof line, "%s(%.200s) with %d threads\n", call, name ? name : "", threads);
  const int fd = log_path[0] ? open(log_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : 2;
  if (fd >= 0 && length > 0) {
    ssize_t ignored = write(fd, line, (size_t)length);
    (void)ignored;
  }
  abort();
}

int setenv(const char* name, const char* value, int overwrite) {
  check("setenv", name);
  int (*real)(const char*, const char*, int);
  *(void**)&real = dlsym(RTLD_NEXT, "setenv");
  return real(name, value, overwrite);
}

int unsetenv(const char* name) {
  check("unsetenv", name);
  int (*real)(const char*);
  *(void**)&real = dlsym(RTLD_NEXT, "unsetenv");
  return real(name);
}

int putenv(char* assignment) {
  check("putenv", assignment);
  int (*real)(char*);
  *(void**)&real = dlsym(RTLD_NEXT, "putenv");
  return real(assignment);
}

int clearenv(void) {
  check("clearenv", "");
  int (*real)(void);
  *(void**)&real = dlsym(RTLD_NEXT, "clearenv");
  return real();
}
