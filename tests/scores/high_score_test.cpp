// A lost game's score in the table: who qualifies, where the entry goes, what the file holds after.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "scores/cp1252.h"
#include "scores/name_entry_dlg.h"
#include "scores/score_file.h"
#include "scores/score_file_errors.h"
#include "support/file_bytes.h"
#include "support/game_rig.h"
#include "support/qt_dialog_driver.h"
#include "support/score_layout.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes BlockOf(const Bytes& file, std::size_t base) {
  const auto from = file.begin() + static_cast<std::ptrdiff_t>(base * sizeof(HighScoreEntry));
  return {from, from + static_cast<std::ptrdiff_t>(kBlockSize * sizeof(HighScoreEntry))};
}

HighScoreEntry Entry(const std::string& name, std::uint32_t score) {
  HighScoreEntry e{};
  std::copy(name.begin(), name.end(), e.name.begin());
  e.score = score;
  return e;
}

// The name an older entry of the test's table carries: its block and place, as in "b2p07".
std::string OldName(std::size_t block, std::size_t place) {
  return "b" + std::to_string(block) + "p" + (place < 10 ? "0" : "") + std::to_string(place);
}

constexpr int kLevels[] = {kLevelBeginner, kLevelIntermediate, kLevelAdvanced};

// A started game whose table is full of recognisable entries, saved to the file.
class HighScoreRig {
 public:
  explicit HighScoreRig(int level, const std::vector<std::uint32_t>& blockScores) : level_(level) {
    rig.Start();
    const std::size_t ownBase = BlockBase(level);
    for (std::size_t i = 0; i < kHighScoreCount; ++i) {
      const std::size_t block = i / kBlockSize;
      const std::size_t place = i % kBlockSize + 1;
      const bool own = i / kBlockSize == ownBase / kBlockSize;
      rig.view.HighScores()[i] =
          Entry(OldName(block, place), own ? blockScores[i % kBlockSize] : 1000 - static_cast<std::uint32_t>(i));
    }
    rig.view.SaveScores();
    before = ReadFileBytes(file);
    rig.host.ClearRecords();
  }

  // The lost game's score and level, as the game leaves them when it calls for the record.
  void LoseWith(std::uint32_t score) {
    CGlowtraceView::ReviewState state;
    state.level = level_;
    state.gameState = Answering;
    state.score = score;
    rig.view.ApplyReviewState(state);
    rig.view.RecordHighScore();
  }

  // Answers the dialog as a player who types `name` and presses OK would leave it.
  void AnswerWith(const std::string& name, int result = platform::kIdOk) {
    rig.host.onDialog = [name, result](platform::Dialog& dialog) {
      if (result == platform::kIdOk) dynamic_cast<CNameEntryDlg&>(dialog).m_name = name;
      return result;
    };
  }

  GameRig rig;
  fs::path file = rig.dir.File("GLOWTRACE.DAT");
  Bytes before;

 private:
  int level_;
};

struct PlacementCase {
  const char* label;
  std::vector<std::uint32_t> scores;  // the level's block, places 1 to 10
  std::uint32_t newScore;
  // The block afterwards as old places (1 to 10), 0 for the new entry; empty: it does not qualify.
  std::vector<int> after;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.label; }

class HighScorePlacement : public ::testing::TestWithParam<PlacementCase> {};

// For every level: qualification, the place, the moved and dropped entries, the whole file, and
// the other two blocks byte for byte as they were.
TEST_P(HighScorePlacement, BlockAndFileAfterALostGame) {
  const PlacementCase& c = GetParam();
  for (const int level : kLevels) {
    SCOPED_TRACE(level);
    HighScoreRig t(level, c.scores);
    t.AnswerWith("New");
    const std::size_t base = BlockBase(level);
    if (c.after.empty()) {
      fs::remove(t.file);  // any save would bring it back
      t.LoseWith(c.newScore);
      EXPECT_EQ(t.rig.host.dialogsRun, 0);
      EXPECT_FALSE(fs::exists(t.file)) << "nothing to save";
      const ScoreBytes table = EncodeScores(t.rig.view.HighScores());
      EXPECT_EQ(Bytes(table.begin(), table.end()), t.before);
      continue;
    }

    t.LoseWith(c.newScore);
    EXPECT_EQ(t.rig.host.dialogsRun, 1);
    EXPECT_TRUE(t.rig.host.boxes.empty());
    const Bytes after = ReadFileBytes(t.file);
    ASSERT_EQ(after.size(), kScoreFileSize);

    HighScoreTable expected = DecodeScores([&] {
      ScoreBytes b{};
      std::copy(t.before.begin(), t.before.end(), b.begin());
      return b;
    }());
    for (std::size_t place = 0; place < kBlockSize; ++place) {
      const int old = c.after[place];
      expected[base + place] = old == 0 ? Entry("New", c.newScore)
                                        : Entry(OldName(base / kBlockSize, static_cast<std::size_t>(old)),
                                                c.scores[static_cast<std::size_t>(old - 1)]);
    }
    const ScoreBytes expectedBytes = EncodeScores(expected);
    EXPECT_EQ(after, Bytes(expectedBytes.begin(), expectedBytes.end()));
    for (const std::size_t other : {0u, 10u, 20u}) {
      if (other != base) {
        EXPECT_EQ(BlockOf(after, other), BlockOf(t.before, other)) << "block " << other;
      }
    }
    const ScoreBytes inMemory = EncodeScores(t.rig.view.HighScores());
    EXPECT_EQ(Bytes(inMemory.begin(), inMemory.end()), after) << "the table and the file agree";
  }
}

