// The process-wide hook through which message boxes and dialogs reach the main window.
#include "platform/modal.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<ModalUi*> g_ui{nullptr};
std::atomic<bool> g_closing{false};
}  // namespace

void SetModalUi(ModalUi* ui) { g_ui.store(ui); }
ModalUi* GetModalUi() { return g_ui.load(); }

void SetClosing(bool closing) { g_closing.store(closing); }
bool IsClosing() { return g_closing.load(); }

int MessageBox(std::string_view text, unsigned type) {
  if (IsClosing()) return kIdOk;
  ModalUi* ui = g_ui.load();
  return ui ? ui->MessageBox(text, type) : kIdOk;
}

}  // namespace platform
