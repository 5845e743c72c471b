// Setting the fields the frame reads, for the frame review tool and the frame tests.
#include "game/glowtrace_view.h"

void CGlowtraceView::ApplyReviewState(const ReviewState& state) {
  m_level = state.level;
  m_gameState = state.gameState;
  m_litMask = state.litLamp >= 1 && state.litLamp <= kLampCount ? static_cast<std::uint8_t>(1u << (state.litLamp - 1)) : 0;
  m_hoverButton = state.hoverButton;
  m_score = state.score;
  m_longestStreak = state.longestStreak;
}
