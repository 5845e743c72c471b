// The board as assistive technology sees it: the lamps, the board buttons, the score bar and the panel.
#include <array>
#include <string>

#include "board/board_layout.h"
#include "board/board_texts.h"
#include "board/paint_board.h"
#include "game/glowtrace_view.h"
#include "platform/translate.h"
#include "scores/cp1252.h"

using platform::AccessibleElement;
using platform::AccessibleRole;

namespace {

// Lamp n's point on the star and gem colour, at index n - 1.
constexpr std::array<const char*, kLampCount> kLampPlaces = {
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "top"),    GLOWTRACE_TRANSLATE_NOOP("Accessible", "top right"),
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "right"),  GLOWTRACE_TRANSLATE_NOOP("Accessible", "bottom right"),
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "bottom"), GLOWTRACE_TRANSLATE_NOOP("Accessible", "bottom left"),
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "left"),   GLOWTRACE_TRANSLATE_NOOP("Accessible", "top left")};
// Runs in step with kLampPlaces: index 2 gives lamp 3 both "right" and "green". The entries stay
// untranslated here, and LampName translates them at each call.
constexpr std::array<const char*, kLampCount> kLampColours = {
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "red"),     GLOWTRACE_TRANSLATE_NOOP("Accessible", "yellow"),
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "green"),   GLOWTRACE_TRANSLATE_NOOP("Accessible", "white"),
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "blue"),    GLOWTRACE_TRANSLATE_NOOP("Accessible", "orange"),
    GLOWTRACE_TRANSLATE_NOOP("Accessible", "magenta"), GLOWTRACE_TRANSLATE_NOOP("Accessible", "cyan")};

// Element indexes follow the order in which AccessibleElements appends: 0 to 7 are the lamps, 8 to
// 10 the board buttons, 11 the score bar and 12 the panel. OnAccessiblePress decodes them by these
// constants, so both must change together.
constexpr std::size_t kFirstButton = kLampCount;
constexpr std::size_t kButtonCount = 3;

}  // namespace

// `lamp` must be 1 to kLampCount: kNoLamp would wrap to a huge index in `lamp - 1u`. OnKeyDown
// turns kNoLamp away before it calls this.
std::string CGlowtraceView::LampName(std::uint8_t lamp) {
  const std::string pattern = platform::Translate("Accessible", "Lamp %1, %2, %3");
  // Each part goes in by its marker, so a translated pattern may put number, place and colour in
  // another order.
  return platform::FillIn(platform::FillIn(platform::FillIn(pattern, "%1", std::to_string(lamp)), "%2",
                                           platform::Translate("Accessible", kLampPlaces[lamp - 1u])),
                          "%3", platform::Translate("Accessible", kLampColours[lamp - 1u]));
}

std::string CGlowtraceView::AccessibleName() const { return platform::Translate("Accessible", "Board"); }

std::vector<AccessibleElement> CGlowtraceView::AccessibleElements() const {
  const platform::Rect client = GetClientRect();
  const int w = client.Width();
  const int h = client.Height();
  std::vector<AccessibleElement> elements;

  // The chase between games is decoration: no lamp reads as pressed then, so assistive
  // technology hears of none.
  const std::uint8_t lit = GetGameState() == Waiting ? kNoLamp : LitLamp();
  for (std::uint8_t lamp = 1; lamp <= kLampCount; ++lamp) {
    AccessibleElement e;
    e.role = AccessibleRole::Button;
    e.name = LampName(lamp);
    e.rect = m_lampRects[lamp - 1u];
    e.latches = true;
    // When `lit` is kNoLamp, which is 0, no lamp matches, since the loop starts at 1.
    e.pressed = lamp == lit;
    e.pressable = true;
    // The main-row digit that LampForKey maps back to this lamp.
    e.key = std::to_string(lamp);
    elements.push_back(std::move(e));
  }

  // The `::` is needed: inside the class the plain name finds the member ButtonRects, which takes
  // no arguments.
  const std::array<platform::Rect, kButtonCount> buttons = ::ButtonRects(w, h);
  for (int i = 0; i < static_cast<int>(kButtonCount); ++i) {
    AccessibleElement e;
    e.role = AccessibleRole::Button;
    e.name = board::ButtonLabel(i);
    e.rect = buttons[static_cast<std::size_t>(i)];
    e.pressable = true;
    elements.push_back(std::move(e));
  }

  AccessibleElement bar;
  bar.role = AccessibleRole::Text;
  bar.name = board::ScoreLabel() + " " + board::ScoreText(m_score) + ", " + board::LongestStreakLabel() + " " +
             board::ScoreText(m_longestStreak);
  bar.rect = board::ScoreBarRect(w);
  elements.push_back(std::move(bar));

  AccessibleElement panel;
  panel.role = AccessibleRole::Table;
  panel.name = board::PanelHeading(m_level);
  panel.rect = board::PanelRect(w);
  panel.columns = {platform::Translate("Accessible", "Rank"), platform::Translate("Accessible", "Name"),
                   platform::Translate("Accessible", "Score")};
  // The table holds the levels' entries in one array; rank k of this level is at `block + k - 1`,
  // so ranks 1 to 10 read offsets 0 to 9.
  const std::size_t block = BlockBase(m_level);
  for (int k = 1; k <= 10; ++k) {
    const HighScoreEntry& entry = m_highScores[block + static_cast<std::size_t>(k - 1)];
    AccessibleElement row;
    row.role = AccessibleRole::Row;
    // Set before the cells, whose rectangles are cut from it.
    row.rect = board::PanelRowRect(w, k);
    const std::array<std::pair<std::string, platform::Rect>, 3> cells = {{
        {board::RankText(k), board::RankCell(row.rect)},
        {Cp1252ToUtf8(NameBytes(entry)), board::NameCell(row.rect)},
        {board::ScoreText(entry.score), board::ScoreCell(row.rect)},
    }};
    for (const auto& [text, rect] : cells) {
      // Filled by position, so a change in the order of AccessibleElement's fields must be
      // followed here.
      row.children.push_back({AccessibleRole::Cell, text, rect, false, false, false, {}, {}, {}});
      // An empty cell adds no separator: "A", "" and "B" give "A B".
      if (!text.empty()) row.name += (row.name.empty() ? "" : " ") + text;
    }
    panel.children.push_back(std::move(row));
  }
  elements.push_back(std::move(panel));
  return elements;
}

// A press action is a click: on a lamp, a press there and a release; on a board button, its action
// and then the answer, as a release over the button gives.
void CGlowtraceView::OnAccessiblePress(std::size_t index) {
  // A press still held by key or mouse owns the board, so this one is dropped whole. It sets no
  // held flag itself, because press and release both happen within this call.
  if (m_heldKey != platform::Key::Other || m_mouseHeld) return;
  if (index < kFirstButton) {
    if (GetGameState() == Answering) PressLamp(static_cast<std::uint8_t>(index + 1));
  } else if (index < kFirstButton + kButtonCount) {
    // Index 9 becomes button 1, New Game. That leaves the state at Showing, so the AnswerLitLamp
    // below returns at once.
    RunBoardButton(static_cast<int>(index - kFirstButton));
  } else {
    // The score bar and the panel take no press, so no answer is given either.
    return;
  }
  AnswerLitLamp();
}
