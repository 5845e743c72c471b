// The pictures around the board: the button face, the logo and the program icon.
#pragma once

#include <string>

#include "raster.h"

namespace art {

// At `scale` picture pixels per board pixel (1, 2 or 3): with a palette at 1, in true colour above.
Stored RenderButton(int scale);
Stored RenderLogo(int scale);
// Writes icon-SIZE.png for each of kIconSizes into `dir`, and review copies into `reviewDir` if not empty.
void WriteIcons(const std::string& dir, const std::string& reviewDir);

}  // namespace art
