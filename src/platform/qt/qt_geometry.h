// The platform's sizes and rectangles as Qt's, for the Qt code of the platform alone.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/geometry.h"

namespace platform {

// Rect's right and bottom lie outside it, QRect's inside; the size carries over unchanged.
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
inline QSize ToQSize(const Size& s) { return QSize(s.width, s.height); }

}  // namespace platform
