// The texts and keys of the main window's menu bar and accelerator table; the texts are English, shown translated.
#include "app/main_menu.h"

#include <array>

#include "game/game_commands.h"
#include "platform/commands.h"
#include "platform/translate.h"
#include "rules/levels.h"

using platform::AcceleratorDesc;
using platform::MenuDesc;
using platform::MenuItemDesc;

namespace {

constexpr int kSeparator = 0;

constexpr std::array<MenuItemDesc, 3> kFileMenu = {{
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "&New Game\tCtrl+N"), ID_FILE_NEW},
    {"", kSeparator},
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "E&xit"), ID_APP_EXIT},
}};

constexpr std::array<MenuItemDesc, kLevels.size()> LevelItems() {
  std::array<MenuItemDesc, kLevels.size()> items{};
  for (std::size_t i = 0; i < kLevels.size(); ++i) items[i] = {kLevels[i].menuText, kLevels[i].command};
  return items;
}
constexpr std::array<MenuItemDesc, kLevels.size()> kLevelMenu = LevelItems();

constexpr std::array<MenuItemDesc, 2> kSoundMenu = {{
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "On"), ID_SOUND_ON},
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "Off"), ID_SOUND_OFF},
}};

constexpr std::array<MenuItemDesc, 2> kHelpMenu = {{
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "How to Play"), ID_HELP_HOWTOPLAY},
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "&About Glowtrace..."), ID_APP_ABOUT},
}};

constexpr std::array<MenuDesc, 4> kMenus = {{
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "&File"), kFileMenu},
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "Level"), kLevelMenu},
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "Sound"), kSoundMenu},
    {GLOWTRACE_TRANSLATE_NOOP("Menu", "&Help"), kHelpMenu},
}};

// F1 and Ctrl+Q are what players of other desktop programs press for help and to quit; they
// have no menu text, so the menus read as they always have.
constexpr std::array<AcceleratorDesc, 15> kAccelerators = {{
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+Z", ID_EDIT_UNDO},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"F1", ID_HELP_HOWTOPLAY},
    {"Ctrl+Q", ID_APP_EXIT},
}};

}  // namespace

std::span<const MenuDesc> MainMenu() { return kMenus; }
std::span<const AcceleratorDesc> MainAccelerators() { return kAccelerators; }
