// What a box tells the window manager beyond what Qt tells it, for window managers that need more.
#pragma once

class QWidget;

namespace platform {

// Called as `box` is shown, before it is mapped. Openbox draws minimise and maximise buttons on
// every dialog, normal window and utility window, whatever their Motif hints ask: it reads those
// hints' decorations only as all or nothing and leaves their functions out of its buttons, and it
// keeps the maximise button's place, drawn disabled, beside a minimise button. It leaves both
// out only for windows of a helper type, to which it still gives a title bar with the caption and
// a close button; as a modal transient window such a box keeps the focus and stays over the main
// window. So under openbox the box is typed a toolbar, ahead of its dialog type. Elsewhere, and
// away from X11, nothing changes.
void OfferCloseButtonOnly(QWidget* box);

}  // namespace platform
