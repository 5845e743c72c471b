// A key as the window reports it to a view: a digit of the main row or of the numeric keypad, or another key.
#pragma once

#include <cstdint>

namespace platform {

// Keypad keys are named by their digit whether Num Lock is on (digits) or off (arrows, Home, End...).
enum class Key : std::uint8_t {
  Other,
  Main0,
  Main1,
  Main2,
  Main3,
  Main4,
  Main5,
  Main6,
  Main7,
  Main8,
  Main9,
  Pad0,
  Pad1,
  Pad2,
  Pad3,
  Pad4,
  Pad5,
  Pad6,
  Pad7,
  Pad8,
  Pad9,
};

struct KeyStroke {
  Key key = Key::Other;
  // A press or release that the keyboard's auto-repeat made while the key stays down.
  bool autoRepeat = false;
  // Ctrl, Alt or Meta was held: the stroke belongs to a shortcut or a menu mnemonic.
  bool commandModifier = false;
};

}  // namespace platform
