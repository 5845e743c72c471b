// Finds, creates and enters the per-user data directory.
#include "app/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/translate.h"

namespace datadir {

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string UserDataDirectory(const char* xdgDataHome, const char* home) {
  if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/glowtrace";
  if (IsAbsolute(home)) return std::string(home) + "/.local/share/glowtrace";
  return {};
}

std::string UserDataDirectory() {
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir;
  }
  return UserDataDirectory(std::getenv("XDG_DATA_HOME"), home);
}

std::string Enter(const std::string& directory) {
  if (directory.empty())
    return platform::Translate("CommandLine", "neither XDG_DATA_HOME nor HOME is an absolute path");
  // Each missing level in turn, from the top; one that exists already is left as it is.
  for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
    const std::string level = directory.substr(0, end);
    if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return level + ": " + std::strerror(errno);
    if (end == std::string::npos) break;
  }
  if (chdir(directory.c_str()) != 0) return directory + ": " + std::strerror(errno);
  return {};
}

}  // namespace datadir
