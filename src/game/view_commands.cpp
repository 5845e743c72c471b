// The view's menu commands: Sound and How to Play.
#include "game/glowtrace_view.h"

void CGlowtraceView::OnHowToPlay() {}
void CGlowtraceView::OnSoundOn() { m_soundOn = 1; }
void CGlowtraceView::OnSoundOff() { m_soundOn = 0; }
