// A dialog's layout as data: its size, frame, font and controls, all placed in dialog units.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

enum class ControlKind {
  StaticLeft,      // text, left-aligned, wrapping at the control's width
  StaticCentered,  // text, centred in each line
  Edit,            // single-line edit box with a sunken border, scrolling sideways
  DefaultButton,   // push button that Enter presses wherever the focus is
  Button,          // push button
  SunkenPicture,   // bitmap resource at its own size, with a half-sunken edge
  EtchedLine,      // horizontal etched line along the control's top
};

enum ControlFlags : unsigned {
  kControlTabStop = 0x1,
  kControlNoPrefix = 0x2,      // ampersands are shown as typed, not as mnemonic marks
  kControlInitialFocus = 0x4,  // takes the focus when the dialog opens
};

struct DialogControl {
  ControlKind kind = ControlKind::StaticLeft;
  int id = -1;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::string text;                         // UTF-8
  int bitmapId = 0;                         // SunkenPicture only
  unsigned flags = 0;
  int labelId = 0;  // Edit only: the static control whose text names it for assistive technology
};

struct DialogTemplate {
  int id = 0;
  int width = 0, height = 0;           // of the client area, in dialog units
  std::optional<std::string> caption;  // nullopt: no title bar at all
  bool systemMenu = false;             // title bar with a close box; needs a caption
  std::string fontFace = "MS Sans Serif";
  int fontPointSize = 8;
  std::vector<DialogControl> controls;  // in tab order

  const DialogControl* Find(int controlId) const;
};

// Pixels per 4 horizontal and per 8 vertical dialog units: the dialog font's average character
// width and its height.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

// Base units from the font's measures, rounded as the dialog manager of the original platform
// rounds them: the width of "A".."Z""a".."z" over 52, to the nearest pixel.
DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int fontHeight);

// The base units of the classic 8-point dialog face, which the layouts were made for.
inline constexpr DialogBaseUnits kClassicBaseUnits{6, 13};

// The smallest base units, no smaller than `units` on either axis, at which a box of `width` by
// `height` dialog units holds `pixelWidth` by `pixelHeight` pixels, but none beyond `ceiling`. A
// picture keeps its own size, so a stand-in face smaller than the one a layout was made for would
// let it spill over the controls below; the dialog's units grow instead, and the layout keeps its
// proportions around the picture. A box the picture overflows even at the ceiling was meant so.
DialogBaseUnits UnitsHolding(DialogBaseUnits units, int width, int height, int pixelWidth, int pixelHeight,
                             DialogBaseUnits ceiling);

// A place and size in dialog units, in pixels; position and size are each rounded to the nearest
// pixel on their own, as the original dialog manager places controls.
Rect DluToPixels(int x, int y, int width, int height, DialogBaseUnits units);

// The text a static control shows: "&&" becomes "&" and a lone "&" (a mnemonic mark) is dropped,
// unless the control shows its ampersands as typed.
std::string DisplayedStaticText(const std::string& text, unsigned flags);

}  // namespace platform
