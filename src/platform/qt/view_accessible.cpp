// Qt accessibility interfaces for the view's plain elements and for menu items named without their key text.
#include "platform/qt/view_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "platform/accessible.h"
#include "platform/qt/view_widget.h"
#include "platform/view.h"

namespace platform {
namespace {

QString ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }

QAccessible::Role ToQtRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Button: return QAccessible::Button;
    case AccessibleRole::Text: return QAccessible::StaticText;
    case AccessibleRole::Table: return QAccessible::Table;
    case AccessibleRole::Row: return QAccessible::Row;
    case AccessibleRole::Cell: return QAccessible::Cell;
  }
  return QAccessible::NoRole;
}

// An element is found by its path: its index among the view's elements, then among its parent's children.
using Path = std::vector<int>;

// The child of `parent` whose place on the screen holds (x, y); none when no child does.
QAccessibleInterface* ChildContaining(const QAccessibleInterface& parent, int x, int y) {
  for (int i = 0; i < parent.childCount(); ++i) {
    QAccessibleInterface* c = parent.child(i);
    if (c && c->rect().contains(x, y)) return c;
  }
  return nullptr;
}

const AccessibleElement* Find(const std::vector<AccessibleElement>& elements, const Path& path) {
  const std::vector<AccessibleElement>* level = &elements;
  const AccessibleElement* found = nullptr;
  for (const int index : path) {
    if (index < 0 || static_cast<std::size_t>(index) >= level->size()) return nullptr;
    found = &(*level)[static_cast<std::size_t>(index)];
    level = &found->children;
  }
  return found;
}

class ViewAccessible;

// A message for the player ("Your turn"), told by moving assistive technology's focus onto it:
// Orca speaks what takes the focus, where it passes over a change of a name or description,
// which Qt's bridge sends carrying the object instead of the text. The keyboard focus stays on
// the view. Messages take turns among a few of these, since a screen reader reads an object again
// only when the focus comes from another, and reads its text when it gets to the event, which may
// be after the next message.
class AnnouncementAccessible : public QAccessibleInterface {
 public:
  AnnouncementAccessible(ViewAccessible* owner, int index) : owner_(owner), index_(index) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  // A filler on AT-SPI, whose role a screen reader does not say: only the message is heard.
  QAccessible::Role role() const override { return QAccessible::Client; }
  QAccessible::State state() const override;

  int Index() const { return index_; }
  void SetMessage(const QString& text) { text_ = text; }

 private:
  ViewAccessible* owner_;
  int index_;
  QString text_;
};

// One element of the view; it reads the view's elements afresh on every question. A text element
// offers its name as text, a table the grid of its rows' cells, and a row or cell its place there.
class ElementAccessible : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleTableInterface,
                          public QAccessibleTableCellInterface {
 public:
  ElementAccessible(ViewAccessible* owner, Path path) : owner_(owner), path_(std::move(path)) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

  // Text: the name, read only, with no selection and the caret at its start.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override { return static_cast<int>(text(QAccessible::Name).size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = -1;
    return {};
  }

  // Table: rows of cells, nothing selectable; the table's name is its title.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override { return childCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // Table cell: a cell's row and column. A row answers as a cell spanning its row, because the
  // bridge takes a table's children for its cells when asked for the row at a child's index.
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override;
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  const Path& ElementPath() const { return path_; }

 private:
  // A copy of the element as the view describes it now; nothing once the path leads nowhere.
  std::optional<AccessibleElement> Current() const;

  ViewAccessible* owner_;
  Path path_;
};

