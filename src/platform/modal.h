// Modal message boxes, owned by the main window; timer ticks keep arriving while one is open.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Dialog;

enum BoxType : unsigned {
  kBoxOk = 0x0,
  kBoxIconExclamation = 0x30,
  kBoxIconInformation = 0x40,
};

// The id a box or dialog ended with.
enum DialogResult : int { kIdOk = 1, kIdCancel = 2 };

class ModalUi {
 public:
  virtual ~ModalUi() = default;
  // A box with `text`, one OK button, captioned with the application title. A box that asks for no
  // icon of its own shows the exclamation icon.
  virtual int MessageBox(std::string_view text, unsigned type) = 0;
  // Runs `dialog` modally over the main window; returns the id it ended with.
  virtual int RunModal(Dialog& dialog) = 0;
};

// The main window's modal services, installed by the application (or by a test's fake).
void SetModalUi(ModalUi* ui);
ModalUi* GetModalUi();

// Shows a message box through the installed services; kIdOk when none is installed, or once the
// program is closing.
int MessageBox(std::string_view text, unsigned type = kBoxOk);

// Once the program has been told to end (a termination signal, a logout), no box is shown and a
// dialog ends at once as OK would: nothing waits for a user who has gone.
void SetClosing(bool closing);
bool IsClosing();

}  // namespace platform
