// The view's menu commands: Level, Sound and How to Play, their update rules and the command table.
#include <array>

#include "game/glowtrace_view.h"
#include "platform/modal.h"
#include "platform/translate.h"

namespace {

constexpr const char* kHowToPlayText = GLOWTRACE_TRANSLATE_NOOP(
    "HowToPlay",
    "01. Click \"New Game\" button.\n"
    "02. You will see a light flash.\n"
    "03. You must click on the light.\n"
    "04. The light will flash again, and will be followed by another light.\n"
    "05. You must now click on both lights, in the same sequence as was shown.\n"
    "06. Each time you complete a sequence, a new light will be added to the end of the sequence.\n"
    "07. The object of the game is to see how many lights in sequence you can remember.\n");

}  // namespace

std::span<const platform::CommandEntry<CGlowtraceView>> CGlowtraceView::CommandTable() {
  using V = CGlowtraceView;
  static_assert(kLevels.size() == 3, "each level has its handler and update rule in this table");
  static constexpr std::array<platform::CommandEntry<V>, 7> kTable = {{
      {ID_FILE_NEW, &V::OnNewGame},
      {ID_HELP_HOWTOPLAY, &V::OnHowToPlay},
      {ID_LEVEL_BEGINNER, &V::OnLevelBeginner, &V::OnUpdateLevelBeginner},
      {ID_LEVEL_INTERMEDIATE, &V::OnLevelIntermediate, &V::OnUpdateLevelIntermediate},
      {ID_LEVEL_ADVANCED, &V::OnLevelAdvanced, &V::OnUpdateLevelAdvanced},
      {ID_SOUND_ON, &V::OnSoundOn, &V::OnUpdateSoundOn},
      {ID_SOUND_OFF, &V::OnSoundOff, &V::OnUpdateSoundOff},
  }};
  return kTable;
}

// The box is modal, but its message loop keeps delivering timer ticks, so a sequence being shown
// goes on behind it.
void CGlowtraceView::OnHowToPlay() {
  platform::MessageBox(platform::Translate("HowToPlay", kHowToPlayText), platform::kBoxIconInformation);
}

void CGlowtraceView::OnSoundOn() { m_soundOn = 1; }
void CGlowtraceView::OnSoundOff() { m_soundOn = 0; }

// The level may change only between games: the running game's interval and high-score block
// follow the level it started with.
void CGlowtraceView::UpdateLevel(platform::CmdUI& ui) {
  const GameLevel* level = LevelOfCommand(ui.Id());
  ui.SetCheck(level && m_level == level->interval);
  ui.Enable(GetGameState() == Waiting);
}

void CGlowtraceView::OnUpdateLevelBeginner(platform::CmdUI& ui) { UpdateLevel(ui); }
void CGlowtraceView::OnUpdateLevelIntermediate(platform::CmdUI& ui) { UpdateLevel(ui); }
void CGlowtraceView::OnUpdateLevelAdvanced(platform::CmdUI& ui) { UpdateLevel(ui); }

// Sound may be switched at any time, so these rules leave the enabled state to the table binding.
void CGlowtraceView::OnUpdateSoundOn(platform::CmdUI& ui) { ui.SetCheck(m_soundOn != 0); }
void CGlowtraceView::OnUpdateSoundOff(platform::CmdUI& ui) { ui.SetCheck(m_soundOn == 0); }
