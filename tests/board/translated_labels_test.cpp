// Every label the board draws, in every language, fits inside the cell or button it is drawn in at 1x.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/qt/translation.h"
#include "platform/translate.h"
#include "support/scoped_language.h"

namespace {

using platform::Rect;

enum class Face { System, Panel, PanelBold, Bar };

// A label as the board draws it: its English text, face and the size of its place. `inset` is
// the border inside that place that text must keep clear of: the outline of a cell, the bevel of
// a button face.
struct Label {
  std::string text;
  Face face;
  int width, height, inset;
};

// The board's labels in the language in use, translated as the board translates them.
std::vector<Label> BoardLabels() {
  auto tr = [](const char* source) { return platform::Translate("Board", source); };
  std::vector<Label> labels;
  for (const char* button : {"About Glowtrace", "New Game", "How to Play"})
    labels.push_back({tr(button), Face::System, 150, 30, 3});
  for (const char* level : {"Beginner", "Intermediate", "Advanced", "NO LEVEL"}) {
    labels.push_back({platform::FillIn(tr("High Scores (%s)"), "%s", tr(level)), Face::PanelBold, 150, 15, 1});
  }
  labels.push_back({tr("Score"), Face::Bar, 60, 22, 1});
  labels.push_back({tr("Longest Streak"), Face::Bar, 120, 22, 1});
  // The rights cell runs from x 310 to 170 pixels short of the 790-pixel client's right edge.
  labels.push_back({tr("Copyright (C) 2026 Glowtrace"), Face::Bar, 790 - 170 - 310, 22, 1});
  return labels;
}

platform::Font FontFor(Face face) {
  switch (face) {
    case Face::System: return platform::Font::SystemFont();
    case Face::Panel: return platform::Font::CreatePointFont(75, "Arial");
    case Face::PanelBold: return platform::Font::CreatePointFont(75, "Arial Bold");
    case Face::Bar: break;
  }
  return platform::Font::CreatePointFont(110, "Arial");
}

// The pixels the label's glyphs touch outside the inner part of its place, drawn unclipped in white
// on black.
int PixelsOutside(const Label& label) {
  constexpr int kMargin = 200;
  platform::ImageDc image(label.width + 2 * kMargin, label.height + 2 * kMargin);
  platform::Dc& dc = image.dc();
  const platform::Font font = FontFor(label.face);
  dc.SelectFont(&font);
  dc.SetTextColor(0xFFFFFF);
  dc.SetBkMode(platform::BkMode::Transparent);
  const Rect place{kMargin, kMargin, kMargin + label.width, kMargin + label.height};
  dc.DrawText(label.text, place,
              platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine | platform::kTextNoClip);
  const Rect inner{place.left + label.inset, place.top + label.inset, place.right - label.inset,
                   place.bottom - label.inset};
  int outside = 0;
  int inside = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.PixelAt(x, y) == 0x000000) continue;  // smoothed edges count as drawn
      const bool in = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
      ++(in ? inside : outside);
    }
  }
  EXPECT_GT(inside, 0) << "nothing drawn for '" << label.text << "'";
  return outside;
}

class BoardLabelsIn : public ::testing::TestWithParam<const char*> {};

// Guards the translations against the board's fixed cells: a label wider than its place would be
// cut at its edges, so every glyph of every label must land inside.
TEST_P(BoardLabelsIn, FitTheirPlaces) {
  const ScopedLanguage language(GetParam());
  ASSERT_EQ(platform::CurrentLanguage(), GetParam());
  for (const Label& label : BoardLabels()) {
    EXPECT_EQ(PixelsOutside(label), 0) << "'" << label.text << "' overflows its " << label.width << "x" << label.height
                                       << " place";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, BoardLabelsIn, ::testing::Values("", "de", "es", "fr"),
                         [](const auto& language) { return std::string(*language.param ? language.param : "en"); });

}  // namespace
