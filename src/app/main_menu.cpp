// The texts and keys of the main window's menu bar and accelerator table.
#include "app/main_menu.h"

#include <array>

#include "platform/commands.h"

using platform::AcceleratorDesc;
using platform::MenuDesc;
using platform::MenuItemDesc;

namespace {

constexpr int kSeparator = 0;

constexpr std::array<MenuItemDesc, 3> kFileMenu = {{
    {"&New Game\tCtrl+N", ID_FILE_NEW},
    {"", kSeparator},
    {"E&xit", ID_APP_EXIT},
}};

constexpr std::array<MenuItemDesc, 3> kLevelMenu = {{
    {"Beginner", ID_LEVEL_BEGINNER},
    {"Intermediate", ID_LEVEL_INTERMEDIATE},
    {"Advanced", ID_LEVEL_ADVANCED},
}};

constexpr std::array<MenuItemDesc, 2> kSoundMenu = {{
    {"On", ID_SOUND_ON},
    {"Off", ID_SOUND_OFF},
}};

constexpr std::array<MenuItemDesc, 2> kHelpMenu = {{
    {"How to Play", ID_HELP_HOWTOPLAY},
    {"&About Glowtrace...", ID_APP_ABOUT},
}};

constexpr std::array<MenuDesc, 4> kMenus = {{
    {"&File", kFileMenu},
    {"Level", kLevelMenu},
    {"Sound", kSoundMenu},
    {"&Help", kHelpMenu},
}};

constexpr std::array<AcceleratorDesc, 13> kAccelerators = {{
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
}};

}  // namespace

std::span<const MenuDesc> MainMenu() { return kMenus; }
std::span<const AcceleratorDesc> MainAccelerators() { return kAccelerators; }
