// The tone start of LightLamp, the short-lived worker that plays the lit lamp's tone, and the tones
// played between games for a player to learn them.
#include "game/glowtrace_view.h"
#include "platform/sound_output.h"
#include "sound/tone_table.h"

void CGlowtraceView::StartTone() {
  if (!m_soundOn) return;
  m_workers.Enter();
  Host().StartThread([this] {
    SoundWorker(this);
    m_workers.Leave();
  });
}

// Between games a lamp key plays its lamp's tone and nothing lights, so the worker is told the
// lamp instead of reading the lit one.
void CGlowtraceView::StartPracticeTone(std::uint8_t lamp) {
  if (!m_soundOn || lamp < 1 || lamp > kLampCount) return;
  m_workers.Enter();
  Host().StartThread([this, lamp] {
    if (GetGameState() == Waiting) {
      if (platform::SoundOutput* output = platform::GetSoundOutput()) {
        output->Stop();
        output->PlayResource(ToneResourceId(lamp));
      }
    }
    m_workers.Leave();
  });
}

unsigned SoundWorker(void* param) {
  auto* view = static_cast<CGlowtraceView*>(param);
  if (view->SoundPending() == 0) return 0;
  if (view->GetGameState() == Waiting) return 0;
  const std::uint8_t lamp = view->LitLamp();
  platform::SoundOutput* output = platform::GetSoundOutput();
  if (output) output->Stop();
  if (lamp >= 1 && lamp <= kLampCount && output) output->PlayResource(ToneResourceId(lamp));
  view->ClearSoundPending();
  return 0;
}