INSTANTIATE_TEST_SUITE_P(
    HighScoreCases, HighScorePlacement,
    ::testing::Values(
        PlacementCase{"score 0 never qualifies", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
        PlacementCase{"equal to the tenth place", {9, 8, 7, 6, 5, 4, 3, 2, 1, 1}, 1, {}},
        PlacementCase{"all zero and 1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        PlacementCase{"above the older equals", {9, 7, 7, 5, 3, 2, 2, 1, 1, 1}, 7, {1, 0, 2, 3, 4, 5, 6, 7, 8, 9}},
        PlacementCase{"ninth place", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 1, {1, 2, 3, 4, 5, 6, 7, 8, 0, 9}},
        PlacementCase{"tenth place moves nothing", {9, 8, 7, 6, 5, 4, 3, 2, 2, 0}, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        PlacementCase{"ten 5s and a 5", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, {}},
        PlacementCase{"ten 5s and a 6", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Unsigned throughout: scores past 2^31 still rank above small ones.
        PlacementCase{"unsigned comparison",
                      {0xFFFFFFFFu, 0x80000001u, 7, 6, 5, 4, 3, 2, 1, 0},
                      0x80000000u,
                      {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        PlacementCase{"unsigned tenth place",
                      {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                       0xFFFFFFFFu, 0xFFFFFFFFu, 0x80000001u},
                      0x80000000u,
                      {}}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) {
      std::string name = param.param.label;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

// However the dialog ends, or if it cannot be shown, the score goes in with an empty name.
TEST(HighScoreNames, CancelledOrMissingDialogStoresAnEmptyName) {
  for (const bool dialogShown : {true, false}) {
    SCOPED_TRACE(dialogShown);
    HighScoreRig t(kLevelIntermediate, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    if (dialogShown) t.AnswerWith("typed but cancelled", platform::kIdCancel);
    t.LoseWith(4);
    const HighScoreEntry& entry = t.rig.view.HighScores()[10 + 5];
    EXPECT_EQ(entry.score, 4u);
    EXPECT_EQ(entry.name, (std::array<std::uint8_t, 20>{}));
    EXPECT_EQ(ReadFileBytes(t.file)[15 * 24 + 20], 4);
  }
}

// The real dialog, typed into: a 17th character is refused, the 16 go into bytes 0 to 15 and
// bytes 16 to 19 stay zero; non-ASCII names are stored as their Windows-1252 bytes.
TEST(HighScoreNames, TypedNamesAreStoredAsWindows1252Bytes) {
  struct Case {
    QString typed;
    Bytes stored;
  };
  for (const Case& c : std::vector<Case>{
           {"ABCDEFGHIJKLMNOPQ", Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'}},
           {QString::fromUtf8("Zoë €"), Bytes{'Z', 'o', 0xEB, ' ', 0x80}},
           {QString::fromUtf8("ŒÿŸ…"), Bytes{0x8C, 0xFF, 0x9F, 0x85}},
       }) {
    SCOPED_TRACE(c.typed.toStdString());
    HighScoreRig t(kLevelAdvanced, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    t.rig.host.onDialog = [&c](platform::Dialog& dialog) {
      return dialog_driver::RunAndDrive(dialog, nullptr, [&c](QWidget* open) {
        auto* edit = dialog_driver::Control<QLineEdit>(open, IDC_NAME_EDIT);
        dialog_driver::Type(edit, c.typed);
        dialog_driver::Key(edit, Qt::Key_Return);
      });
    };
    t.LoseWith(2);
    Bytes record = c.stored;
    record.resize(20, 0);
    for (const std::uint8_t b : Bytes{2, 0, 0, 0}) record.push_back(b);
    EXPECT_EQ(BlockOf(ReadFileBytes(t.file), 20), [&] {
      Bytes block = record;
      const Bytes rest = BlockOf(t.before, 20);
      block.insert(block.end(), rest.begin(), rest.end() - 24);
      return block;
    }());
  }
}

// A second qualifying game finds the edit box empty again, and its equal score goes above the first.
TEST(HighScoreNames, EachDialogOpensEmpty) {
  HighScoreRig t(kLevelBeginner, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  std::vector<QString> shownAtOpen;
  QString next = "Ann";
  t.rig.host.onDialog = [&](platform::Dialog& dialog) {
    return dialog_driver::RunAndDrive(dialog, nullptr, [&](QWidget* open) {
      auto* edit = dialog_driver::Control<QLineEdit>(open, IDC_NAME_EDIT);
      shownAtOpen.push_back(edit->text());
      dialog_driver::Type(edit, next);
      dialog_driver::Key(edit, Qt::Key_Return);
    });
  };
  t.LoseWith(3);
  next = "Bo";
  t.LoseWith(3);
  EXPECT_EQ(shownAtOpen, (std::vector<QString>{"", ""}));
  EXPECT_EQ(NameBytes(t.rig.view.HighScores()[0]), "Bo");
  EXPECT_EQ(NameBytes(t.rig.view.HighScores()[1]), "Ann");
  EXPECT_EQ(t.rig.view.HighScores()[2].score, 0u);
}

// The caller's limit is the dialog's; a longer name still never reaches the four last bytes.
TEST(HighScoreNames, InsertNeverFillsTheLastFourNameBytes) {
  HighScoreRig t(kLevelAdvanced, {5, 4, 3, 2, 1, 0, 0, 0, 0, 0});
  t.rig.view.InsertHighScore(22, 9, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const HighScoreEntry& entry = t.rig.view.HighScores()[22];
  EXPECT_EQ(NameBytes(entry), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(entry.name[16] | entry.name[17] | entry.name[18] | entry.name[19], 0);
  EXPECT_EQ(entry.score, 9u);
  EXPECT_EQ(NameBytes(t.rig.view.HighScores()[23]), OldName(2, 3));
  EXPECT_EQ(NameBytes(t.rig.view.HighScores()[29]), OldName(2, 9)) << "the old tenth place is dropped";
}

// A failed save says so once; the entry stays in the table for the rest of the run.
TEST(HighScoreSave, ReadOnlyFileKeepsItsBytesAndTheTableKeepsTheEntry) {
  HighScoreRig t(kLevelAdvanced, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(chmod(t.file.c_str(), 0444), 0);
  t.AnswerWith("Kept");
  t.LoseWith(1);
  ASSERT_EQ(t.rig.host.boxes.size(), 1u);
  EXPECT_EQ(t.rig.host.boxes[0].text, kScoreSaveError);
  EXPECT_EQ(ReadFileBytes(t.file), t.before);
  EXPECT_EQ(NameBytes(t.rig.view.HighScores()[20]), "Kept");
}

// The whole path through the game: a lost game with a score brings "You Lose!", then the name
// entry while the game still stands as lost, then the entry in the file and a waiting game.
TEST(HighScoreGame, LostGameAsksForANameAndStoresIt) {
  GameRig rig;
  rig.Start();
  std::vector<std::string> order;
  rig.host.onMessageBox = [&](const fake::Box& box) { order.push_back(box.text); };
  rig.host.onDialog = [&](platform::Dialog& dialog) {
    order.push_back("dialog");
    EXPECT_EQ(rig.view.GetGameState(), Answering);
    EXPECT_EQ(rig.host.CurrentCursor(), platform::Cursor::Wait);
    dynamic_cast<CNameEntryDlg&>(dialog).m_name = "Player";
    return platform::kIdOk;
  };
  rig.NewGameAndWatch();
  for (int round = 0; round < 2; ++round) {
    rig.AnswerSequence();
    ASSERT_TRUE(rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; }));
  }
  ASSERT_EQ(rig.view.Score(), 2u);
  rig.Press(static_cast<std::uint8_t>(rig.view.Sequence()[0] % 8 + 1));

  EXPECT_EQ(order, (std::vector<std::string>{"You Lose!", "dialog"}));
  EXPECT_EQ(rig.view.GetGameState(), Waiting);
  const Bytes file = ReadFileBytes(rig.dir.File("GLOWTRACE.DAT"));
  Bytes expected = EmptyScoreFile();
  PutEntryBytes(expected, BlockBase(kLevelAdvanced), "Player", 2);
  EXPECT_EQ(file, expected) << "the Advanced block, place 1";
}

// The score file's names are Windows-1252: each character has one byte, and one without becomes '?'.
TEST(Cp1252Names, BytesOfCharactersAndLossyEncoding) {
  EXPECT_EQ(Cp1252ByteOf(U'A'), 'A');
  EXPECT_EQ(Cp1252ByteOf(U'€'), 0x80);
  EXPECT_EQ(Cp1252ByteOf(U'Ÿ'), 0x9F);
  EXPECT_EQ(Cp1252ByteOf(U'\u0081'), 0x81) << "the unassigned bytes travel back unchanged";
  EXPECT_EQ(Cp1252ByteOf(U'ÿ'), 0xFF);
  EXPECT_EQ(Cp1252ByteOf(U'Ω'), std::nullopt);
  EXPECT_EQ(Cp1252ByteOf(U'\u0100'), std::nullopt);

  EXPECT_EQ(Utf8ToCp1252Lossy("Zoë"), "Zo\xEB");
  EXPECT_EQ(Utf8ToCp1252Lossy("aΩb😀c"), "a?b?c");
  EXPECT_EQ(Utf8ToCp1252Lossy("a\xC3"
                              "b"),
            "a?b")
      << "a cut sequence";
  EXPECT_EQ(Utf8ToCp1252Lossy("\xE2\x82"), "??");
  EXPECT_EQ(Utf8ToCp1252Lossy(""), "");
}

}  // namespace
