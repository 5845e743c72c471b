// A modal dialog, run over the main window through the installed modal services.
#pragma once

namespace platform {

class Dialog {
 public:
  virtual ~Dialog() = default;
  // Runs the dialog modally; the id it ended with (kIdOk, kIdCancel). kIdCancel when no main window.
  int DoModal();
};

}  // namespace platform
