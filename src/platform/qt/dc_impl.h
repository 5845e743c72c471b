// The painter behind a Dc and the Qt font behind a Font; included only by the platform's Qt code.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <map>
#include <memory>

#include "platform/dc.h"

namespace platform {

struct Font::Impl {
  QFont font;  // at its size in client pixels
  // The face's glyphs and metrics at one device scale: text is placed glyph by glyph, as the
  // classic drawing calls placed it, with no shaping or kerning.
  struct Face {
    QRawFont raw;
    int ascent = 0;
    int descent = 0;
    int underlinePos = 1;  // below the baseline
    int lineWidth = 1;
    QFont font;  // the query `raw` answers, at the device's size
    // The face that draws `c`: `raw` where it has a glyph for it, or else the face fontconfig
    // prefers for the character's writing system; `raw` when none has one.
    const QRawFont& RawFor(char32_t c) const;
    mutable std::map<int, QRawFont> fallbacks;  // by QFontDatabase::WritingSystem
  };
  // Made for each scale that text is drawn at.
  mutable std::map<double, Face> faces;
  const Face& AtScale(double scale) const;
};

struct Dc::Impl {
  // `paintArea` in client coordinates; `deviceScale` device pixels per client pixel; the painter
  // draws in device pixels unless its device has a pixel ratio of its own, as a window's has.
  Impl(QPainter* p, QRect paintArea, double deviceScale, QImage* surfaceImage = nullptr);

  QPainter* painter = nullptr;
  double scale = 1.0;
  QRect area;               // the area being painted, or the bounds of its parts
  QRect deviceArea;         // the same in device pixels
  bool areaIsWhole = true;  // false when only parts of `area` are painted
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
  QImage image;  // device pixels
  QSize clientSize;
  QPainter painter;
  std::unique_ptr<Dc::Impl> impl;
  std::unique_ptr<Dc> dc;
};

}  // namespace platform
