// Scratch directories: made with mkdtemp, entered, and removed when the test ends.
#include "support/scratch_dir.h"

#include <unistd.h>
#include <cstdlib>

ScratchDir::ScratchDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "glowtrace-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so it needs a mutable buffer.
  path_ = mkdtemp(pattern.data());
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // Only the top directory regains its owner bits; without write and search permission there,
  // remove_all could not unlink its entries.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}
