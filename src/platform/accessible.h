// What a view tells assistive technology about its client area: plain elements with names, places and states.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

enum class AccessibleRole { Button, Text, Table, Row, Cell };

struct AccessibleElement {
  AccessibleRole role = AccessibleRole::Text;
  std::string name;
  Rect rect;               // client coordinates
  bool latches = false;    // has a pressed state, as a lamp does
  bool pressed = false;    // shown pressed down, as a lamp while it is lit
  bool pressable = false;  // offers a press action
  std::string key;         // the key that presses it, if any ("1")
  std::vector<AccessibleElement> children;
  std::vector<std::string> columns;  // a table's column headings
  friend bool operator==(const AccessibleElement&, const AccessibleElement&) = default;
};

}  // namespace platform
