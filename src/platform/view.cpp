// The window class's erase, which every view has unless it paints its own background.
#include "platform/view.h"

#include "platform/dc.h"

namespace platform {

bool View::OnEraseBkgnd(Dc& dc) { return DefaultEraseBkgnd(dc); }

bool View::DefaultEraseBkgnd(Dc& dc) {
  dc.FillSolidRect(dc.PaintArea(), ClassBackground());
  return true;
}

}  // namespace platform
