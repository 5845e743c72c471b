// Icons drawn from built-in PNG pictures each time a size of them is asked for.
#pragma once

#include <QIcon>
#include <span>

#include "platform/resources.h"

namespace platform {

// An icon of the built-in PNG pictures of `kind` and `sizes` pixels. Nothing is decoded until a size
// is asked for, and nothing is kept after: a window manager takes every size once, when the
// window's icon is set, and the window would otherwise hold all of them for its lifetime.
QIcon BuiltInIcon(std::span<const int> sizes, ResourceKind kind = ResourceKind::Icon);

}  // namespace platform
