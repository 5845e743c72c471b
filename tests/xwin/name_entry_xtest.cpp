// The name entry in the real program: a lost game with a score, the dialog as X shows it, the file.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "real_game.h"
#include "support/file_bytes.h"
#include "support/score_layout.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A score file with something in every block; the Advanced block (entries 20 to 29) holds
// 3, 1, 1 and then empty places.
Bytes SeededFile() {
  Bytes file = EmptyScoreFile();
  for (std::size_t i = 0; i < 20; ++i)
    PutEntryBytes(file, i, "Other" + std::to_string(i), static_cast<unsigned char>(40 - i));
  PutEntryBytes(file, 20, "Ann", 3);
  PutEntryBytes(file, 21, "Bob", 1);
  PutEntryBytes(file, 22, "Cy", 1);
  return file;
}

// The window's Motif hints: (flags, decorations), or nothing when it has none.
std::optional<std::pair<unsigned long, unsigned long>> MotifHints(unsigned long window) {
  std::string out = xwin::Capture("xprop -id " + std::to_string(window) + " _MOTIF_WM_HINTS 2>/dev/null");
  const auto eq = out.find('=');
  if (eq == std::string::npos) return std::nullopt;
  std::replace(out.begin(), out.end(), ',', ' ');
  std::istringstream in(out.substr(eq + 1));
  std::vector<unsigned long> values;
  std::string token;
  while (in >> token) values.push_back(std::stoul(token, nullptr, 0));
  if (values.size() < 3) return std::nullopt;
  return std::pair{values[0], values[2]};
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  }
  return differing;
}

// Plays one sequence right and then presses a wrong lamp; returns the "You Lose!" box's window (0 if
// something on the way failed). `afterNewGame` runs as the first showing begins.
unsigned long LoseToTheBox(xwin::RealGame& game, const std::function<void()>& afterNewGame = {}) {
  if (!xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; },
                     5000)) {
    return 0;
  }
  game.ClickNewGame();
  if (afterNewGame) afterNewGame();
  const std::vector<int> first = game.Watch(1);
  if (first.size() != 1u) return 0;
  game.ClickLamp(first[0]);
  const std::vector<int> second = game.Watch(2);
  if (second.size() != 2u) return 0;
  game.ClickLamp(second[0] % 8 + 1);  // wrong: the game is lost with a score of 1
  return game.WaitForOtherWindow();
}

// As LoseToTheBox, then closes "You Lose!" and returns the name entry's window (0 if something on
// the way failed).
unsigned long LoseWithAScoreOfOne(xwin::RealGame& game, const std::function<void()>& afterNewGame = {}) {
  const unsigned long box = LoseToTheBox(game, afterNewGame);
  if (box == 0) return 0;
  xwin::Focus(box);
  xwin::Xdotool("key Return");
  if (!game.WaitGone(box)) return 0;
  return game.WaitForOtherWindow(box);
}

// Types `name` into the open name entry and waits until letters show, not just the caret
// blinking: the game has taken keys in.
bool TypeIntoNameEntry(unsigned long dialog, const std::string& name) {
  xwin::Focus(dialog);
  const QImage blank = xwin::Grab(dialog);
  xwin::Xdotool("type --delay 30 '" + name + "'");
  return xwin::WaitFor([&] { return DifferingPixels(blank, xwin::Grab(dialog)) > 40; }, 5000);
}

// Checks that `file` is SeededFile() with a score of 1 entered under a name that begins `typed`
// (the keys still on their way when the game ended may be missing, no more), or under no name when
// `typed` is empty.
void ExpectEntryKept(const Bytes& file, const std::string& typed) {
  const Bytes seeded = SeededFile();
  ASSERT_EQ(file.size(), seeded.size());
  const std::string name(reinterpret_cast<const char*>(file.data()) + EntryOffset(21));
  EXPECT_EQ(name.empty(), typed.empty());
  EXPECT_EQ(typed.substr(0, name.size()), name);
  Bytes expected = seeded;
  std::fill(expected.begin() + EntryOffset(21), expected.end(), 0);
  PutEntryBytes(expected, 21, name, 1);
  PutEntryBytes(expected, 22, "Bob", 1);
  PutEntryBytes(expected, 23, "Cy", 1);
  EXPECT_EQ(file, expected);
}

