// The pictures around the board: the button face, the logo and the program icon.
#pragma once

#include <string>

#include "raster.h"

namespace art {

Indexed RenderButton();
Indexed RenderLogo();
// Writes icon-32.png ... icon-256.png into `dir`, and review copies into `reviewDir` if not empty.
void WriteIcons(const std::string& dir, const std::string& reviewDir);

}  // namespace art
