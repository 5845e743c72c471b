// The painter behind a Dc; included only by the platform's Qt code.
#pragma once

#include <QPainter>
#include <QRect>

#include "platform/dc.h"

namespace platform {

struct Dc::Impl {
  QPainter* painter = nullptr;
  QRect area;  // the area being painted
};

}  // namespace platform
