// The main frame: no sizing border, always its one size, with the game's menu bar and keys.
#pragma once

#include <QIcon>
#include <memory>
#include <span>

#include "platform/commands.h"
#include "platform/qt/frame_window.h"

namespace platform {
class MenuBar;
}

class CMainFrame : public platform::FrameWindow, public platform::TableCommandTarget<CMainFrame> {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Commands from the menu and the keys start here: the active view, its document, this frame,
  // then the application object.
  const platform::CommandRouter& Router() const { return router_; }
  platform::MenuBar& Menu() const { return *menu_; }
  void RouteCommand(int id) override { router_.Execute(id); }

  // The frame binds no command of its own.
  static std::span<const platform::CommandEntry<CMainFrame>> CommandTable() { return {}; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::CommandRouter::Chain CommandChain();

  // The window icon, handed to the window system once the first frame is up: the window system
  // takes every size of it at once, and decoding them is no part of getting the board on screen.
  QIcon icon_;

  platform::DocumentCommands documentCommands_;
  platform::CommandRouter router_;
  platform::MenuBar* menu_ = nullptr;  // owned by the window
};
