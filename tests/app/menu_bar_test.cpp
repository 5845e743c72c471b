// The Qt menu bar and keys of the main window, offscreen: texts, key bindings, drop-down rules, guards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <string>
#include <vector>

#include "app/glowtrace_app.h"
#include "app/main_menu.h"
#include "game/game_commands.h"
#include "offscreen_window.h"
#include "platform/commands.h"
#include "platform/qt/menu_bar.h"
#include "support/game_rig.h"

namespace {

using platform::CommandRouter;

// Sends a key press and release to `window`'s focus widget as the window system would deliver them,
// shortcut matching included.
void PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

// Binds every command and records each one carried out.
class CommandLog : public platform::CommandTarget {
 public:
  bool UpdateCommand(platform::CmdUI&) override { return false; }
  bool HasHandler(int) const override { return true; }
  bool ExecuteCommand(int id) override {
    ran.push_back(id);
    return true;
  }
  std::vector<int> ran;
};

// A main window carrying the game's menu and keys, with the commands going to a game on the fake platform.
class MenuBarGame : public ::testing::Test {
 protected:
  MenuBarGame()
      : router([this] {
          return CommandRouter::Chain{&rig.view, &documentCommands, &app};
        }),
        menu(new platform::MenuBar(&window, router, MainMenu(), MainAccelerators())) {
    rig.Start();
  }

  QMenu* MenuTitled(const char* title) const {
    for (QMenu* m : menu->Menus()) {
      if (m->title() == QString::fromUtf8(title)) return m;
    }
    return nullptr;
  }
  void DropDown(const char* title) const { emit MenuTitled(title)->aboutToShow(); }
  QAction* Item(int command) const { return menu->ItemFor(command); }

  GameRig rig;
  platform::DocumentCommands documentCommands;
  CGlowtraceApp app;
  CommandRouter router;
  QMainWindow window;
  platform::MenuBar* menu;
};

// Guards the menu bar's texts and order, the separator, and that no item starts checked or greyed
// or carries a Qt shortcut of its own.
TEST_F(MenuBarGame, MenusAndItemsAsListed) {
  std::vector<std::string> seen;
  for (QMenu* m : menu->Menus()) {
    seen.push_back("[" + m->title().toStdString() + "]");
    for (QAction* a : m->actions()) {
      seen.push_back(a->isSeparator() ? "---" : a->text().toStdString());
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
      EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
      EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"[&File]", "&New Game\tCtrl+N", "---", "E&xit", "[Level]", "Beginner",
                                            "Intermediate", "Advanced", "[Sound]", "On", "Off", "[&Help]",
                                            "How to Play", "&About Glowtrace..."}));
  EXPECT_EQ(window.menuBar()->actions().size(), 4);
}

// Guards the Level and Sound drop-downs: rules run at each drop-down, so the state always follows
// the game and nothing is left over from the last one.
TEST_F(MenuBarGame, DropDownsFollowTheGame) {
  DropDown("Level");
  EXPECT_TRUE(Item(ID_LEVEL_BEGINNER)->isEnabled());
  EXPECT_FALSE(Item(ID_LEVEL_BEGINNER)->isChecked());
  EXPECT_FALSE(Item(ID_LEVEL_BEGINNER)->isCheckable()) << "an unchecked item shows no box";
  EXPECT_TRUE(Item(ID_LEVEL_ADVANCED)->isChecked());

  Item(ID_LEVEL_INTERMEDIATE)->trigger();
  EXPECT_EQ(rig.view.Level(), kLevelIntermediate);
  rig.NewGameAndWatch();
  DropDown("Level");
  for (const int command : {ID_LEVEL_BEGINNER, ID_LEVEL_INTERMEDIATE, ID_LEVEL_ADVANCED}) {
    EXPECT_FALSE(Item(command)->isEnabled()) << command;
    EXPECT_EQ(Item(command)->isChecked(), command == ID_LEVEL_INTERMEDIATE) << command;
  }

  Item(ID_SOUND_OFF)->trigger();
  DropDown("Sound");
  EXPECT_TRUE(Item(ID_SOUND_ON)->isEnabled());
  EXPECT_TRUE(Item(ID_SOUND_OFF)->isEnabled());
  EXPECT_FALSE(Item(ID_SOUND_ON)->isChecked());
  EXPECT_TRUE(Item(ID_SOUND_OFF)->isChecked());
  EXPECT_EQ(rig.view.SoundOn(), 0);

  DropDown("&File");
  EXPECT_TRUE(Item(ID_FILE_NEW)->isEnabled());
  EXPECT_TRUE(Item(ID_APP_EXIT)->isEnabled());
}

// Guards the level guard on the menu route: an item left enabled by a drop-down made while
// waiting does not change the level once a game is on.
TEST_F(MenuBarGame, StaleEnabledLevelItemIsNotCarriedOut) {
  DropDown("Level");
  ASSERT_TRUE(Item(ID_LEVEL_BEGINNER)->isEnabled());
  rig.view.OnNewGame();
  ASSERT_EQ(rig.view.GetGameState(), Showing);
  Item(ID_LEVEL_BEGINNER)->trigger();
  EXPECT_EQ(rig.view.Level(), kLevelAdvanced);
  rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; });
  Item(ID_LEVEL_INTERMEDIATE)->trigger();
  EXPECT_EQ(rig.view.Level(), kLevelAdvanced);
  EXPECT_EQ(rig.view.Interval(), kLevelAdvanced);
}

// Guards the Ctrl+N key: it reaches the view's New Game, which abandons the game being answered.
TEST_F(MenuBarGame, CtrlNStartsANewGame) {
  ASSERT_TRUE(offscreen::ShowActive(&window));
  rig.NewGameAndWatch();
  rig.AnswerSequence();
  rig.host.RunUntil([&] { return rig.view.GetGameState() == Answering; });
  ASSERT_EQ(rig.view.Sequence().size(), 2u);
  PressKey(&window, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(rig.view.GetGameState(), Showing);
  EXPECT_EQ(rig.view.Sequence().size(), 1u);
  EXPECT_EQ(rig.view.Score(), 0u);
}

// Guards the accelerator table: each of the fifteen keys sends its command, and no other key does.
TEST(MenuBarKeys, EachKeySendsItsCommand) {
  CommandLog log;
  const CommandRouter router([&] { return CommandRouter::Chain{&log}; });
  QMainWindow window;
  const platform::MenuBar menu(&window, router, MainMenu(), MainAccelerators());
  ASSERT_TRUE(offscreen::ShowActive(&window));

  struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;
  };
  const std::vector<KeyCase> cases = {
      {Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},      {Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN},
      {Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE},     {Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
      {Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},      {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
      {Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},    {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
      {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},   {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
      {Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE}, {Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
      {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},      {Qt::Key_F1, Qt::NoModifier, ID_HELP_HOWTOPLAY},
      {Qt::Key_Q, Qt::ControlModifier, ID_APP_EXIT},
  };
  for (const KeyCase& c : cases) {
    log.ran.clear();
    PressKey(&window, c.key, c.modifiers);
    EXPECT_EQ(log.ran, std::vector<int>{c.command}) << QKeySequence(c.modifiers | c.key).toString().toStdString();
  }
  log.ran.clear();
  for (const auto& [key, modifiers] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
           {Qt::Key_N, Qt::NoModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_F5, Qt::NoModifier}}) {
    PressKey(&window, key, modifiers);
  }
  EXPECT_TRUE(log.ran.empty());
  EXPECT_EQ(menu.Shortcuts().size(), 15u);
}

}  // namespace
