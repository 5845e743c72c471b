// The painter behind a Dc and the Qt font behind a Font; included only by the platform's Qt code.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>

#include "platform/dc.h"

namespace platform {

struct Font::Impl {
  QFont font;
};

struct Dc::Impl {
  Impl(QPainter* p, QRect paintArea, const QImage* surfaceImage = nullptr)
      : painter(p), area(paintArea), surface(surfaceImage) {}

  QPainter* painter = nullptr;
  QRect area;                       // the area being painted
  const QImage* surface = nullptr;  // set when the painter draws on an image that may be copied from

  // What is selected, as a fresh context has it.
  Brush brush = kWhiteBrush;
  Pen pen = kBlackPen;
  const Font* font = nullptr;  // null: the system font
  std::unique_ptr<Font> systemFont;
  std::uint32_t textColor = 0x000000;
  std::uint32_t bkColor = 0xFFFFFF;
  BkMode bkMode = BkMode::Opaque;
};

struct ImageDc::Parts {
  QImage image;
  QPainter painter;
  std::unique_ptr<Dc::Impl> impl;
  std::unique_ptr<Dc> dc;
};

}  // namespace platform
