// The main window's caption, built from the document title.
#include "platform/document.h"

#include "platform/modal.h"
#include "res/app_names.h"

namespace platform {

std::string BuildCaption(const std::string& documentTitle) { return documentTitle + " - " + std::string(kAppTitle); }

}  // namespace platform
