// Plain descriptions of a window's menus and accelerator keys, which the window's back end builds.
#pragma once

#include <span>

namespace platform {

// The translation context of menu titles and items, which are given in English.
inline constexpr const char* kMenuContext = "Menu";

// One item of a drop-down menu: "&" marks the mnemonic, "\t" starts the key text shown at the right.
// A command of 0 is a separator line.
struct MenuItemDesc {
  const char* text;
  int command;
};

struct MenuDesc {
  const char* title;
  std::span<const MenuItemDesc> items;
};

// A key, in Qt's portable key text ("Ctrl+N", "Shift+Ins"), and the command that it sends.
struct AcceleratorDesc {
  const char* keys;
  int command;
};

}  // namespace platform
