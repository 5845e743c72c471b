// The About box: the About picture and the program's name, rights and credits, closed with OK.
#pragma once

#include "platform/dialog.h"
#include "res/resource_ids.h"

// Control ids of the About box; OK is the platform's kIdOk.
enum AboutControl : int {
  IDC_ABOUT_PICTURE = 1000,
  IDC_ABOUT_TITLE = 1001,
  IDC_ABOUT_RIGHTS = 1002,
  IDC_ABOUT_CREDIT = 1003,
  IDC_ABOUT_CONTACT = 1004,
  IDC_ABOUT_LINE_UPPER = 1005,
  IDC_ABOUT_LINE_LOWER = 1006,
};

// Nothing to exchange and no handlers of its own: OK, Enter, Esc and the close box all just close it.
class CAboutDlg : public platform::Dialog {
 public:
  CAboutDlg();
  // The box's layout in dialog units, with its 8-point dialog font.
  static platform::DialogTemplate Layout();
};
