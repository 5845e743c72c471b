// A lost game's score: qualification, the name entry and the insertion into the level's block.
#include <algorithm>
#include <cstring>

#include "game/glowtrace_view.h"
#include "platform/translate.h"
#include "scores/cp1252.h"
#include "scores/name_entry_dlg.h"

void CGlowtraceView::RecordHighScore() {
  const std::size_t base = BlockBase(m_level);
  if (PlaceOf(m_highScores, base, m_score) == base + kBlockSize) return;

  CNameEntryDlg dialog(platform::Translate("NameEntry", kNameEntryPrompt));
  // However the dialog ends the score goes in; Esc only leaves the name empty.
  dialog.DoModal();

  const std::size_t index = PlaceOf(m_highScores, base, m_score);
  InsertHighScore(index, m_score, dialog.m_name);
  SaveHighScore(index);
}

void CGlowtraceView::InsertHighScore(std::size_t rank, std::uint32_t score, const std::string& name) {
  HighScoreEntry entry{};
  entry.score = score;
  // The file holds Windows-1252 bytes; the cap keeps at least four zero bytes behind the name
  // even if a caller passes a longer one.
  const std::string bytes = Utf8ToCp1252Lossy(name);
  std::memcpy(entry.name.data(), bytes.data(), std::min(bytes.size(), kNameMaxChars));
  InsertEntry(m_highScores, BlockBase(m_level), rank, entry);
}
