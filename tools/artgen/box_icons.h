// The message boxes' exclamation and information icons, drawn for each pixel size they are shown at.
#pragma once

#include <string>
#include <vector>

#include "raster.h"

namespace art {

enum class BoxIcon { Exclamation, Information };

// The icon `size` pixels square, drawn for that grid: straight RGBA, not premultiplied.
std::vector<Rgba8> RenderBoxIcon(BoxIcon icon, int size);
// Writes box-exclamation-SIZE.png and box-information-SIZE.png for each of kBoxIconSizes into
// `dir`, and review copies into `reviewDir` if not empty.
void WriteBoxIcons(const std::string& dir, const std::string& reviewDir);

}  // namespace art
