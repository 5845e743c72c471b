// The player's presses, seen by an event filter on the application object.
#include "platform/qt/press_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <utility>

namespace platform {

namespace {

class PressFilter : public QObject {
 public:
  explicit PressFilter(std::function<void()> call) : call_(std::move(call)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Seen again as a press goes up from a widget to its parents: the call is one that may repeat.
    if (IsPress(event->type())) call_();
    return QObject::eventFilter(watched, event);
  }

 private:
  // A shortcut's key (Ctrl+N) comes as ShortcutOverride before any KeyPress, or instead of one.
  static bool IsPress(QEvent::Type type) {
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

  std::function<void()> call_;
};

}  // namespace

void CallOnEachPress(std::function<void()> call) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || !call) return;
  auto* filter = new PressFilter(std::move(call));
  filter->setParent(application);
  application->installEventFilter(filter);
}

}  // namespace platform
