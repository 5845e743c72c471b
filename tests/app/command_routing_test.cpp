// Commands through the view, document and application chain: update rules, guards, handlers, inert keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/glowtrace_app.h"
#include "game/game_commands.h"
#include "platform/commands.h"
#include "support/game_rig.h"

namespace {

using platform::CmdUI;
using platform::CommandRouter;

enum class Phase { Waiting, Showing, Answering };

// The game view on the fake platform, with the chain the main frame builds for it; the frame
// itself binds nothing, so it is left out.
struct ChainRig {
  ChainRig() : router([this] { return CommandRouter::Chain{&rig.view, &documentCommands, &app}; }) {}

  void EnterPhase(Phase phase) {
    rig.Start();
    if (phase == Phase::Showing) rig.view.OnNewGame();
    if (phase == Phase::Answering) rig.NewGameAndWatch();
  }

  CmdUI Query(int id) const {
    CmdUI ui(id);
    router.Update(ui);
    return ui;
  }

  GameRig rig;
  platform::DocumentCommands documentCommands;
  CGlowtraceApp app;  // never started: it has no main window
  CommandRouter router;
};

class CommandChain : public ::testing::Test, public ChainRig {};

// A target binding some ids with handlers and some with rules, recording what ran.
class StubTarget : public platform::CommandTarget {
 public:
  StubTarget(std::string name, std::vector<int> handlers, std::vector<int> rules, std::string* log)
      : name_(std::move(name)), handlers_(std::move(handlers)), rules_(std::move(rules)), log_(log) {}
  bool UpdateCommand(CmdUI& ui) override {
    if (std::find(rules_.begin(), rules_.end(), ui.Id()) == rules_.end()) return false;
    *log_ += "rule:" + name_ + " ";
    ui.Enable(enableInRule);
    return true;
  }
  bool HasHandler(int id) const override {
    return std::find(handlers_.begin(), handlers_.end(), id) != handlers_.end();
  }
  bool ExecuteCommand(int id) override {
    if (!HasHandler(id)) return false;
    *log_ += "run:" + name_ + " ";
    return true;
  }
  bool enableInRule = true;

 private:
  std::string name_;
  std::vector<int> handlers_, rules_;
  std::string* log_;
};

struct LevelCase {
  int command;
  int level;
};
constexpr std::array<LevelCase, 3> kLevels = {{
    {ID_LEVEL_BEGINNER, kLevelBeginner},
    {ID_LEVEL_INTERMEDIATE, kLevelIntermediate},
    {ID_LEVEL_ADVANCED, kLevelAdvanced},
}};

// Guards the Level and Sound menus' state in every phase: Level items carry the check on the
// current level but are greyed during a game; Sound items are never greyed.
TEST(CommandRules, UpdateRulesInEachPhase) {
  for (const Phase phase : {Phase::Waiting, Phase::Showing, Phase::Answering}) {
    for (const LevelCase& current : kLevels) {
      for (const int soundOn : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(phase) << " level " << current.level
                                        << " sound " << soundOn);
        ChainRig c;
        // The level can be chosen only while waiting, so it is chosen before the phase is entered.
        c.router.Execute(current.command);
        c.router.Execute(soundOn ? ID_SOUND_ON : ID_SOUND_OFF);
        c.EnterPhase(phase);

        for (const LevelCase& item : kLevels) {
          const CmdUI ui = c.Query(item.command);
          EXPECT_TRUE(ui.CheckSet());
          EXPECT_EQ(ui.Checked(), item.level == current.level) << item.command;
          EXPECT_EQ(ui.Enabled(), phase == Phase::Waiting) << item.command;
        }
        const CmdUI on = c.Query(ID_SOUND_ON);
        const CmdUI off = c.Query(ID_SOUND_OFF);
        EXPECT_EQ(on.Checked(), soundOn == 1);
        EXPECT_EQ(off.Checked(), soundOn == 0);
        EXPECT_TRUE(on.Enabled());
        EXPECT_TRUE(off.Enabled());
        for (const int always : {ID_FILE_NEW, ID_APP_EXIT, ID_HELP_HOWTOPLAY, ID_APP_ABOUT}) {
          const CmdUI ui = c.Query(always);
          EXPECT_TRUE(ui.Enabled()) << always;
          EXPECT_FALSE(ui.Checked()) << always;
        }
      }
    }
  }
}

// Records the order in which a rule speaks.
class RecordingCmdUI : public CmdUI {
 public:
  using CmdUI::CmdUI;
  void Enable(bool on) override {
    calls.push_back('E');
    CmdUI::Enable(on);
  }
  void SetCheck(int check) override {
    calls.push_back('C');
    CmdUI::SetCheck(check);
  }
  std::string calls;
};

