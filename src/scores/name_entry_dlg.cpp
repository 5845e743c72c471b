// The name-entry dialog's layout and its exchange with the edit box and the prompt.
#include "scores/name_entry_dlg.h"

#include <utility>

#include "platform/modal.h"
#include "platform/translate.h"
#include "scores/cp1252.h"

platform::DialogTemplate NameEntryTemplate() {
  using platform::ControlKind;
  platform::DialogTemplate layout;
  layout.id = IDD_NAME_ENTRY;
  layout.width = 255;
  layout.height = 57;
  layout.fontFace = "MS Sans Serif";
  layout.fontPointSize = 8;
  layout.controls = {
      {ControlKind::Edit, IDC_NAME_EDIT, 7, 20, 241, 14, "", 0, platform::kControlTabStop, IDC_NAME_HEADER},
      {ControlKind::DefaultButton, platform::kIdOk, 198, 39, 50, 14, platform::Translate("Dialog", "OK"), 0,
       platform::kControlTabStop},
      {ControlKind::StaticCentered, IDC_NAME_HEADER, 7, 7, 241, 8, "Header", 0, 0},
  };
  return layout;
}

bool IsNameCharacter(char32_t c) {
  // The C1 range needs its own test because Cp1252ByteOf finds a byte for some of it, such as
  // U+0081. The test is on code points, so the euro sign, U+20AC, passes although its byte is
  // 0x80.
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return false;
  return Cp1252ByteOf(c).has_value();
}

CNameEntryDlg::CNameEntryDlg(std::string prompt) : Dialog(NameEntryTemplate()), m_header(std::move(prompt)) {}

CNameEntryDlg::~CNameEntryDlg() = default;

void CNameEntryDlg::DoDataExchange(platform::DataExchange& dx) {
  dx.Text(IDC_NAME_EDIT, m_name);
  // IsNameCharacter admits only characters that take one Windows-1252 byte, so a limit in
  // characters is also the limit in stored bytes, however many UTF-8 bytes m_name needs.
  dx.MaxChars(IDC_NAME_EDIT, kNameMaxChars);
  dx.Characters(IDC_NAME_EDIT, IsNameCharacter);
  dx.Text(IDC_NAME_HEADER, m_header);
}
