// The menu bar on Qt: items and keys send commands through the router, drop-downs run the update rules.
#include "platform/qt/menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "platform/commands.h"
#include "platform/qt/view_accessible.h"
#include "platform/translate.h"

namespace platform {

MenuBar::MenuBar(QMainWindow* window, const CommandRouter& router, std::span<const MenuDesc> menus,
                 std::span<const AcceleratorDesc> accelerators)
    : QObject(window), router_(router) {
  InstallAccessibility();
  QMenuBar* bar = window->menuBar();
  // The menu belongs in the window, as the game's layout expects, not in a desktop-wide bar.
  bar->setNativeMenuBar(false);
  for (const MenuDesc& desc : menus) {
    QMenu* menu = bar->addMenu(QString::fromStdString(Translate(kMenuContext, desc.title)));
    menus_.push_back(menu);
    for (const MenuItemDesc& item : desc.items) {
      if (item.command == 0) {
        menu->addSeparator();
        continue;
      }
      // The "\t" key text is only shown: Qt binds no key from it, the accelerators below do that.
      QAction* action = menu->addAction(QString::fromStdString(Translate(kMenuContext, item.text)));
      commandOf_[action] = item.command;
      const int command = item.command;
      connect(action, &QAction::triggered, this, [this, command] { router_.Execute(command); });
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  }

  // Qt runs no drop-down's update before a key fires; Execute runs the command's rule itself, so a
  // key never carries out a command that its rule disables.
  for (const AcceleratorDesc& accel : accelerators) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(accel.keys), QKeySequence::PortableText), window);
    shortcut->setContext(Qt::WindowShortcut);
    const int command = accel.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] { router_.Execute(command); });
    shortcuts_.push_back(shortcut);
  }
}

void MenuBar::UpdateMenu(QMenu* menu) const {
  for (QAction* action : menu->actions()) {
    const auto it = commandOf_.find(action);
    if (it == commandOf_.end()) continue;
    CmdUI ui(it->second);
    router_.Update(ui);
    // Only a checked item is checkable: an unchecked checkable item would show an empty box, where
    // the game's menus show nothing at all.
    action->setCheckable(ui.Checked());
    action->setChecked(ui.Checked());
    action->setEnabled(ui.Enabled());
  }
}

QAction* MenuBar::ItemFor(int command) const {
  for (const auto& [action, id] : commandOf_) {
    if (id == command) return action;
  }
  return nullptr;
}

}  // namespace platform
