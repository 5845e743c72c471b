// The view's construction and destruction: artwork loaded once, hit rectangles from the overlays.
#include "board/artwork.h"

#include "game/glowtrace_view.h"
#include "platform/dc.h"
#include "platform/sound_output.h"

CGlowtraceView::CGlowtraceView() {
  m_bmpBoard = platform::LoadBitmapResource(IDB_BOARD);
  for (int lamp = 1; lamp <= kLampCount; ++lamp) {
    m_bmpLamp[lamp] = platform::LoadBitmapResource(kLampBitmapIds[lamp - 1]);
  }
  m_bmpButton = platform::LoadBitmapResource(IDB_BUTTON);
  m_bmpLogo = platform::LoadBitmapResource(IDB_LOGO);
  m_lampOrigins = kLampOrigins;
  // A lamp's hit rectangle is exactly the area its overlay covers, whatever size it was drawn at.
  for (int lamp = 1; lamp <= kLampCount; ++lamp) {
    const platform::Point o = m_lampOrigins[lamp - 1];
    const platform::Picture& overlay = m_bmpLamp[lamp];
    m_lampRects[lamp - 1] = {o.x, o.y, o.x + overlay.width, o.y + overlay.height};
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
