// Dialogs on Qt widgets.
#include "platform/frame_window.h"

namespace platform {

int RunDialog(Dialog& /*dialog*/, QWidget* /*owner*/) { return kIdCancel; }

}  // namespace platform