// Guards the order of the level rules: the check mark first, the enabled state second. The sound
// rules leave the enabled state to the router, which enables them because the view binds them.
TEST_F(CommandChain, RulesSetCheckBeforeEnable) {
  rig.Start();
  for (const LevelCase& item : kLevels) {
    RecordingCmdUI ui(item.command);
    router.Update(ui);
    EXPECT_EQ(ui.calls, "CE") << item.command;
  }
  for (const int command : {ID_SOUND_ON, ID_SOUND_OFF}) {
    RecordingCmdUI ui(command);
    rig.view.UpdateCommand(ui);
    EXPECT_EQ(ui.calls, "C") << command;
  }
}

// Guards the level guard: during a game a level command is not carried out, whatever sent it,
// even when a menu was last dropped down while waiting.
TEST(CommandRules, LevelCommandsDuringGameAreNotCarriedOut) {
  for (const Phase phase : {Phase::Showing, Phase::Answering}) {
    ChainRig c;
    c.router.Execute(ID_LEVEL_INTERMEDIATE);
    c.EnterPhase(phase);
    const int interval = c.rig.view.Interval();
    for (const LevelCase& item : kLevels) {
      EXPECT_FALSE(c.router.Execute(item.command)) << item.command;
      EXPECT_EQ(c.rig.view.Level(), kLevelIntermediate);
      EXPECT_EQ(c.rig.view.Interval(), interval);
    }
  }
}

// Guards the level commands while waiting: both the level and the interval take the new value,
// and choosing the checked level again just sets the same values.
TEST_F(CommandChain, LevelCommandsWhileWaitingSetLevelAndInterval) {
  rig.Start();
  for (const LevelCase& item : kLevels) {
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_TRUE(router.Execute(item.command));
      EXPECT_EQ(rig.view.Level(), item.level);
      EXPECT_EQ(rig.view.Interval(), item.level);
    }
  }
  // The next game's flash interval starts from the chosen level.
  router.Execute(ID_LEVEL_BEGINNER);
  rig.host.ClearRecords();
  router.Execute(ID_FILE_NEW);
  EXPECT_EQ(rig.host.TimerPeriod(TIMER_SHOW), static_cast<unsigned>(kLevelBeginner));
}

// Guards the routing of New Game: the view binds it before the application does, so it starts a
// game from any phase and the application's new-document command is never reached.
TEST(CommandRules, NewGameReachesTheView) {
  for (const Phase phase : {Phase::Waiting, Phase::Showing, Phase::Answering}) {
    ChainRig c;
    std::string log;
    StubTarget application("application", {ID_FILE_NEW}, {}, &log);
    const CommandRouter router([&] { return CommandRouter::Chain{&c.rig.view, &c.documentCommands, &application}; });
    c.EnterPhase(phase);
    EXPECT_TRUE(router.Execute(ID_FILE_NEW));
    EXPECT_EQ(c.rig.view.GetGameState(), Showing);
    EXPECT_EQ(c.rig.view.Sequence().size(), 1u);
    EXPECT_EQ(c.rig.doc.GetTitle(), "Game in progress");
    EXPECT_EQ(log, "");
  }
}

// Guards Sound > On and Off: they only flip the flag, in every phase. Off silences the lamps that
// follow, but stops no tone already playing.
TEST_F(CommandChain, SoundCommandsFlipTheFlagOnly) {
  EnterPhase(Phase::Showing);
  rig.sound.Clear();
  rig.host.ClearRecords();
  EXPECT_TRUE(router.Execute(ID_SOUND_OFF));
  EXPECT_EQ(rig.view.SoundOn(), 0);
  EXPECT_TRUE(rig.sound.Calls().empty()) << "Off stopped a tone";
  EXPECT_TRUE(rig.host.repaints.empty());
  EXPECT_TRUE(rig.host.timerCalls.empty());

  const int threads = rig.host.threadsStarted;
  rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; });
  rig.AnswerSequence();
  rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; });
  EXPECT_EQ(rig.host.threadsStarted, threads) << "a lamp lit with sound off started a tone";

  EXPECT_TRUE(router.Execute(ID_SOUND_ON));
  EXPECT_EQ(rig.view.SoundOn(), 1);
  rig.Press(rig.view.Sequence()[0]);
  EXPECT_GT(rig.host.threadsStarted, threads);
}

