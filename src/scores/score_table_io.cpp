// LoadScores and SaveScores of the view: the table and the file in the working directory.
#include "game/glowtrace_view.h"
#include "platform/modal.h"
#include "scores/score_file.h"

void CGlowtraceView::LoadScores() {
  ScoreBytes bytes = EncodeScores(m_highScores);
  LoadResult result = ReadScoreFile(kScoreFileName, bytes);
  if (result == LoadResult::Missing) {
    SaveScores();
    result = ReadScoreFile(kScoreFileName, bytes);
    if (result != LoadResult::Loaded) {
      platform::MessageBox(kScoreSaveError, platform::kBoxOk);
      return;
    }
  } else if (result == LoadResult::Unreadable) {
    // Never overwrite a file we could not read: it may hold someone's scores.
    platform::MessageBox(kScoreReadError, platform::kBoxOk);
    return;
  }
  m_highScores = DecodeScores(bytes);
}

void CGlowtraceView::SaveScores() {
  if (!WriteScoreFile(kScoreFileName, EncodeScores(m_highScores))) {
    platform::MessageBox(kScoreSaveError, platform::kBoxOk);
  }
}
