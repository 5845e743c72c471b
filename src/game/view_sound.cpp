// The tone start of LightLamp and the short-lived worker that plays the lit lamp's tone.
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
