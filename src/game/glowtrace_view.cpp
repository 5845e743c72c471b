// The view's first update: the arrow cursor, the score file, and the attract chase.
#include "game/glowtrace_view.h"

void CGlowtraceView::OnInitialUpdate() {
  platform::View::OnInitialUpdate();
  SetCursor(platform::Cursor::Arrow);
  LoadScores();
  SetGameState(Waiting);
}
