// The main window's menu bar and accelerator table, IDR_MAINFRAME.
#pragma once

#include <span>

#include "platform/menu.h"

// The drop-down menus, left to right: File, Level, Sound, Help.
std::span<const platform::MenuDesc> MainMenu();
// The thirteen accelerator keys. Only Ctrl+N has a menu item; the others are bound so that they
// reach the commands they send, which do nothing in this program.
std::span<const platform::AcceleratorDesc> MainAccelerators();
