// The game's three-state cycle: the attract chase, the showing of the sequence, the answering.
#include <algorithm>
#include <string>

#include "game/glowtrace_doc.h"
#include "game/glowtrace_view.h"
#include "platform/sound_output.h"
#include "platform/translate.h"

using platform::Cursor;

namespace {
constexpr unsigned kRepaintNow = platform::kRedrawInvalidate | platform::kRedrawErase | platform::kRedrawUpdateNow;
constexpr unsigned kDarkBeforeShowingMs = 500;
constexpr unsigned kDarkBetweenLampsMs = 250;
}  // namespace

void CGlowtraceView::LightLamp(std::uint8_t lamp) {
  if (lamp == kNoLamp) {
    m_litMask = 0;
  } else {
    m_soundPending = 1;
    if (lamp <= kLampCount) {
      m_litMask = static_cast<std::uint8_t>(1u << (lamp - 1));
      StartTone();
    }
  }
  RedrawWindow(nullptr, kRepaintNow);
}

std::uint8_t CGlowtraceView::LitLamp() const {
  const std::uint8_t mask = m_litMask.load();
  for (std::uint8_t lamp = 1; lamp <= kLampCount; ++lamp) {
    if (mask & (1u << (lamp - 1))) return lamp;
  }
  return kNoLamp;
}

bool CGlowtraceView::IsExpectedLamp(std::uint8_t lamp) const {
  return m_pos >= 0 && static_cast<std::size_t>(m_pos) < m_sequence.size() && m_sequence[m_pos] == lamp;
}

void CGlowtraceView::SetDocumentTitle(std::string_view title) {
  if (platform::Document* doc = GetDocument()) doc->SetTitle(std::string(title));
}

void CGlowtraceView::SetGameState(GameState state) {
  m_gameState = state;
  // A game's tones come at any moment of it, a player's first answer after a long think among
  // them; between games the output may close its idle stream. Asked before the showing's dark
  // pause, so that a stream closed since the last game is open by the first lamp.
  if (platform::SoundOutput* output = platform::GetSoundOutput()) output->KeepReady(state != Waiting);
  switch (state) {
    case Waiting:
      SetDocumentTitle(platform::Translate("Caption", "Waiting for new game"));
      SetCursor(Cursor::Arrow);
      m_timerId = SetTimer(TIMER_CHASE, kChasePeriodMs);
      break;
    case Showing:
      SetDocumentTitle(platform::Translate("Caption", "Game in progress"));
      SetCursor(Cursor::Wait);
      KillTimer(m_timerId);
      LightLamp(kNoLamp);
      Host().Announce(platform::Translate("Announce", "Watch"));
      Sleep(kDarkBeforeShowingMs);
      m_sequence.push_back(static_cast<std::uint8_t>(m_random.Next() % 8 + 1));
      m_pos = 0;
      LightLamp(m_sequence[0]);
      AnnounceShownLamp();
      m_timerId = SetTimer(TIMER_SHOW, ShowPeriod());
      break;
    case Answering:
      KillTimer(m_timerId);
      SetCursor(Cursor::Arrow);
      LightLamp(kNoLamp);
      m_pos = 0;
      Host().Announce(platform::Translate("Announce", "Your turn"));
      break;
  }
}

// A lamp of the showing is told by its number alone: the showing is quick, and a player by ear
// hears the tone with it.
void CGlowtraceView::AnnounceShownLamp() { Host().Announce(std::to_string(m_sequence[m_pos])); }

unsigned CGlowtraceView::ShowPeriod() const { return static_cast<unsigned>(std::max(m_interval, kMinShowPeriodMs)); }

void CGlowtraceView::OnNewGame() {
  m_sequence.clear();
  m_random.Seed(static_cast<std::uint32_t>(Host().Time()));
  m_interval = m_level;
  m_score = 0;
  m_pos = 0;
  SetGameState(Showing);
}

void CGlowtraceView::OnTimer(int /*id*/) {
  switch (GetGameState()) {
    case Waiting: {
      std::uint8_t next = static_cast<std::uint8_t>(LitLamp() + 1);
      if (next > kLampCount) next = 1;
      LightLamp(next);
      break;
    }
    case Showing:
      KillTimer(m_timerId);
      LightLamp(kNoLamp);
      if (m_pos < static_cast<std::int32_t>(m_sequence.size()) - 1) {
        ++m_pos;
        Sleep(kDarkBetweenLampsMs);
        LightLamp(m_sequence[m_pos]);
        AnnounceShownLamp();
        SetTimer(TIMER_SHOW, ShowPeriod());
      } else {
        SetGameState(Answering);
      }
      break;
    case Answering: m_pos = 0; break;
  }
}

void CGlowtraceView::SelectLevel(int command) {
  if (const GameLevel* level = LevelOfCommand(command)) m_level = m_interval = level->interval;
}

void CGlowtraceView::OnLevelBeginner() { SelectLevel(ID_LEVEL_BEGINNER); }
void CGlowtraceView::OnLevelIntermediate() { SelectLevel(ID_LEVEL_INTERMEDIATE); }
void CGlowtraceView::OnLevelAdvanced() { SelectLevel(ID_LEVEL_ADVANCED); }
