// Qt's key events as the keys a view knows.
#pragma once

#include "platform/keys.h"

class QKeyEvent;

namespace platform {

// The digit keys of the main row and of the keypad (with Num Lock on or off), whatever the keyboard
// layout puts on the main row's keys; Key::Other for the rest.
KeyStroke ToKeyStroke(const QKeyEvent& event);

}  // namespace platform
