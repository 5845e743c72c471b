// The view's life: artwork loaded at construction, the first update (the arrow cursor, the score
// file, the attract chase), and the tone workers let finish at destruction.
#include "game/glowtrace_view.h"

#include "board/artwork.h"
#include "platform/sound_output.h"

CGlowtraceView::CGlowtraceView() {
  // Each picture is decoded when first drawn at its own size: an overlay when its lamp first
  // lights, and on a finer screen none of them.
  m_bmpBoard = platform::LoadBitmapResourceOnDemand(IDB_BOARD);
  // The frame keeps the board it was composed with, so a finer screen's board is read from the
  // program's bytes as it is drawn and never held decoded beside the frame.
  m_bmpBoard.drawnInBands = true;
  for (int lamp = 1; lamp <= kLampCount; ++lamp) {
    m_bmpLamp[lamp] = platform::LoadBitmapResourceOnDemand(kLampBitmapIds[lamp - 1]);
    // At 2x and 3x an overlay decodes in a fraction of a millisecond, which each lamp's paint can
    // afford; held, the eight would take 1.6 and 3.6 MiB.
    m_bmpLamp[lamp].drawnInBands = true;
  }
  m_bmpButton = platform::LoadBitmapResourceOnDemand(IDB_BUTTON);
  m_bmpLogo = platform::LoadBitmapResourceOnDemand(IDB_LOGO);
  m_lampOrigins = kLampOrigins;
  for (int lamp = 1; lamp <= kLampCount; ++lamp) {
    m_lampRects[lamp - 1] = OverlayArea(m_lampOrigins[lamp - 1], m_bmpLamp[lamp]);
    // Resampled for a screen's scale against the board it lies on, an overlay still matches the
    // board outside its lit point.
    platform::LayOver(m_bmpLamp[lamp], m_bmpBoard, m_lampOrigins[lamp - 1]);
  }
  m_highScores.fill(HighScoreEntry{});
}

CGlowtraceView::~CGlowtraceView() {
  // Tone workers read the view; stop the sound so they end at once, and let them finish first. A
  // worker may be just about to start its play when the first stop comes, so the sound is stopped
  // again until none is left, for two seconds at most.
  platform::SoundOutput* output = platform::GetSoundOutput();
  constexpr unsigned kRestopMs = 10;
  for (unsigned waited = 0; waited < 2000; waited += kRestopMs) {
    if (output) output->Stop();
    if (m_workers.WaitIdle(kRestopMs)) break;
  }
}

void CGlowtraceView::OnInitialUpdate() {
  platform::View::OnInitialUpdate();
  SetCursor(platform::Cursor::Arrow);
  LoadScores();
  SetGameState(Waiting);
}
