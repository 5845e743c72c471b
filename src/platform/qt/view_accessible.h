// The view's elements and the menu items as Qt's accessibility sees them, and what tells it of changes.
#pragma once

class QWidget;

namespace platform {

// Installs, once, the interfaces through which Qt's accessibility (AT-SPI on Linux) reads the
// view's elements and the menu items.
void InstallAccessibility();

// Tells assistive technology what changed in the view's elements since the last call: lamps lit
// and put out, the score, the high scores. Does nothing while no assistive technology listens.
void AccessibleViewChanged(QWidget* viewWidget);

}  // namespace platform
