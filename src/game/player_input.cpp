// The player's mouse: button hover and actions, lamp presses and the checking of answers.
#include "app/glowtrace_app.h"
#include "game/glowtrace_view.h"
#include "platform/modal.h"
#include "platform/translate.h"

using platform::Cursor;
using platform::Point;
using platform::Rect;

namespace {

constexpr unsigned kRepaintNow = platform::kRedrawInvalidate | platform::kRedrawErase | platform::kRedrawUpdateNow;

// Lamps count a point only strictly inside their rectangle: edges belong to no lamp.
bool StrictlyInside(const Rect& r, Point p) { return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom; }

// Buttons count their edges as theirs.
bool InsideOrOnEdge(const Rect& r, Point p) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

enum BoardButton { kAboutButton = 0, kNewGameButton = 1, kHowToPlayButton = 2 };

}  // namespace

std::uint8_t CGlowtraceView::LampAt(Point point) const {
  for (std::uint8_t lamp = 1; lamp <= kLampCount; ++lamp) {
    if (StrictlyInside(m_lampRects[lamp - 1], point)) return lamp;
  }
  return kNoLamp;
}

void CGlowtraceView::OnMouseMove(unsigned /*flags*/, Point point) {
  if (GetGameState() == Answering) {
    const std::uint8_t lamp = LampAt(point);
    if (lamp == kNoLamp) {
      SetCursor(Cursor::Arrow);
    } else if (lamp != LitLamp()) {
      SetCursor(Cursor::Cross);
    }
  }

  for (int i = 0; i < static_cast<int>(m_buttonRects.size()); ++i) {
    if (InsideOrOnEdge(m_buttonRects[i], point)) {
      m_hoverButton = i;
      RedrawWindow(&m_buttonRects[i], kRepaintNow);
      return;
    }
  }
  if (m_hoverButton >= 0) {
    m_hoverButton = -1;
    for (const Rect& button : m_buttonRects) RedrawWindow(&button, kRepaintNow);
  }
}

void CGlowtraceView::OnLButtonDown(unsigned /*flags*/, Point point) {
  if (GetGameState() != Answering) return;
  const std::uint8_t lamp = LampAt(point);
  if (lamp == kNoLamp) return;
  if (lamp == LitLamp()) {
    LightLamp(kNoLamp);
  } else {
    LightLamp(kNoLamp);
    LightLamp(lamp);
  }
}

void CGlowtraceView::OnLButtonUp(unsigned /*flags*/, Point /*point*/) {
  switch (m_hoverButton) {
    case kAboutButton:
      if (CGlowtraceApp* app = CGlowtraceApp::Instance()) app->OnAppAbout();
      break;
    case kNewGameButton:
      OnNewGame();
      break;
    case kHowToPlayButton:
      OnHowToPlay();
      break;
    default:
      break;
  }

  if (GetGameState() != Answering) return;
  const std::uint8_t lit = LitLamp();
  LightLamp(kNoLamp);
  if (lit == kNoLamp) return;

  const bool right = IsExpectedLamp(lit);
  if (right && m_pos == static_cast<std::int32_t>(m_sequence.size()) - 1) {
    ++m_score;
    if (m_score > m_longestStreak) m_longestStreak = m_score;
    m_interval -= 5;
    SetGameState(Showing);
  } else if (right) {
    ++m_pos;
  } else {
    platform::MessageBox(platform::Translate("Messages", "You Lose!"), platform::kBoxOk);
    SetCursor(Cursor::Wait);
    RecordHighScore();
    m_score = 0;
    m_pos = 0;
    m_sequence.clear();
    SetGameState(Waiting);
  }
}
