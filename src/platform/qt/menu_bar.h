// A window's menu bar and accelerator keys, built from plain descriptions and wired to a command router.
#pragma once

#include <QObject>
#include <map>
#include <span>
#include <vector>

#include "platform/menu.h"

class QAction;
class QMainWindow;
class QMenu;
class QShortcut;

namespace platform {

class CommandRouter;

class MenuBar : public QObject {
  Q_OBJECT

 public:
  // Fills `window`'s menu bar and binds the accelerator keys on it. `router` must outlive this.
  MenuBar(QMainWindow* window, const CommandRouter& router, std::span<const MenuDesc> menus,
          std::span<const AcceleratorDesc> accelerators);

  // Runs the update rule of each item of `menu`, as each drop-down does.
  void UpdateMenu(QMenu* menu) const;
  // The top-level drop-down menus, in order.
  const std::vector<QMenu*>& Menus() const { return menus_; }
  // The menu item that sends `command`; null when there is none.
  QAction* ItemFor(int command) const;
  // The key bindings, in table order.
  const std::vector<QShortcut*>& Shortcuts() const { return shortcuts_; }

 private:
  const CommandRouter& router_;
  std::vector<QMenu*> menus_;
  std::map<QAction*, int> commandOf_;
  std::vector<QShortcut*> shortcuts_;
};

}  // namespace platform
