// The view's elements and the menu items as Qt's accessibility sees them, and what tells it of changes.
#pragma once

#include <string>

class QWidget;

namespace platform {

// Installs, once, the interfaces through which Qt's accessibility (AT-SPI on Linux) reads the
// view's elements and the menu items.
void InstallAccessibility();

// Tells assistive technology what changed in the view's elements since the last call: lamps lit
// and put out, the score, the high scores. Does nothing while no assistive technology listens.
void AccessibleViewChanged(QWidget* viewWidget);

// Has a running screen reader say `text` now; does nothing while no assistive technology listens.
void AccessibleAnnounce(QWidget* viewWidget, const std::string& text);

// Blocks the calling (user-interface) thread for `ms`, as a sleep does, but while assistive
// technology listens it answers the questions the screen reader asks meanwhile: a screen reader
// waiting for its answer would speak late, overtaken by what comes after the sleep. Nothing else
// runs: input, timers and paints wait, and the actions it asks for are queued behind the sleep.
void SleepAnsweringAccessibility(unsigned ms);

}  // namespace platform