// The view's window: a pane named by the view, whose children are the view's elements.
class ViewAccessible : public QAccessibleWidget {
 public:
  explicit ViewAccessible(ViewWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Pane), key_(widget), widget_(widget) {
    shown_ = Elements();
    Made()[key_] = this;
  }
  ~ViewAccessible() override {
    Made().erase(key_);
    for (const auto& [path, id] : children_) QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : announcerIds_) QAccessible::deleteAccessibleInterface(id);
  }

  // The interface of `widget` if anyone asked for it yet: until then nobody listens.
  static ViewAccessible* Existing(const QWidget* widget) {
    const auto it = Made().find(widget);
    return it == Made().end() ? nullptr : it->second;
  }

  ViewWidget* Widget() const { return widget_; }
  std::vector<AccessibleElement> Elements() const {
    return widget_ ? widget_->GetView()->AccessibleElements() : std::vector<AccessibleElement>{};
  }

  // The interface of the element at `path`, made once and kept while the view's window lives.
  QAccessibleInterface* Child(const Path& path) {
    const auto it = children_.find(path);
    if (it != children_.end()) return QAccessible::accessibleInterface(it->second);
    auto* child = new ElementAccessible(this, path);
    children_[path] = QAccessible::registerAccessibleInterface(child);
    return child;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget_) return ToQString(widget_->GetView()->AccessibleName());
    return QAccessibleWidget::text(t);
  }
  // The view's elements, then the messages.
  int childCount() const override { return static_cast<int>(Elements().size()) + kAnnouncers; }
  QAccessibleInterface* child(int index) const override {
    const int elements = static_cast<int>(Elements().size());
    if (index < 0 || index >= elements + kAnnouncers) return nullptr;
    if (index >= elements) return const_cast<ViewAccessible*>(this)->Announcer(index - elements);
    return const_cast<ViewAccessible*>(this)->Child({index});
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (const auto* message = dynamic_cast<const AnnouncementAccessible*>(child)) {
      return static_cast<int>(Elements().size()) + message->Index();
    }
    const auto* element = dynamic_cast<const ElementAccessible*>(child);
    return element && element->ElementPath().size() == 1 ? element->ElementPath()[0] : -1;
  }

  // Moves assistive technology's focus to the next message, which now says `text`.
  void Announce(const QString& text) {
    focusedAnnouncer_ = (focusedAnnouncer_ + 1) % kAnnouncers;
    auto* message = static_cast<AnnouncementAccessible*>(Announcer(focusedAnnouncer_));
    message->SetMessage(text);
    QAccessibleEvent event(message, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
  bool HasFocusedAnnouncer(int index) const { return focusedAnnouncer_ == index; }
  // Only elements are found by place: the messages cover the view but show nothing there.
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* found = ChildContaining(*this, x, y);
    return dynamic_cast<AnnouncementAccessible*>(found) ? nullptr : found;
  }

  // Tells what differs from the elements last told of.
  void Refresh() {
    std::vector<AccessibleElement> now = Elements();
    Compare(shown_, now, {});
    shown_ = std::move(now);
  }

 private:
  static std::map<const QWidget*, ViewAccessible*>& Made() {
    static std::map<const QWidget*, ViewAccessible*> made;
    return made;
  }

  void Compare(const std::vector<AccessibleElement>& before, const std::vector<AccessibleElement>& after,
               const Path& parent) {
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < common; ++i) {
      Path path = parent;
      path.push_back(static_cast<int>(i));
      if (before[i].pressed != after[i].pressed) {
        QAccessible::State changed;
        changed.pressed = changed.checked = true;
        QAccessibleStateChangeEvent event(Child(path), changed);
        QAccessible::updateAccessibility(&event);
      }
      if (before[i].name != after[i].name) {
        QAccessibleEvent event(Child(path), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        if (after[i].role == AccessibleRole::Text) {
          QAccessibleTextUpdateEvent update(Child(path), 0, ToQString(before[i].name), ToQString(after[i].name));
          QAccessible::updateAccessibility(&update);
        }
      }
      Compare(before[i].children, after[i].children, path);
    }
  }

  static constexpr int kAnnouncers = 3;
  QAccessibleInterface* Announcer(int index) {
    if (announcerIds_.empty()) {
      for (int i = 0; i < kAnnouncers; ++i) {
        announcerIds_.push_back(QAccessible::registerAccessibleInterface(new AnnouncementAccessible(this, i)));
      }
    }
    return QAccessible::accessibleInterface(announcerIds_[static_cast<std::size_t>(index)]);
  }

  const QWidget* key_;  // the widget's address, for Made(), also once the widget is going
  std::vector<QAccessible::Id> announcerIds_;
  int focusedAnnouncer_ = -1;
  QPointer<ViewWidget> widget_;
  std::vector<AccessibleElement> shown_;
  std::map<Path, QAccessible::Id> children_;
};

bool AnnouncementAccessible::isValid() const { return owner_->Widget() != nullptr; }
QWindow* AnnouncementAccessible::window() const { return owner_->window(); }
QAccessibleInterface* AnnouncementAccessible::parent() const { return owner_; }
// Each a pixel narrower than the one before: a screen reader takes objects of one role, name and
// place for one and the same, and would not say a lamp shown twice in a row again.
QRect AnnouncementAccessible::rect() const { return owner_->rect().adjusted(0, 0, -index_, 0); }

QAccessible::State AnnouncementAccessible::state() const {
  QAccessible::State s;
  ViewWidget* widget = owner_->Widget();
  if (!widget) {
    s.invalid = true;
    return s;
  }
  s.invisible = !widget->isVisible();
  s.readOnly = true;
  s.focusable = true;
  s.focused = owner_->HasFocusedAnnouncer(index_) && widget->hasFocus();
  return s;
}

bool ElementAccessible::isValid() const { return owner_->Widget() != nullptr && Current().has_value(); }

std::optional<AccessibleElement> ElementAccessible::Current() const {
  const std::vector<AccessibleElement> elements = owner_->Elements();
  const AccessibleElement* element = Find(elements, path_);
  return element ? std::optional(*element) : std::nullopt;
}

