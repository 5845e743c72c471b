// DoModal through the main window's modal services.
#include "platform/dialog.h"

#include "platform/modal.h"

namespace platform {

int Dialog::DoModal() {
  ModalUi* ui = GetModalUi();
  return ui ? ui->RunModal(*this) : kIdCancel;
}

}  // namespace platform
