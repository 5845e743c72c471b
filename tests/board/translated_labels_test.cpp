// Every label the board draws, in every language, fits inside the cell or button it is drawn in at 1x.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/qt/translation.h"
#include "platform/translate.h"
#include "support/catalogues.h"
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
// on black at `scale` device pixels to a client pixel.
int PixelsOutside(const Label& label, double scale) {
  constexpr int kMargin = 200;
  platform::ImageDc image(label.width + 2 * kMargin, label.height + 2 * kMargin, scale);
  platform::Dc& dc = image.dc();
  const platform::Font font = FontFor(label.face);
  dc.SelectFont(&font);
  dc.SetTextColor(0xFFFFFF);
  dc.SetBkMode(platform::BkMode::Transparent);
  const Rect place{kMargin, kMargin, kMargin + label.width, kMargin + label.height};
  dc.DrawText(label.text, place,
              platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine | platform::kTextNoClip);
  // The inner part in device pixels.
  const auto device = [scale](int client) { return static_cast<int>(client * scale); };
  const Rect inner{device(place.left + label.inset), device(place.top + label.inset), device(place.right - label.inset),
                   device(place.bottom - label.inset)};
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

class BoardLabelsIn : public ::testing::TestWithParam<std::string> {};

// Guards the translations against the board's fixed cells: a label wider than its place would be
// cut at its edges, so every glyph of every label must land inside, on a screen of the client's
// pixels and on one of twice as many, where the text is drawn at the finer pixels' own sizes.
TEST_P(BoardLabelsIn, FitTheirPlaces) {
  const ScopedLanguage language(GetParam());
  ASSERT_EQ(platform::CurrentLanguage(), GetParam());
  for (const double scale : {1.0, 2.0}) {
    for (const Label& label : BoardLabels()) {
      EXPECT_EQ(PixelsOutside(label, scale), 0) << "'" << label.text << "' overflows its " << label.width << "x"
                                                << label.height << " place at " << scale << "x";
    }
  }
}

// The device pixels of `text` drawn in white on black in `face`, in a 60x30 cell.
std::vector<std::uint32_t> Drawn(const std::string& text, Face face) {
  platform::ImageDc image(60, 30);
  platform::Dc& dc = image.dc();
  const platform::Font font = FontFor(face);
  dc.SelectFont(&font);
  dc.SetTextColor(0xFFFFFF);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.DrawText(text, Rect{0, 0, 60, 30}, platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) pixels.push_back(image.PixelAt(x, y));
  }
  return pixels;
}

// Guards the Japanese board against the faces it asks for, which have no Japanese glyphs: each
// character must come out as its own glyph, from the face fontconfig falls back to, not as the
// same missing-glyph box for all of them.
TEST(BoardLabelsInJapanese, DrawTheirCharactersThroughAFallbackFace) {
  for (const Face face : {Face::System, Face::PanelBold, Face::Bar}) {
    const auto game = Drawn("\u65B0", face);   // "new"
    const auto play = Drawn("\u904A", face);   // "play"
    const auto score = Drawn("\u30B9", face);  // katakana "su"
    EXPECT_NE(game, play) << "two kanji drawn alike in face " << static_cast<int>(face);
    EXPECT_NE(game, score) << "a kanji and a kana drawn alike in face " << static_cast<int>(face);
  }
}

// Every language that has a catalogue, so that a new one is measured too.
INSTANTIATE_TEST_SUITE_P(Languages, BoardLabelsIn, ::testing::ValuesIn(EnglishAndCatalogueCodes()), LanguageName());

}  // namespace
