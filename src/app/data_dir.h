// The per-user data directory a menu-started game runs in, so its scores stay in one place.
#pragma once

#include <string>

namespace datadir {

// ${XDG_DATA_HOME:-$HOME/.local/share}/glowtrace. XDG_DATA_HOME counts only when it is an absolute
// path, as the base-directory rules say; empty when neither gives one.
std::string UserDataDirectory(const char* xdgDataHome, const char* home);

// The directory for this process's environment; HOME unset falls back to the password database.
std::string UserDataDirectory();

// Creates `directory` and its missing parents (mode 0700, as the base-directory rules ask for the
// directories they create) and makes it the working directory. Empty on success, else the reason.
std::string Enter(const std::string& directory);

}  // namespace datadir
