// A new high-score entry made from a player's name as typed.
#include "scores/new_entry.h"

#include <algorithm>
#include <cstring>

#include "scores/cp1252.h"
#include "scores/name_entry_dlg.h"

HighScoreEntry EntryFor(std::uint32_t score, const std::string& name) {
  HighScoreEntry entry{};
  entry.score = score;
  // The file holds Windows-1252 bytes; the cap keeps at least four zero bytes behind the name
  // even if a caller passes a longer one.
  const std::string bytes = Utf8ToCp1252Lossy(name);
  std::memcpy(entry.name.data(), bytes.data(), std::min(bytes.size(), kNameMaxChars));
  return entry;
}