QWindow* ElementAccessible::window() const { return owner_->window(); }

QAccessibleInterface* ElementAccessible::parent() const {
  if (path_.size() <= 1) return owner_;
  return owner_->Child(Path(path_.begin(), path_.end() - 1));
}

int ElementAccessible::childCount() const {
  const std::optional<AccessibleElement> element = Current();
  return element ? static_cast<int>(element->children.size()) : 0;
}

QAccessibleInterface* ElementAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  Path path = path_;
  path.push_back(index);
  return owner_->Child(path);
}

int ElementAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* element = dynamic_cast<const ElementAccessible*>(child);
  if (!element || element->path_.size() != path_.size() + 1) return -1;
  if (!std::equal(path_.begin(), path_.end(), element->path_.begin())) return -1;
  return element->path_.back();
}

QAccessibleInterface* ElementAccessible::childAt(int x, int y) const { return ChildContaining(*this, x, y); }

QString ElementAccessible::text(QAccessible::Text t) const {
  const std::optional<AccessibleElement> element = Current();
  if (!element) return {};
  switch (t) {
    case QAccessible::Name: return ToQString(element->name);
    case QAccessible::Value: return element->role == AccessibleRole::Text ? ToQString(element->name) : QString();
    case QAccessible::Accelerator: return ToQString(element->key);
    default: return {};
  }
}

QRect ElementAccessible::rect() const {
  const std::optional<AccessibleElement> element = Current();
  ViewWidget* widget = owner_->Widget();
  if (!element || !widget) return {};
  const Rect& r = element->rect;
  return {widget->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height())};
}

QAccessible::Role ElementAccessible::role() const {
  const std::optional<AccessibleElement> element = Current();
  return element ? ToQtRole(element->role) : QAccessible::NoRole;
}

QAccessible::State ElementAccessible::state() const {
  QAccessible::State s;
  const std::optional<AccessibleElement> element = Current();
  ViewWidget* widget = owner_->Widget();
  if (!element || !widget) {
    s.invalid = true;
    return s;
  }
  s.invisible = !widget->isVisible();
  // Qt's AT-SPI bridge passes on changes of the checked state but not of the pressed one, so an
  // element with a pressed state also reads as checked while pressed.
  s.checkable = element->latches;
  s.pressed = s.checked = element->pressed;
  s.readOnly = !element->pressable;
  return s;
}

void* ElementAccessible::interface_cast(QAccessible::InterfaceType type) {
  const QAccessible::Role r = role();
  switch (type) {
    case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
    case QAccessible::TextInterface:
      return r == QAccessible::StaticText ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    case QAccessible::TableInterface:
      return r == QAccessible::Table ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    case QAccessible::TableCellInterface:
      return (r == QAccessible::Cell || r == QAccessible::Row) && table()
                 ? static_cast<QAccessibleTableCellInterface*>(this)
                 : nullptr;
    default: return nullptr;
  }
}

QString ElementAccessible::text(int startOffset, int endOffset) const {
  const QString all = text(QAccessible::Name);
  const auto start = std::clamp<qsizetype>(startOffset, 0, all.size());
  const qsizetype end = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
  return all.mid(start, end - start);
}

QAccessibleInterface* ElementAccessible::cellAt(int row, int column) const {
  QAccessibleInterface* rowInterface = child(row);
  return rowInterface ? rowInterface->child(column) : nullptr;
}

QString ElementAccessible::columnDescription(int column) const {
  const std::optional<AccessibleElement> element = Current();
  if (!element || column < 0 || static_cast<std::size_t>(column) >= element->columns.size()) return {};
  return ToQString(element->columns[static_cast<std::size_t>(column)]);
}

int ElementAccessible::columnCount() const {
  int columns = 0;
  for (int row = 0; row < childCount(); ++row) columns = std::max(columns, child(row)->childCount());
  return columns;
}

QAccessibleInterface* ElementAccessible::table() const {
  for (std::size_t up = 1; up <= 2 && up < path_.size(); ++up) {
    QAccessibleInterface* above = owner_->Child(Path(path_.begin(), path_.end() - static_cast<std::ptrdiff_t>(up)));
    if (above->role() == QAccessible::Table) return role() == QAccessible::Row || up == 2 ? above : nullptr;
  }
  return nullptr;
}

int ElementAccessible::rowIndex() const { return path_[path_.size() - (role() == QAccessible::Row ? 1 : 2)]; }

int ElementAccessible::columnIndex() const { return role() == QAccessible::Row ? 0 : path_.back(); }

int ElementAccessible::columnExtent() const {
  if (role() != QAccessible::Row) return 1;
  auto* grid = static_cast<ElementAccessible*>(table());
  return grid ? grid->columnCount() : 1;
}

