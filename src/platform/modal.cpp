// The process-wide hook through which message boxes and dialogs reach the main window.
#include "platform/modal.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<ModalUi*> g_ui{nullptr};
}

void SetModalUi(ModalUi* ui) { g_ui.store(ui); }
ModalUi* GetModalUi() { return g_ui.load(); }

int MessageBox(std::string_view text, unsigned type) {
  ModalUi* ui = g_ui.load();
  return ui ? ui->MessageBox(text, type) : kIdOk;
}

}  // namespace platform
