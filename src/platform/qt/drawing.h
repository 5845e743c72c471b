// The Qt drawing back end, which a program installs before it draws its first font or image.
#pragma once

namespace platform {

// Makes Qt's painter, fonts and images the ones every Dc, Font and ImageDc of the program uses.
// Needs the Qt application object while anything is drawn.
void UseQtDrawing();

}  // namespace platform
