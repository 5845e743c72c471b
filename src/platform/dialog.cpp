// The toolkit-independent half of dialogs: DoModal, data exchange, OK and Cancel.
#include "platform/dialog.h"

#include "platform/modal.h"
#include "platform/translate.h"

namespace platform {
namespace {

// Characters, not bytes: the limit the edit box enforces counts characters.
std::size_t CountCharacters(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

void DataExchange::Text(int controlId, std::string& value) {
  if (failed_) return;
  if (saving_) {
    value = controls_.GetText(controlId);
  } else {
    controls_.SetText(controlId, value);
  }
}

void DataExchange::MaxChars(int controlId, std::size_t count) {
  if (failed_) return;
  if (!saving_) {
    controls_.SetMaxChars(controlId, count);
    return;
  }
  if (CountCharacters(controls_.GetText(controlId)) > count) {
    MessageBox(FillIn(Translate("Dialog", "Please enter no more than %1 characters."), "%1", std::to_string(count)),
               kBoxIconExclamation);
    controls_.SetFocus(controlId);
    failed_ = true;
  }
}

void DataExchange::Characters(int controlId, std::function<bool(char32_t)> accepts) {
  if (failed_ || saving_) return;
  controls_.SetCharacterFilter(controlId, std::move(accepts));
}

int Dialog::DoModal() {
  // What OK takes from a dialog never shown: the data it started with.
  if (IsClosing()) return kIdOk;
  ModalUi* ui = GetModalUi();
  return ui ? ui->RunModal(*this) : kIdCancel;
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

bool Dialog::UpdateData(bool saving) {
  if (!controls_) return false;
  DataExchange dx(*controls_, saving);
  DoDataExchange(dx);
  return !dx.Failed();
}

void Dialog::EndDialog(int result) {
  if (controls_) controls_->EndDialog(result);
}

}  // namespace platform
