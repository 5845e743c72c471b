// A box's own title bar and edge, for Wayland desktops where Qt would draw the frame itself.
#pragma once

#include <QAbstractButton>
#include <QMargins>
#include <QString>
#include <QWidget>

namespace platform {

// Whether a box shown over `owner` gets a frame of its own. Only under Wayland, and only where
// Qt draws the owner's frame itself (a compositor that offers no server-side decoration, such as
// Weston or GNOME's Mutter): Qt's own frame there draws minimise and maximise buttons whatever
// the window's flags, in a title bar too narrow for a box's caption. Where the compositor draws
// the frame (sway, KDE), and under X11, the box keeps the frame it is given.
bool DrawsOwnFrame(const QWidget* owner);

// The bar's close button: a button of its own, which assistive technology sees as a push button
// named "Close" and can press, drawn by the bar beneath it on whole device pixels. Never takes
// the keyboard focus, so the box's own buttons keep theirs.
class BoxCloseButton : public QAbstractButton {
 public:
  explicit BoxCloseButton(QWidget* bar);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The title bar across the top of a frameless box: the window icon, the caption centred and a
// close button, in the palette's window colours, the text dimmed while the box is inactive. A press
// on the bar moves the box as a title bar does; the close button closes it as Escape does. It also
// draws the box's edge, one line round the whole box.
class BoxTitleBar : public QWidget {
 public:
  explicit BoxTitleBar(QWidget* box);

  // How far the box's content moves in from the box's edges to leave room for the bar and edge.
  static QMargins Insets();

  // Where the close button stands, in the bar's coordinates.
  QRect CloseButton() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  BoxCloseButton* close_;
};

// Puts `box` (a window not yet shown) in a frame of its own: frameless, its content moved in by
// `BoxTitleBar::Insets()` (a layout keeps to them; a box that places its content itself moves it
// in), a bar over it, and Alt+F4 closing it as the close button does.
void FrameBox(QWidget* box);

}  // namespace platform
