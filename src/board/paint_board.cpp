// Painting of the view's client area.
#include "game/glowtrace_view.h"
#include "platform/dc.h"

void CGlowtraceView::OnDraw(platform::Dc& dc) {
  dc.FillSolidRect(GetClientRect(), 0x000000);
  dc.BitBlt(0, 0, m_bmpBoard);
  if (const std::uint8_t lit = LitLamp()) {
    const platform::Point o = LampOrigin(lit);
    dc.BitBlt(o.x, o.y, m_bmpLamp[lit]);
  }
}

void CGlowtraceView::PaintBoard(platform::Dc& target) { OnDraw(target); }

bool CGlowtraceView::OnEraseBkgnd(platform::Dc& dc) {
  if (GetGameState() != Waiting || m_litMask != 0) return true;
  return DefaultEraseBkgnd(dc);
}
