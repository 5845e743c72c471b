// Dialogs on Qt: a platform::Dialog shown as a modal Qt dialog laid out from its template.
#pragma once

class QWidget;

namespace platform {

class Dialog;

// Runs `dialog` modally over `owner` (none: centred on the screen); its result code.
int RunDialog(Dialog& dialog, QWidget* owner);

}  // namespace platform
