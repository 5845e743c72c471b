// Dialog-unit arithmetic and static-text mnemonics, independent of any toolkit.
#include "platform/dialog_template.h"

namespace platform {
namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRound(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  const long long q = product >= 0 ? (product + half) / c : (product - half) / c;
  return static_cast<int>(q);
}

}  // namespace

const DialogControl* DialogTemplate::Find(int controlId) const {
  for (const DialogControl& c : controls) {
    if (c.id == controlId) return &c;
  }
  return nullptr;
}

DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int fontHeight) {
  // Halving after dividing by 26 rounds the 52-character average to the nearest pixel.
  return {(alphabetWidth / 26 + 1) / 2, fontHeight};
}

DialogBaseUnits UnitsHolding(DialogBaseUnits units, int width, int height, int pixelWidth, int pixelHeight,
                             DialogBaseUnits ceiling) {
  // An empty box says only "the bitmap's size", nothing the layout was made to hold.
  if (width <= 0 || height <= 0) return units;
  while (units.x < ceiling.x && MulDivRound(width, units.x, 4) < pixelWidth) ++units.x;
  while (units.y < ceiling.y && MulDivRound(height, units.y, 8) < pixelHeight) ++units.y;
  return units;
}

Rect DluToPixels(int x, int y, int width, int height, DialogBaseUnits units) {
  const int left = MulDivRound(x, units.x, 4);
  const int top = MulDivRound(y, units.y, 8);
  return {left, top, left + MulDivRound(width, units.x, 4), top + MulDivRound(height, units.y, 8)};
}

std::string DisplayedStaticText(const std::string& text, unsigned flags) {
  if (flags & kControlNoPrefix) return text;
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

}  // namespace platform