// Guards the name entry as a player meets it: after a lost game with a score and "You Lose!",
// a box without a title bar opens centred over the game with the caret in its edit box; typed
// text is cut at 16 characters and refuses with a beep what Windows-1252 cannot hold; Enter stores it, in
// Windows-1252 bytes, above the older entry with the same score, and nothing else in the file moves.
TEST(NameEntryWindow, LostGameTakesATypedNameIntoTheFile) {
  ScratchDir dir;
  const Bytes seeded = SeededFile();
  std::ofstream(dir.File("GLOWTRACE.DAT"), std::ios::binary)
      .write(reinterpret_cast<const char*>(seeded.data()), static_cast<std::streamsize>(seeded.size()));

  // Bound long before they are typed, so the game has read the new keyboard map by then.
  ASSERT_TRUE(xwin::BindKeysyms({"Greek_OMEGA", "EuroSign", "eacute"})) << "no spare keycode for the letters";
  xwin::RealGame game(dir.Path());
  ASSERT_TRUE(game.Shown());
  const unsigned long dialog = LoseWithAScoreOfOne(game);
  ASSERT_NE(dialog, 0u) << "no name entry";
  const std::string owner = xwin::Capture("xprop -id " + std::to_string(dialog) + " WM_TRANSIENT_FOR 2>/dev/null");
  const auto hash = owner.find('#');
  ASSERT_NE(hash, std::string::npos) << owner;
  EXPECT_EQ(std::stoul(owner.substr(hash + 1), nullptr, 16), game.Window()) << "owned by the main window";
  const auto hints = MotifHints(dialog);
  ASSERT_TRUE(hints.has_value()) << "no decoration hints";
  EXPECT_TRUE(hints->first & 0x2) << "the hints speak of decorations";
  EXPECT_EQ(hints->second, 0u) << "no title bar, no border from the window manager";

  // 255x57 dialog units at the classic 6x13 pixels per 4x8 units, in a 3-pixel frame.
  const xwin::Geometry d = xwin::WindowGeometry(dialog);
  EXPECT_EQ(d.width, 383 + 6);
  EXPECT_EQ(d.height, 93 + 6);
  // Centred as whole windows, title bar and frame included, as a window manager draws them.
  const xwin::Geometry box = xwin::FrameGeometry(dialog);
  const xwin::Geometry main = xwin::FrameGeometry(game.Window());
  EXPECT_LE(std::abs((box.x + box.width / 2) - (main.x + main.width / 2)), 1);
  EXPECT_LE(std::abs((box.y + box.height / 2) - (main.y + main.height / 2)), 1);

  // No click into the box first: the edit box has the focus from the start. The Omega, which
  // Windows-1252 cannot hold, is refused as it is typed, with one beep; the keys past the 16th
  // character are not.
  xwin::RootWatch bells;
  xwin::Focus(dialog);
  xwin::Xdotool("type --delay 30 'Tester Ω€é 12345678'");
  if (bells.Open()) {
    EXPECT_TRUE(xwin::WaitFor(
        [&] {
          bells.Poll();
          return bells.Bells() >= 1;
        },
        5000))
        << "no beep for the refused character";
    bells.Poll();
    EXPECT_EQ(bells.Bells(), 1);
  }
  xwin::Xdotool("key Return");
  ASSERT_TRUE(game.WaitGone(dialog)) << "Enter did not close the name entry";
  ASSERT_TRUE(
      xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; }, 5000));

  Bytes expected = seeded;
  std::fill(expected.begin() + EntryOffset(21), expected.end(), 0);
  PutEntryBytes(expected, 21, "Tester \x80\xE9 123456", 1);
  PutEntryBytes(expected, 22, "Bob", 1);
  PutEntryBytes(expected, 23, "Cy", 1);
  EXPECT_EQ(ReadFileBytes(dir.File("GLOWTRACE.DAT")), expected);

  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