// Guards the How to Play box: the exact seven lines with the information icon, shown without
// touching the game; a sequence being shown goes on while it is open.
TEST_F(CommandChain, HowToPlayShowsTheSevenLines) {
  EnterPhase(Phase::Showing);
  rig.host.ClearRecords();
  bool answeringReachedBehindBox = false;
  rig.host.onMessageBox = [&](const fake::Box&) {
    EXPECT_TRUE(rig.host.timerCalls.empty()) << "the handler touched a timer";
    EXPECT_TRUE(rig.host.repaints.empty()) << "the handler repainted";
    answeringReachedBehindBox = rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; }, 10000);
  };
  EXPECT_TRUE(router.Execute(ID_HELP_HOWTOPLAY));
  ASSERT_EQ(rig.host.boxes.size(), 1u);
  EXPECT_EQ(rig.host.boxes[0].text,
            "01. Click \"New Game\" button.\n"
            "02. You will see a light flash.\n"
            "03. You must click on the light.\n"
            "04. The light will flash again, and will be followed by another light.\n"
            "05. You must now click on both lights, in the same sequence as was shown.\n"
            "06. Each time you complete a sequence, a new light will be added to the end of the sequence.\n"
            "07. The object of the game is to see how many lights in sequence you can remember.\n");
  EXPECT_EQ(rig.host.boxes[0].type, platform::kBoxIconInformation);
  EXPECT_TRUE(answeringReachedBehindBox);
}

// Guards About through the chain: it passes the view and the document and reaches the
// application, which runs one modal dialog.
TEST_F(CommandChain, AboutReachesTheApplication) {
  rig.Start();
  EXPECT_TRUE(router.Execute(ID_APP_ABOUT));
  EXPECT_EQ(rig.host.dialogsRun, 1);
  EXPECT_TRUE(rig.host.boxes.empty());
}

// Guards the keys that must do nothing: Ctrl+O, Ctrl+S, the edit keys and the pane keys leave the
// game, its files and the window untouched, in a game and out of one.
TEST(CommandRules, InertCommandsChangeNothing) {
  constexpr std::array kInert = {ID_FILE_OPEN, ID_FILE_SAVE,  ID_EDIT_UNDO, ID_EDIT_CUT,
                                 ID_EDIT_COPY, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE};
  for (const Phase phase : {Phase::Waiting, Phase::Answering}) {
    ChainRig c;
    GameRig& rig = c.rig;
    c.EnterPhase(phase);
    rig.host.ClearRecords();
    const auto files = [&] {
      std::vector<std::pair<std::string, std::uintmax_t>> found;
      for (const auto& entry : std::filesystem::directory_iterator(rig.dir.Path())) {
        found.emplace_back(entry.path().filename().string(), entry.file_size());
      }
      return found;
    };
    const auto filesBefore = files();
    const auto sequence = rig.view.Sequence();
    const GameState state = rig.view.GetGameState();
    const std::string title = rig.doc.GetTitle();
    for (const int command : kInert) {
      c.router.Execute(command);
      EXPECT_EQ(rig.view.GetGameState(), state) << command;
      EXPECT_EQ(rig.view.Sequence(), sequence) << command;
      EXPECT_EQ(rig.view.Position(), 0) << command;
      EXPECT_EQ(rig.view.Level(), kLevelAdvanced) << command;
      EXPECT_EQ(rig.view.SoundOn(), 1) << command;
      EXPECT_EQ(rig.doc.GetTitle(), title) << command;
    }
    EXPECT_TRUE(rig.host.boxes.empty());
    EXPECT_EQ(rig.host.dialogsRun, 0);
    EXPECT_TRUE(rig.host.repaints.empty());
    EXPECT_TRUE(rig.host.timerCalls.empty());
    EXPECT_TRUE(rig.host.cursors.empty());
    EXPECT_EQ(files(), filesBefore);
    // The edit and pane commands are bound by nobody, so a menu would grey them.
    for (const int command : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE}) {
      EXPECT_FALSE(c.Query(command).Enabled()) << command;
    }
  }
}

// Guards the router itself: the first target that binds a command carries it out, the first rule
// decides and runs before the handler, and a command with no rule is enabled only when bound.
TEST(CommandRouter, FirstBindingWinsAndRuleRunsFirst) {
  std::string log;
  StubTarget first("first", {1}, {2}, &log);
  StubTarget second("second", {1, 2, 3}, {1, 2}, &log);
  CommandRouter router([&] { return CommandRouter::Chain{nullptr, &first, &second}; });

  EXPECT_TRUE(router.Execute(1));
  EXPECT_EQ(log, "rule:second run:first ");

  log.clear();
  first.enableInRule = false;
  EXPECT_FALSE(router.Execute(2)) << "the first rule disables it; the second rule is never asked";
  EXPECT_EQ(log, "rule:first ");

  log.clear();
  EXPECT_TRUE(router.Execute(3));
  EXPECT_EQ(log, "run:second ");

  CmdUI unbound(4);
  router.Update(unbound);
  EXPECT_FALSE(unbound.Enabled());
  EXPECT_FALSE(router.Execute(4));
}

}  // namespace
