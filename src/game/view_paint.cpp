// The view's paints: the frame composed straight into the window where it is painted, the lit lamp
// drawn over it, repaints narrowed to what changed, and the fields a frame review sets directly.
#include <algorithm>
#include <array>

#include "board/paint_board.h"
#include "game/glowtrace_view.h"
#include "platform/dc.h"

using platform::Rect;

void CGlowtraceView::OnDraw(platform::Dc& dc) { PaintBoard(dc); }

void CGlowtraceView::PaintBoard(platform::Dc& target) {
  const std::uint8_t lit = LitLamp();

  const Rect client = GetClientRect();
  const int w = client.Width();
  const int h = client.Height();
  m_buttonRects = ::ButtonRects(w, h);

  // No frame is kept beside the window's own pixels: on a fine screen it would be as large as they
  // are. What a paint reaches is composed again, the board read from the program's bytes there.
  const FrameInputs inputs = CurrentFrameInputs();
  ComposeFrame(target, Art(), inputs, w, h);
  if (lit && target.PaintsPartOf(LitLampArea(lit))) {
    const platform::Point at = LampOrigin(lit);
    target.BitBlt(at.x, at.y, m_bmpLamp[lit]);
  }

  if (target.PaintsAllOf(client)) {
    m_shown = {true, inputs, lit, w, h};
  } else if (!m_shown.Shows(inputs, w, h) || lit != m_shown.lit) {
    // Part of the window now shows a state the rest does not.
    m_shown.known = false;
  }
}

FrameInputs CGlowtraceView::CurrentFrameInputs() const {
  return {m_level, m_hoverButton, m_score, m_longestStreak, m_highScores};
}

Rect CGlowtraceView::LitLampArea(std::uint8_t lamp) const {
  if (lamp == kNoLamp || lamp > kLampCount) return {};
  return m_lampRects[lamp - 1];  // a lamp's hit rectangle is the area its overlay covers
}

platform::ChangedParts CGlowtraceView::ChangedArea(const Rect& client) {
  const std::uint8_t lit = LitLamp();
  const int w = client.Width();
  const int h = client.Height();
  if (!m_shown.known || m_shown.width != w || m_shown.height != h) return {{client, Rect{}}};
  const FrameInputs inputs = CurrentFrameInputs();
  platform::ChangedParts changed;
  if (!(inputs == m_shown.frame)) {
    const std::array<Rect, 4> frame = ChangedFrameParts(m_shown.frame, inputs, Art(), w, h);
    std::copy(frame.begin(), frame.end(), changed.parts.begin());
    m_shown.frame = inputs;
  }
  if (lit != m_shown.lit) {
    changed.parts[4] = LitLampArea(m_shown.lit);
    changed.parts[5] = LitLampArea(lit);
    m_shown.lit = lit;
  }
  return changed;
}

bool CGlowtraceView::OnEraseBkgnd(platform::Dc& dc) {
  if (GetGameState() != Waiting || m_litMask != 0) return true;
  return DefaultEraseBkgnd(dc);
}

void CGlowtraceView::ApplyReviewState(const ReviewState& state) {
  m_level = state.level;
  m_gameState = state.gameState;
  m_litMask = state.litLamp >= 1 && state.litLamp <= kLampCount ? static_cast<std::uint8_t>(1u << (state.litLamp - 1))
                                                                : std::uint8_t{0};
  m_hoverButton = state.hoverButton;
  m_score = state.score;
  m_longestStreak = state.longestStreak;
}
