// The scale factors the environment asks Qt for, kept only when the game can draw at them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether `value`, as QT_SCALE_FACTOR holds it, is a factor the game draws at sensibly: a finite
// number from kLowestScale to kHighestScale, with blanks around it allowed.
bool IsDrawableScale(std::string_view value);
// The same for QT_SCREEN_SCALE_FACTORS: entries split by ';', each a factor or NAME=factor, every
// one drawable (an empty entry, as a trailing ';' leaves, asks for nothing).
bool IsDrawableScreenScales(std::string_view value);

inline constexpr double kLowestScale = 0.5;
inline constexpr double kHighestScale = 4.0;

// Takes each of the two variables that asks for a scale the game cannot draw at out of the
// environment, before Qt reads it, with one line on standard error for it, so that the game runs
// at the screen's own scale. `program` begins the line. Must run before any thread starts.
void DropUndrawableScales(const std::string& program);

}  // namespace platform
