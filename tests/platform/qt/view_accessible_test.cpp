// Qt's accessibility over the view's window and the menu items, offscreen: tree, states, actions, events.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <utility>
#include <vector>

#include "app/main_menu.h"
#include "game/game_commands.h"
#include "platform/commands.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/view_widget.h"
#include "platform/view.h"

namespace {

using platform::AccessibleElement;
using platform::AccessibleRole;

class DescribedView : public platform::View {
 public:
  std::string AccessibleName() const override { return "Board"; }
  std::vector<AccessibleElement> AccessibleElements() const override { return elements; }
  void OnAccessiblePress(std::size_t index) override { presses.push_back(index); }
  void Redraw() { RedrawWindow(nullptr, platform::kRedrawInvalidate); }
  std::vector<AccessibleElement> elements;
  std::vector<std::size_t> presses;
};

// A described view in a shown window, and the window's accessible pane.
struct ShownView {
  explicit ShownView(std::vector<AccessibleElement> elements) {
    view.elements = std::move(elements);
    view.Attach(&widget, nullptr);
    widget.show();
    QApplication::processEvents();
  }
  QAccessibleInterface* Pane() { return QAccessible::queryAccessibleInterface(&widget); }
  DescribedView view;
  platform::ViewWidget widget{&view, QSize(100, 80)};
};

// Guards the view's tree: a pane named by the view whose children are its elements, with roles,
// names, places on the screen, pressed and checked states, nested rows and cells, and a press
// action that reaches the view from the event loop, not inside the request.
TEST(ViewAccessible, ElementsAsChildrenWithStatesAndQueuedPress) {
  AccessibleElement lamp{AccessibleRole::Button, "Lamp 1, top, red", {10, 20, 40, 60}, true, true, true, "1", {}, {}};
  AccessibleElement table{AccessibleRole::Table, "High Scores", {50, 0, 60, 30}, false, false, false, {}, {}, {}};
  table.children.push_back({AccessibleRole::Row, "01 Ann 3", {50, 0, 60, 10}, false, false, false, {}, {}, {}});
  table.children[0].children.push_back({AccessibleRole::Cell, "Ann", {52, 0, 58, 10}, false, false, false, {}, {}, {}});
  ShownView shown({lamp, {AccessibleRole::Text, "Score 0", {0, 0, 5, 5}, false, false, false, {}, {}, {}}, table});
  DescribedView& view = shown.view;
  platform::ViewWidget& widget = shown.widget;
  QAccessibleInterface* pane = shown.Pane();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->text(QAccessible::Name), "Board");
  ASSERT_EQ(pane->childCount(), 3 + 3) << "the elements, then the three message objects";
  QAccessibleInterface* first = pane->child(0);
  EXPECT_EQ(first->role(), QAccessible::Button);
  EXPECT_EQ(first->text(QAccessible::Name), "Lamp 1, top, red");
  EXPECT_EQ(first->rect(), QRect(widget.mapToGlobal(QPoint(10, 20)), QSize(30, 40)));
  EXPECT_TRUE(first->state().pressed);
  EXPECT_TRUE(first->state().checked) << "the bridge passes on checked changes only";
  EXPECT_EQ(first->parent(), pane);
  EXPECT_EQ(pane->indexOfChild(first), 0);
  EXPECT_EQ(pane->child(1)->role(), QAccessible::StaticText);
  QAccessibleInterface* cell = pane->child(2)->child(0)->child(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), "Ann");
  EXPECT_EQ(cell->parent()->text(QAccessible::Name), "01 Ann 3");

  QAccessibleActionInterface* action = first->actionInterface();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  EXPECT_EQ(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{"1"});
  action->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(view.presses.empty()) << "not inside the request";
  QApplication::processEvents();
  EXPECT_EQ(view.presses, (std::vector<std::size_t>{0}));
  EXPECT_TRUE(pane->child(1)->actionInterface()->actionNames().isEmpty());
}

// What reached assistive technology while a test listened in place of the platform's bridge.
std::vector<std::pair<QAccessible::Event, QString>> told;
void Listen(QAccessibleEvent* event) {
  QAccessibleInterface* source = event->accessibleInterface();
  told.emplace_back(event->type(), source ? source->text(QAccessible::Name) : QString());
}

