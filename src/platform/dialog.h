// A modal dialog built from a template, with data exchange between its controls and its members.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "platform/dialog_template.h"

namespace platform {

// The controls of a dialog while it is open, as the toolkit that shows it offers them.
class DialogControls {
 public:
  virtual ~DialogControls() = default;
  // The control's text, UTF-8; empty when there is no such control.
  virtual std::string GetText(int controlId) const = 0;
  virtual void SetText(int controlId, const std::string& text) = 0;
  // Most characters an edit box takes; typing and pasting stop there.
  virtual void SetMaxChars(int controlId, std::size_t count) = 0;
  // An edit box takes only text whose every character passes `accepts`; other input is refused.
  virtual void SetCharacterFilter(int controlId, std::function<bool(char32_t)> accepts) = 0;
  virtual void SetFocus(int controlId) = 0;
  // Closes the dialog; DoModal returns `result`.
  virtual void EndDialog(int result) = 0;
};

// One pass of data exchange: control to member when saving, member to control when loading.
class DataExchange {
 public:
  DataExchange(DialogControls& controls, bool saving) : controls_(controls), saving_(saving) {}

  bool Saving() const { return saving_; }
  bool Failed() const { return failed_; }

  void Text(int controlId, std::string& value);
  // Loading limits the edit box; saving checks the text that was taken, so a longer one is
  // reported and the dialog stays open.
  void MaxChars(int controlId, std::size_t count);
  // Loading makes the edit box refuse characters that `accepts` rejects, typed or pasted.
  void Characters(int controlId, std::function<bool(char32_t)> accepts);

 private:
  DialogControls& controls_;
  bool saving_;
  bool failed_ = false;
};

class Dialog {
 public:
  // A dialog with no template shows an empty box; subclasses pass their layout.
  Dialog() = default;
  explicit Dialog(DialogTemplate layout) : template_(std::move(layout)) {}
  virtual ~Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally; the id it ended with (kIdOk, kIdCancel). kIdCancel when no main window.
  int DoModal();

  const DialogTemplate& Template() const { return template_; }

  // --- called by whatever shows the dialog, while it is open ---
  // The controls exist; Attach(nullptr) once they are gone.
  void Attach(DialogControls* controls) { controls_ = controls; }
  DialogControls* Controls() const { return controls_; }
  // Fills the controls from the members. True when the toolkit should give the focus to the
  // first tab stop (or to the control marked for it); false when the dialog placed it itself.
  virtual bool OnInitDialog();
  // OK button or Enter: takes the controls' contents and closes, unless the exchange fails.
  virtual void OnOK();
  // Esc or the close box: closes without taking anything.
  virtual void OnCancel();
  // A push button other than OK and Cancel was pressed.
  virtual void OnCommand(int /*controlId*/) {}

  // Runs data exchange in one direction; false if a check failed.
  bool UpdateData(bool saving);
  void EndDialog(int result);

 protected:
  virtual void DoDataExchange(DataExchange& /*dx*/) {}

 private:
  DialogTemplate template_;
  DialogControls* controls_ = nullptr;
};

}  // namespace platform
