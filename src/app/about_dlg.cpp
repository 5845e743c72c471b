// The About box's template: the picture in its sunken frame, four centred lines, two etched rules, OK.
#include "app/about_dlg.h"

#include "platform/modal.h"
#include "platform/translate.h"
#include "res/app_names.h"

using platform::ControlKind;
using platform::DialogControl;

CAboutDlg::CAboutDlg() : platform::Dialog(Layout()) {}

platform::DialogTemplate CAboutDlg::Layout() {
  platform::DialogTemplate layout;
  layout.id = IDD_ABOUTBOX;
  layout.width = 124;
  layout.height = 173;
  layout.caption = platform::Translate("About", "About Glowtrace");
  layout.systemMenu = true;
  // At 8 points this face has the 6 by 13 pixel base units of the classic dialog font, so the
  // 146 by 144 picture fills its 97 by 89 units. Where another face stands in with smaller
  // measures, the box's units grow until the picture fits them, and it never covers the lines below.
  layout.fontFace = "DejaVu Sans Condensed";
  layout.fontPointSize = 8;
  // Only OK is a tab stop, so it is the one control that ever holds the focus.
  layout.controls = {
      DialogControl{ControlKind::SunkenPicture, IDC_ABOUT_PICTURE, 12, 10, 97, 89, {}, IDB_ABOUT, 0},
      DialogControl{ControlKind::StaticCentered, IDC_ABOUT_TITLE, 7, 104, 110, 8, std::string(kAppTitle), 0,
                    platform::kControlNoPrefix},
      DialogControl{ControlKind::StaticCentered, IDC_ABOUT_RIGHTS, 7, 114, 110, 8,
                    platform::Translate("About", "Copyright (C) 2026 Glowtrace"), 0, 0},
      DialogControl{ControlKind::StaticCentered, IDC_ABOUT_CREDIT, 7, 124, 110, 8,
                    platform::Translate("About", "By the Glowtrace developers"), 0, 0},
      DialogControl{ControlKind::StaticCentered, IDC_ABOUT_CONTACT, 7, 134, 110, 8,
                    platform::Translate("About", "Contact: see the README"), 0, 0},
      DialogControl{ControlKind::EtchedLine, IDC_ABOUT_LINE_UPPER, 8, 145, 109, 1, {}, 0, 0},
      DialogControl{ControlKind::DefaultButton, platform::kIdOk, 38, 148, 50, 14, platform::Translate("Dialog", "OK"),
                    0, platform::kControlTabStop},
      DialogControl{ControlKind::EtchedLine, IDC_ABOUT_LINE_LOWER, 7, 165, 110, 1, {}, 0, 0},
  };
  return layout;
}
