// The painter behind a Dc and the Qt font behind a Font; included only by the platform's Qt code.
#pragma once

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QPainter>
#include <QRect>
#include <memory>

#include "platform/dc.h"

namespace platform {

struct Font::Impl {
  QFont font;
  // The face's glyphs and metrics at this size: text is placed glyph by glyph, as the classic
  // drawing calls placed it, with no shaping or kerning.
  QRawFont raw;
  int ascent = 0;
  int descent = 0;
  int underlinePos = 1;  // below the baseline
  int lineWidth = 1;
};

struct Dc::Impl {
  Impl(QPainter* p, QRect paintArea, QImage* surfaceImage = nullptr)
      : painter(p), area(paintArea), surface(surfaceImage) {}

  QPainter* painter = nullptr;
  QRect area;                       // the area being painted, or the bounds of its parts
  bool areaIsWhole = true;          // false when only parts of `area` are painted
  // Set when the painter draws on an image of ours, clipped to `area`: it may be copied from, and
  // solid fills may write its pixels directly.
  QImage* surface = nullptr;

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