// Guards the cursor of a lost game: the wait cursor that the showing has stays over the board from
// "You Lose!" while the name is asked, and the arrow comes back only once the game waits again.
TEST(NameEntryWindow, BoardKeepsTheWaitCursorWhileTheNameIsAsked) {
  ScratchDir dir;
  WriteFileBytes(dir.File("GLOWTRACE.DAT"), SeededFile());
  xwin::RealGame game(dir.Path());
  ASSERT_TRUE(game.Shown());
  // Above the star's top lamp: on the board, and clear of the boxes, which open over its middle.
  const auto pointAtBoard = [&] {
    const xwin::Geometry main = xwin::WindowGeometry(game.Window());
    xwin::Xdotool("mousemove --sync " + std::to_string(main.x + 293) + " " + std::to_string(main.y + 40));
  };
  pointAtBoard();
  std::string arrow;
  xwin::WaitFor(
      [&] {
        arrow = xwin::PointerCursorName();
        return !arrow.empty();
      },
      2000);
  if (arrow.empty()) GTEST_SKIP() << "the cursors have no names to tell them apart (no cursor theme)";
  std::string wait;
  const unsigned long dialog = LoseWithAScoreOfOne(game, [&] {
    pointAtBoard();
    xwin::WaitFor(
        [&] {
          wait = xwin::PointerCursorName();
          return wait != arrow;
        },
        3000);
  });
  ASSERT_NE(dialog, 0u) << "no name entry";
  ASSERT_NE(wait, arrow) << "no wait cursor while the lamps were shown";
  // Cursors are told apart by name; one read without a name (a cursor from no theme, as the
  // pointer passed it) cannot be compared with the next.
  if (wait.empty()) GTEST_SKIP() << "the cursor read during the showing has no name to compare by";

  pointAtBoard();
  // Given time to change, it does not: the same picture throughout.
  EXPECT_FALSE(xwin::WaitFor([&] { return xwin::PointerCursorName() != wait; }, 1000))
      << "the cursor over the board changed while the name entry was open";
  EXPECT_EQ(xwin::PointerCursorName(), wait);

  xwin::Focus(dialog);
  xwin::Xdotool("key Return");
  ASSERT_TRUE(game.WaitGone(dialog));
  ASSERT_TRUE(
      xwin::WaitFor([&] { return xwin::WindowName(game.Window()) == "Waiting for new game - Glowtrace v1.0"; }, 5000));
  pointAtBoard();
  EXPECT_TRUE(xwin::WaitFor([&] { return xwin::PointerCursorName() == arrow; }, 3000))
      << "the arrow did not come back once the game waited";
  ASSERT_TRUE(xwin::RequestClose(game.Window()));
  EXPECT_EQ(game.Process().WaitExit(), 0);
}

// Guards a logout while the name entry is open: SIGTERM, SIGINT and SIGHUP close the game as a
// close request does, but first store the entry with the name typed so far, as OK would, and save
// it. The file is what is checked, not how the game ended: a game that ignored the signal (as
// under nohup) or died of it would have saved nothing.
TEST(NameEntryWindow, TerminationSignalKeepsTheEntryWithTheNameTyped) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDir dir;
    WriteFileBytes(dir.File("GLOWTRACE.DAT"), SeededFile());
    xwin::RealGame game(dir.Path());
    ASSERT_TRUE(game.Shown());
    const unsigned long dialog = LoseWithAScoreOfOne(game);
    ASSERT_NE(dialog, 0u) << "no name entry";
    ASSERT_TRUE(TypeIntoNameEntry(dialog, "Leaving"));
    ASSERT_EQ(kill(game.Process().Pid(), signal), 0);
    EXPECT_EQ(game.Process().WaitExit(), 0);
    ExpectEntryKept(ReadFileBytes(dir.File("GLOWTRACE.DAT")), "Leaving");
  }
}

// Guards the X server going first at a logout: the game loses its display with the name entry
// open, and still stores the entry with the name typed so far before it exits (with 1, the
// display being gone); with "You Lose!" still up, the score goes in with no name.
TEST(NameEntryWindow, DisplayGoneKeepsTheEntryWithTheNameTyped) {
  struct Case {
    const char* when;
    bool atNameEntry;
    std::string typed;
  };
  for (const Case& c : {Case{"at the name entry", true, "Gone Away"}, Case{"under You Lose!", false, ""}}) {
    SCOPED_TRACE(c.when);
    ScratchDir dir;
    WriteFileBytes(dir.File("GLOWTRACE.DAT"), SeededFile());
    xwin::PrivateXServer server;
    ASSERT_TRUE(server.Started()) << "no Xvfb of the test's own";
    xwin::RealGame game(dir.Path());
    ASSERT_TRUE(game.Shown());
    if (c.atNameEntry) {
      const unsigned long dialog = LoseWithAScoreOfOne(game);
      ASSERT_NE(dialog, 0u) << "no name entry";
      ASSERT_TRUE(TypeIntoNameEntry(dialog, c.typed));
    } else {
      ASSERT_NE(LoseToTheBox(game), 0u) << "no You Lose! box";
    }
    server.Kill();
    EXPECT_EQ(game.Process().WaitExit(), 1);
    ExpectEntryKept(ReadFileBytes(dir.File("GLOWTRACE.DAT")), c.typed);
  }
}

}  // namespace