// Guards the message objects and the quiet without a listener: a message said while no assistive
// technology listens tells nothing, not even later from the event loop; the message objects are
// fillers (no role for a screen reader to say) under the pane, after the elements, each at a place
// of its own, since a screen reader takes objects of one role, name and place for one and the
// same, and none is found by place. (What they tell a listening screen reader is checked through
// the real Orca.)
TEST(ViewAccessible, MessageObjectsAndNoWordWithoutAListener) {
  ShownView shown({{AccessibleRole::Text, "Score 0", {0, 0, 5, 5}, false, false, false, {}, {}, {}}});
  QAccessibleInterface* pane = shown.Pane();
  ASSERT_NE(pane, nullptr);
  if (QAccessible::isActive()) GTEST_SKIP() << "assistive technology listens here";
  told.clear();
  const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Listen);
  shown.widget.Announce("Watch");
  shown.widget.Sleep(1);
  QApplication::processEvents();
  QAccessible::installUpdateHandler(previous);
  EXPECT_TRUE(told.empty());

  ASSERT_EQ(pane->childCount(), 1 + 3);
  std::vector<QRect> places;
  for (int i = 1; i <= 3; ++i) {
    QAccessibleInterface* message = pane->child(i);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->role(), QAccessible::Client);
    EXPECT_EQ(message->parent(), pane);
    EXPECT_EQ(pane->indexOfChild(message), i);
    EXPECT_TRUE(message->state().focusable);
    EXPECT_TRUE(message->text(QAccessible::Name).isEmpty());
    places.push_back(message->rect());
  }
  EXPECT_NE(places[0], places[1]);
  EXPECT_NE(places[1], places[2]);
  EXPECT_NE(places[0], places[2]);
  const QPoint origin = shown.widget.mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(pane->childAt(origin.x() + 2, origin.y() + 2), pane->child(0));
  EXPECT_EQ(pane->childAt(origin.x() + 50, origin.y() + 50), nullptr) << "messages are not found by place";
}

// Guards what a screen reader reads through the text and table interfaces: the text element's name
// as text with its length, read afresh, and the table's grid of rows and cells, each cell knowing its row, column and
// table.
TEST(ViewAccessible, TextAndTableInterfaces) {
  AccessibleElement table{AccessibleRole::Table, "High Scores", {50, 0, 60, 30}, false, false, false, {}, {}, {}};
  table.columns = {"Rank", "Name", "Score"};
  for (const char* rank : {"01", "02"}) {
    AccessibleElement row{AccessibleRole::Row, rank, {50, 0, 60, 10}, false, false, false, {}, {}, {}};
    for (const char* text : {rank, "Ann", "3"})
      row.children.push_back({AccessibleRole::Cell, text, {}, false, false, false, {}, {}, {}});
    table.children.push_back(row);
  }
  ShownView shown(
      {{AccessibleRole::Text, "Score 0, Longest Streak 0", {0, 0, 5, 5}, false, false, false, {}, {}, {}}, table});
  QAccessibleInterface* pane = shown.Pane();
  ASSERT_NE(pane, nullptr);

  QAccessibleTextInterface* bar = pane->child(0)->textInterface();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->characterCount(), 25);
  EXPECT_EQ(bar->text(0, bar->characterCount()), "Score 0, Longest Streak 0");
  EXPECT_EQ(bar->text(6, 7), "0");
  EXPECT_EQ(pane->child(1)->textInterface(), nullptr);

  shown.view.elements[0].name = "Score 1, Longest Streak 1";
  EXPECT_EQ(bar->text(0, -1), "Score 1, Longest Streak 1");

  QAccessibleTableInterface* grid = pane->child(1)->tableInterface();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->columnDescription(1), "Name");
  EXPECT_EQ(grid->columnDescription(3), "");
  QAccessibleInterface* cell = grid->cellAt(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), "Ann");
  EXPECT_EQ(grid->cellAt(2, 0), nullptr);
  EXPECT_EQ(grid->cellAt(0, 3), nullptr);
  QAccessibleTableCellInterface* place = cell->tableCellInterface();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->rowIndex(), 1);
  EXPECT_EQ(place->columnIndex(), 1);
  EXPECT_EQ(place->table(), pane->child(1));
  QAccessibleTableCellInterface* row = pane->child(1)->child(1)->tableCellInterface();
  ASSERT_NE(row, nullptr) << "the bridge reads a table's children as cells";
  EXPECT_EQ(row->rowIndex(), 1);
  EXPECT_EQ(row->columnExtent(), 3);
}

// Guards the menu items' names: the text before the tab without its mnemonic mark, and the key text
// after the tab as the shortcut (the mnemonic where there is none).
TEST(MenuAccessible, ItemsNamedWithoutTheirKeyText) {
  QMainWindow window;
  const platform::CommandRouter router([] { return platform::CommandRouter::Chain{}; });
  const platform::MenuBar menu(&window, router, MainMenu(), MainAccelerators());
  const auto item = [&](int command) { return QAccessible::queryAccessibleInterface(menu.ItemFor(command)); };
  ASSERT_NE(item(ID_FILE_NEW), nullptr);
  EXPECT_EQ(item(ID_FILE_NEW)->role(), QAccessible::MenuItem);
  EXPECT_EQ(item(ID_FILE_NEW)->text(QAccessible::Name), "New Game");
  EXPECT_EQ(item(ID_FILE_NEW)->text(QAccessible::Accelerator), "Ctrl+N");
  EXPECT_EQ(item(ID_FILE_NEW)->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList{"Ctrl+N"});
  EXPECT_EQ(item(ID_APP_EXIT)->text(QAccessible::Name), "Exit");
  EXPECT_EQ(item(ID_APP_EXIT)->text(QAccessible::Accelerator), "Alt+X");
  EXPECT_EQ(item(ID_APP_ABOUT)->text(QAccessible::Name), "About Glowtrace...");
  EXPECT_EQ(item(ID_LEVEL_BEGINNER)->text(QAccessible::Name), "Beginner");
  EXPECT_EQ(menu.ItemFor(ID_FILE_NEW)->text(), "&New Game\tCtrl+N") << "the menu shows what it showed";
}

}  // namespace
