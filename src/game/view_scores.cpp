// The view's high scores: a lost game's score entered with the player's name, and the table moved
// between the view and the score file.
#include "game/glowtrace_view.h"
#include "platform/display_loss.h"
#include "platform/modal.h"
#include "platform/translate.h"
#include "scores/name_entry_dlg.h"
#include "scores/new_entry.h"
#include "scores/score_file.h"
#include "scores/score_file_errors.h"

void CGlowtraceView::RecordHighScore() {
  const std::size_t base = BlockBase(m_level);
  if (PlaceOf(m_highScores, base, m_score) == base + kBlockSize) return;

  CNameEntryDlg dialog(platform::Translate("NameEntry", kNameEntryPrompt));
  {
    // A display that goes while the name is typed ends the program inside this dialog: the entry
    // is kept then with what the edit box holds, as a logout's signal keeps it.
    const platform::DisplayLossKeeper keep([&] {
      dialog.UpdateData(true);
      EnterHighScore(dialog.m_name);
    });
    // However the dialog ends the score goes in; Esc only leaves the name empty.
    dialog.DoModal();
  }
  EnterHighScore(dialog.m_name);
}

void CGlowtraceView::EnterHighScore(const std::string& name) {
  const std::size_t base = BlockBase(m_level);
  const std::size_t index = PlaceOf(m_highScores, base, m_score);
  if (index == base + kBlockSize) return;
  InsertHighScore(index, m_score, name);
  SaveHighScore(index);
}

void CGlowtraceView::InsertHighScore(std::size_t rank, std::uint32_t score, const std::string& name) {
  InsertEntry(m_highScores, BlockBase(m_level), rank, EntryFor(score, name));
}

void CGlowtraceView::LoadScores() {
  // A save of another game's rewriting the file in place is waited for through the window's sleep.
  const SavePause pause = [this](unsigned ms) { Sleep(ms); };
  ScoreBytes bytes = EncodeScores(m_highScores);
  LoadResult result = ReadScoreFile(kScoreFileName, bytes, pause);
  if (result == LoadResult::Missing) {
    SaveScores();
    result = ReadScoreFile(kScoreFileName, bytes, pause);
    if (result != LoadResult::Loaded) {
      platform::MessageBox(platform::Translate("Messages", kScoreSaveError), platform::kBoxOk);
      return;
    }
  } else if (result == LoadResult::Unreadable) {
    // Never overwrite a file we could not read: it may hold someone's scores.
    platform::MessageBox(platform::Translate("Messages", kScoreReadError), platform::kBoxOk);
    return;
  }
  m_highScores = DecodeScores(bytes);
}

void CGlowtraceView::SaveScores() { SaveTable(nullptr); }

void CGlowtraceView::SaveHighScore(std::size_t rank) {
  const NewScore added{BlockBase(m_level), m_highScores[rank]};
  SaveTable(&added);
}

void CGlowtraceView::SaveTable(const NewScore* added) {
  // Another game's save holds the lock for a moment at most; the wait is the window's sleep.
  const SavePause pause = [this](unsigned ms) { Sleep(ms); };
  const ScoreBytes bytes = EncodeScores(m_highScores);
  ScoreBytes saved = bytes;
  const bool ok = added ? MergeIntoScoreFile(kScoreFileName, bytes, *added, saved, pause)
                        : WriteScoreFile(kScoreFileName, bytes, pause);
  if (!ok) {
    platform::MessageBox(platform::Translate("Messages", kScoreSaveError), platform::kBoxOk);
    return;
  }
  // What the file holds now: a new entry among those other games saved since this one loaded.
  m_highScores = DecodeScores(saved);
}
