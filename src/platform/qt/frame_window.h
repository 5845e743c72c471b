// The main window: a fixed-size frame around the view's window, with the menu bar above it.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QSize>
#include <memory>

#include "platform/modal.h"

class QFrame;

namespace platform {

class Document;
class View;
class ViewWidget;

class FrameWindow : public QMainWindow, public ModalUi {
  Q_OBJECT

 public:
  FrameWindow();
  ~FrameWindow() override;

  // Creates the view's window inside the frame, with a sunken edge around `clientSize`.
  ViewWidget* CreateClient(View* view, Document* document, QSize clientSize);
  ViewWidget* GetViewWidget() const { return viewWidget_; }

  // Carries out command `id` as the frame's menu would; a frame without commands ignores it.
  virtual void RouteCommand(int /*id*/) {}

  int MessageBox(std::string_view text, unsigned type) override;
  int RunModal(Dialog& dialog) override;

  // While a box or dialog is open, the view's cursor shown over the main window: Qt puts the
  // window's own cursor back over it as the box blocks it, and moves over a blocked window change
  // nothing after. Called again as the view's cursor changes.
  void ShowViewCursorWhileBlocked();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Every box and dialog over the main window ends here: whatever the main window owes the player
  // on getting input back happens in this one place.
  void ModalEnded();

  ViewWidget* viewWidget_ = nullptr;
  QFrame* edge_ = nullptr;
};

// Title-bar buttons that a box leaves room for, the window icon counted as one: the icon with the
// minimise, maximise and close buttons, as some frames draw them on every box whatever it asks
// (Qt's own on Wayland); or the icon and the close button alone, as openbox draws them once told.
inline constexpr int kTitleBarAllButtons = 4;
inline constexpr int kTitleBarCloseOnly = 2;

// The width a window needs for a title bar that shows `caption` whole: the caption in the title
// font, which window managers draw bold, beside `buttons` buttons.
int TitleBarWidth(const QString& caption, int buttons = kTitleBarAllButtons);

// The font a title bar's caption is measured and drawn in, and the bar's height in that font.
QFont TitleBarFont();
int TitleBarHeight();

}  // namespace platform
