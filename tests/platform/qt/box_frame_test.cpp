// A box's own title bar as assistive technology meets it, offscreen: its close button.
#include "platform/qt/box_frame.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The accessible object of `root`'s tree named `name` with role `role`, or null.
QAccessibleInterface* Find(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
  if (!root) return nullptr;
  if (root->role() == role && root->text(QAccessible::Name) == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* found = Find(root->child(i), role, name)) return found;
  }
  return nullptr;
}

// Guards the close button that the box's own bar draws on Wayland: a screen reader must find it as
// a push button named "Close" and be able to press it, which closes the box as the pointer does;
// it never takes the keyboard focus from the box's own button.
TEST(BoxTitleBar, CloseButtonIsAPushButtonThatAssistiveTechnologyCanPress) {
  QDialog box;
  box.setWindowTitle(QStringLiteral("How to Play"));
  auto* layout = new QVBoxLayout(&box);
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  layout->addWidget(ok);
  platform::FrameBox(&box);
  box.show();
  QApplication::processEvents();
  ASSERT_TRUE(box.isVisible());

  QAccessibleInterface* close =
      Find(QAccessible::queryAccessibleInterface(&box), QAccessible::Button, QStringLiteral("Close"));
  ASSERT_NE(close, nullptr) << "no push button named Close in the box's tree";
  EXPECT_FALSE(close->state().focusable) << "the close button would take the focus from the box's buttons";
  EXPECT_FALSE(close->state().invisible);
  EXPECT_FALSE(close->rect().isEmpty());
  ASSERT_NE(close->actionInterface(), nullptr);
  EXPECT_TRUE(close->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

  // Qt's press clicks the button as a short animation, on a timer of its own.
  close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QDeadlineTimer bound(5000);
  while (box.isVisible() && !bound.hasExpired()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_FALSE(box.isVisible()) << "pressing the close button left the box open";
}

}  // namespace
