// A game told to end (a termination signal, a logout) while a lost game's score is being entered.
#include <gtest/gtest.h>

#include "platform/modal.h"
#include "scores/name_entry_dlg.h"
#include "scores/score_file.h"
#include "scores/score_file_errors.h"
#include "support/file_bytes.h"
#include "support/game_rig.h"

namespace {

// The closing state is the process's: every test leaves it as it found it.
class Closing : public ::testing::Test {
 protected:
  ~Closing() override { platform::SetClosing(false); }

  // Plays one sequence right, then presses a wrong lamp: the game is lost with a score of 1.
  void LoseWithAScoreOfOne() {
    rig.Start();
    rig.NewGameAndWatch();
    rig.AnswerSequence();
    rig.host.RunUntil([this] { return rig.view.GetGameState() == Answering; });
    rig.Press(static_cast<std::uint8_t>(rig.view.Sequence()[0] % kLampCount + 1));
  }

  HighScoreEntry Stored() const {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(rig.dir.File(kScoreFileName));
    ScoreBytes whole{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
    return DecodeScores(whole)[BlockBase(rig.view.Level())];
  }

  GameRig rig;
};

// Guards the end that comes while the name entry is open: the dialog ends as OK with what was
// typed, and the entry is stored and saved.
TEST_F(Closing, DuringNameEntryTheTypedNameIsKept) {
  rig.host.onDialog = [](platform::Dialog& dialog) {
    dynamic_cast<CNameEntryDlg&>(dialog).m_name = "Leaving";
    platform::SetClosing(true);
    return platform::kIdOk;
  };
  LoseWithAScoreOfOne();
  EXPECT_EQ(NameBytes(Stored()), "Leaving");
  EXPECT_EQ(Stored().score, 1u);
}

// Guards the end that comes while "You Lose!" is open: the name entry is not shown but ends as OK
// would with nothing typed, so the score is still stored and saved, without a name.
TEST_F(Closing, BeforeNameEntryTheScoreIsStoredWithoutAName) {
  rig.host.onMessageBox = [](const fake::Box&) { platform::SetClosing(true); };
  LoseWithAScoreOfOne();
  EXPECT_EQ(rig.host.dialogsRun, 0);
  EXPECT_EQ(Stored().score, 1u);
  EXPECT_EQ(NameBytes(Stored()), "");
}

// Guards boxes while closing: none is shown, since no one is there to press OK.
TEST_F(Closing, NoBoxIsShown) {
  rig.Start();
  platform::SetClosing(true);
  platform::MessageBox(kScoreSaveError);
  EXPECT_TRUE(rig.host.boxes.empty());
}

}  // namespace