QStringList ElementAccessible::actionNames() const {
  const std::optional<AccessibleElement> element = Current();
  return element && element->pressable && path_.size() == 1 ? QStringList{pressAction()} : QStringList{};
}

// The press runs from the event loop, not inside the request: a press may open a modal box, and
// the assistive technology that asked must get its answer first.
void ElementAccessible::doAction(const QString& actionName) {
  if (actionName != pressAction() || actionNames().isEmpty()) return;
  QPointer<ViewWidget> widget = owner_->Widget();
  const auto index = static_cast<std::size_t>(path_[0]);
  QMetaObject::invokeMethod(
      widget,
      [widget, index] {
        if (widget) widget->GetView()->OnAccessiblePress(index);
      },
      Qt::QueuedConnection);
}

QStringList ElementAccessible::keyBindingsForAction(const QString& actionName) const {
  const std::optional<AccessibleElement> element = Current();
  if (actionName != pressAction() || !element || element->key.empty()) return {};
  return {ToQString(element->key)};
}

// A menu item whose text carries its key after a tab ("&New Game\tCtrl+N") is named by the text
// before it, and gives the key as its shortcut.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  bool isValid() const override { return menu_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    const QString full = action_->text();
    const qsizetype tab = full.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? full : full.left(tab);
    switch (t) {
      case QAccessible::Name: return StripMnemonic(label);
      case QAccessible::Accelerator:
        if (tab >= 0) return full.mid(tab + 1);
        return QKeySequence::mnemonic(label).toString(QKeySequence::NativeText);
      default: return {};
    }
  }

  QRect rect() const override {
    if (!menu_ || !action_) return {};
    return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!menu_ || !action_) {
      s.invalid = true;
      return s;
    }
    s.invisible = !menu_->isVisible() || !action_->isVisible();
    s.focused = menu_->activeAction() == action_;
    s.disabled = !action_->isEnabled();
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& actionName) override {
    if (actionName != pressAction() || !action_ || !action_->isEnabled()) return;
    QPointer<QAction> action = action_;
    QMetaObject::invokeMethod(
        action,
        [action] {
          if (action) action->trigger();
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString& actionName) const override {
    const QString key = text(QAccessible::Accelerator);
    return actionName == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
  }

 private:
  static QString StripMnemonic(QString label) {
    for (qsizetype i = 0; i < label.size(); ++i) {
      if (label[i] == QLatin1Char('&')) label.remove(i, 1);  // "&&" leaves one "&"
    }
    return label;
  }

  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (auto* widget = qobject_cast<ViewWidget*>(object); widget && className == QLatin1String("platform::ViewWidget")) {
    return new ViewAccessible(widget);
  }
  if (auto* action = qobject_cast<QAction*>(object); action && className == QLatin1String("QAction")) {
    if (action->isSeparator() || action->menu()) return nullptr;
    for (QObject* owner : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(owner)) return new MenuItemAccessible(menu, action);
    }
  }
  return nullptr;
}

// The object through which Qt's bridge answers assistive technology's questions, which Qt keeps
// to itself: caught by the first question that comes to it, after which the watch ends.
class BridgeWatch : public QObject {
 public:
  static BridgeWatch& Instance() {
    static BridgeWatch* watch = new BridgeWatch(QCoreApplication::instance());
    return *watch;
  }
  QObject* Bridge() const { return bridge_; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::MetaCall && receiver->inherits("QDBusVirtualObject")) {
      bridge_ = receiver;
      QCoreApplication::instance()->removeEventFilter(this);
    }
    return false;
  }

 private:
  explicit BridgeWatch(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }
  QPointer<QObject> bridge_;
};

}  // namespace

void SleepAnsweringAccessibility(unsigned ms) {
  QObject* bridge = QAccessible::isActive() ? BridgeWatch::Instance().Bridge() : nullptr;
  if (!bridge) {
    QThread::msleep(ms);
    return;
  }
  // Questions are answered between short naps; the sleep as a whole keeps its length.
  constexpr auto kNap = std::chrono::milliseconds(1);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
    QCoreApplication::sendPostedEvents(bridge, QEvent::MetaCall);
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kNap, end - now));
  }
}

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

// Only while the view has the keyboard focus: a screen reader follows the focus it is told of
// even into a window that is not active, and would leave a box open over the board, or another
// program, for the game's messages.
void AccessibleAnnounce(QWidget* viewWidget, const std::string& text) {
  if (!QAccessible::isActive() || !viewWidget->hasFocus()) return;
  if (ViewAccessible* view = ViewAccessible::Existing(viewWidget)) view->Announce(ToQString(text));
}

void AccessibleViewChanged(QWidget* viewWidget) {
  if (!QAccessible::isActive()) return;
  BridgeWatch::Instance();
  if (ViewAccessible* view = ViewAccessible::Existing(viewWidget)) view->Refresh();
}

}  // namespace platform
