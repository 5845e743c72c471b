// The player's presses and pointer moves, seen by event filters on the application object.
#include "platform/qt/press_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <utility>

namespace platform {

namespace {

// A shortcut's key (Ctrl+N) comes as ShortcutOverride before any KeyPress, or instead of one.
bool IsPress(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: return true;
    default: return false;
  }
}

// The window gets every move (a widget only with mouse tracking on): the filter sees them there.
bool IsPointerMove(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::TabletMove: return true;
    default: return false;
  }
}

class EventWatch : public QObject {
 public:
  EventWatch(bool (*watched)(QEvent::Type), std::function<void()> call) : watched_(watched), call_(std::move(call)) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // Seen again as an event goes from the window to its widget and up to the widget's parents:
    // the call is one that may repeat.
    if (watched_(event->type())) call_();
    return QObject::eventFilter(receiver, event);
  }

 private:
  bool (*watched_)(QEvent::Type);
  std::function<void()> call_;
};

void Watch(bool (*watched)(QEvent::Type), std::function<void()> call) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || !call) return;
  auto* filter = new EventWatch(watched, std::move(call));
  filter->setParent(application);
  application->installEventFilter(filter);
}

}  // namespace

void CallOnEachPress(std::function<void()> call) { Watch(&IsPress, std::move(call)); }

void CallOnEachPointerMove(std::function<void()> call) { Watch(&IsPointerMove, std::move(call)); }

}  // namespace platform
