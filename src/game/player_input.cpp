// The player's mouse and lamp keys: button hover and actions, lamp presses and the checking of answers.
#include <string>

#include "game/glowtrace_view.h"
#include "platform/display_loss.h"
#include "platform/modal.h"
#include "platform/translate.h"

using platform::Cursor;
using platform::Key;
using platform::KeyStroke;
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
  // A lost game is still Answering while its name is asked; the pointer the view hears of as the
  // name entry ends must not take the wait cursor away before Waiting does.
  if (GetGameState() == Answering && !m_endingLostGame) {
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
  OnMouseLeave();
}

void CGlowtraceView::OnMouseLeave() {
  if (m_hoverButton >= 0) {
    m_hoverButton = -1;
    for (const Rect& button : m_buttonRects) RedrawWindow(&button, kRepaintNow);
  }
}

void CGlowtraceView::OnLButtonDown(unsigned /*flags*/, Point point) {
  if (m_heldKey != Key::Other) {
    m_mouseRefused = true;
    return;
  }
  m_mouseHeld = true;
  if (GetGameState() != Answering) return;
  PressLamp(LampAt(point));
}

void CGlowtraceView::PressLamp(std::uint8_t lamp) {
  if (lamp == kNoLamp) return;
  if (lamp == LitLamp()) {
    LightLamp(kNoLamp);
  } else {
    LightLamp(kNoLamp);
    LightLamp(lamp);
  }
}

void CGlowtraceView::OnLButtonUp(unsigned /*flags*/, Point /*point*/) {
  m_mouseHeld = false;
  if (m_mouseRefused) {
    m_mouseRefused = false;
    return;
  }
  RunBoardButton(m_hoverButton);
  AnswerLitLamp();
}

void CGlowtraceView::RunBoardButton(int button) {
  switch (button) {
    case kAboutButton: Host().SendCommand(ID_APP_ABOUT); break;
    case kNewGameButton: OnNewGame(); break;
    case kHowToPlayButton: OnHowToPlay(); break;
    default: break;
  }
}

void CGlowtraceView::OnLButtonUpOutside() {
  m_mouseHeld = false;
  m_mouseRefused = false;
}

void CGlowtraceView::AnswerLitLamp() {
  if (GetGameState() != Answering) return;
  const std::uint8_t lit = LitLamp();
  LightLamp(kNoLamp);
  if (lit == kNoLamp) return;

  const bool right = IsExpectedLamp(lit);
  if (right && m_pos == static_cast<std::int32_t>(m_sequence.size()) - 1) {
    ++m_score;
    if (m_score > m_longestStreak) m_longestStreak = m_score;
    m_interval -= 5;
    Host().Announce(platform::FillIn(platform::Translate("Announce", "Score %1"), "%1", std::to_string(m_score)));
    SetGameState(Showing);
  } else if (right) {
    ++m_pos;
  } else {
    {
      // The display going while the box is up still keeps a score that earns its place, with no
      // name, as a logout's signal keeps it.
      const platform::DisplayLossKeeper keep([this] { EnterHighScore({}); });
      platform::MessageBox(platform::Translate("Messages", "You Lose!"), platform::kBoxOk);
    }
    SetCursor(Cursor::Wait);
    m_endingLostGame = true;
    RecordHighScore();
    m_endingLostGame = false;
    m_score = 0;
    m_pos = 0;
    m_sequence.clear();
    SetGameState(Waiting);
  }
}

std::uint8_t LampForKey(Key key) {
  switch (key) {
    case Key::Main1: return 1;
    case Key::Main2: return 2;
    case Key::Main3: return 3;
    case Key::Main4: return 4;
    case Key::Main5: return 5;
    case Key::Main6: return 6;
    case Key::Main7: return 7;
    case Key::Main8: return 8;
    case Key::Pad8: return 1;
    case Key::Pad9: return 2;
    case Key::Pad6: return 3;
    case Key::Pad3: return 4;
    case Key::Pad2: return 5;
    case Key::Pad1: return 6;
    case Key::Pad4: return 7;
    case Key::Pad7: return 8;
    default: return kNoLamp;
  }
}

// A key stands for a press at its lamp and a release there, where no board button is: the release
// gives the answer alone.
bool CGlowtraceView::OnKeyDown(const KeyStroke& stroke) {
  const std::uint8_t lamp = LampForKey(stroke.key);
  if (lamp == kNoLamp || stroke.commandModifier) return false;
  if (stroke.autoRepeat || m_heldKey != Key::Other || m_mouseHeld) return true;
  m_heldKey = stroke.key;
  if (GetGameState() == Answering) {
    PressLamp(lamp);
  } else if (GetGameState() == Waiting) {
    // Between games the keys teach the tones: the lamp's tone and its name, and nothing lights.
    StartPracticeTone(lamp);
    Host().Announce(LampName(lamp));
  }
  return true;
}

bool CGlowtraceView::OnKeyUp(const KeyStroke& stroke) {
  if (LampForKey(stroke.key) == kNoLamp) return false;
  if (stroke.autoRepeat || stroke.key != m_heldKey) return true;
  m_heldKey = Key::Other;
  AnswerLitLamp();
  return true;
}

// A key that goes up while another window has the focus is released without an answer.
void CGlowtraceView::OnKillFocus() {
  if (m_heldKey == Key::Other) return;
  const std::uint8_t lamp = LampForKey(m_heldKey);
  m_heldKey = Key::Other;
  if (GetGameState() == Answering && LitLamp() == lamp) LightLamp(kNoLamp);
}
