// The view's paints: the composed frame reused while only the lit lamp changes, the lamp drawn over
// it, repaints narrowed to what changed, and the fields a frame review sets directly.
#include <memory>

#include "board/paint_board.h"
#include "game/glowtrace_view.h"
#include "platform/dc.h"

using platform::Rect;

void CGlowtraceView::OnDraw(platform::Dc& dc) { PaintBoard(dc); }

void CGlowtraceView::PaintBoard(platform::Dc& target) {
  const std::uint8_t lit = LitLamp();
  const platform::Point litOrigin = lit ? LampOrigin(lit) : platform::Point{};

  const Rect client = GetClientRect();
  const int w = client.Width();
  const int h = client.Height();
  m_buttonRects = ::ButtonRects(w, h);

  const FrameInputs inputs = CurrentFrameInputs();
  const bool fresh = !m_frame || !m_frame->Suits(target, w, h);
  if (fresh) m_frame = std::make_unique<platform::ImageDc>(target, w, h);
  if (fresh || !(inputs == m_frameInputs)) {
    // The board is drawn into a new frame only: at the finer scales that is its one decoding.
    ComposeFrame(m_frame->dc(), {m_bmpBoard, m_bmpButton, m_bmpLogo}, inputs, w, h,
                 fresh ? BoardInFrame::Draw : BoardInFrame::AlreadyThere);
  }
  m_frameInputs = inputs;

  target.BitBlt(0, 0, w, h, m_frame->dc(), 0, 0);
  // The overlay goes straight to the window, not into the frame.
  if (lit) target.BitBlt(litOrigin.x, litOrigin.y, m_bmpLamp[lit]);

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
  if (!m_shown.Shows(CurrentFrameInputs(), client.Width(), client.Height())) return {{client, Rect{}}};
  if (lit == m_shown.lit) return {};
  const platform::ChangedParts changed{{LitLampArea(m_shown.lit), LitLampArea(lit)}};
  m_shown.lit = lit;
  return changed;
}

bool CGlowtraceView::OnEraseBkgnd(platform::Dc& dc) {
  if (GetGameState() != Waiting || m_litMask != 0) return true;
  return DefaultEraseBkgnd(dc);
}

void CGlowtraceView::ApplyReviewState(const ReviewState& state) {
  m_level = state.level;
  m_gameState = state.gameState;
  m_litMask =
      state.litLamp >= 1 && state.litLamp <= kLampCount ? static_cast<std::uint8_t>(1u << (state.litLamp - 1)) : 0;
  m_hoverButton = state.hoverButton;
  m_score = state.score;
  m_longestStreak = state.longestStreak;
}
