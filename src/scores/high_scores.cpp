// A lost game's score: qualification, the name entry and the insertion into the level's block.
#include <algorithm>
#include <cstring>

#include "game/glowtrace_view.h"
#include "scores/cp1252.h"
#include "scores/name_entry_dlg.h"

void CGlowtraceView::RecordHighScore() {
  const std::size_t base = BlockBase(m_level);
  // Strictly greater than the tenth place: an equal score, and so a score of 0, stays out.
  if (m_score <= m_highScores[base + kBlockSize - 1].score) return;

  CNameEntryDlg dialog(kNameEntryPrompt);
  // However the dialog ends the score goes in; Esc only leaves the name empty.
  dialog.DoModal();

  // Below every entry with a greater score, so above the older entries with an equal one.
  std::size_t index = base + kBlockSize;
  while (index > base && m_score >= m_highScores[index - 1].score) --index;

  InsertHighScore(index, m_score, dialog.m_name);
  SaveScores();
}

void CGlowtraceView::InsertHighScore(std::size_t rank, std::uint32_t score, const std::string& name) {
  const std::size_t base = BlockBase(m_level);
  const std::size_t last = base + kBlockSize - 1;
  if (rank < base || rank > last) return;

  std::copy_backward(m_highScores.begin() + static_cast<std::ptrdiff_t>(rank),
                     m_highScores.begin() + static_cast<std::ptrdiff_t>(last),
                     m_highScores.begin() + static_cast<std::ptrdiff_t>(last + 1));

  HighScoreEntry& entry = m_highScores[rank];
  entry = HighScoreEntry{};
  entry.score = score;
  // The file holds Windows-1252 bytes; the cap keeps at least four zero bytes behind the name
  // even if a caller passes a longer one.
  const std::string bytes = Utf8ToCp1252Lossy(name);
  std::memcpy(entry.name.data(), bytes.data(), std::min(bytes.size(), kNameMaxChars));
}
