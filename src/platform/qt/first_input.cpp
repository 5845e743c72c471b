// The first press of the session, seen by an event filter on the application object.
#include "platform/qt/first_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <utility>

namespace platform {

namespace {

class FirstInputFilter : public QObject {
 public:
  explicit FirstInputFilter(std::function<void()> call) : call_(std::move(call)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (call_ && IsPress(event->type())) {
      // Taken out first, so that whatever the call does can press nothing into it again.
      const std::function<void()> call = std::move(call_);
      call_ = nullptr;
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
      call();
    }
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

void CallOnFirstInput(std::function<void()> call) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || !call) return;
  auto* filter = new FirstInputFilter(std::move(call));
  filter->setParent(application);
  application->installEventFilter(filter);
}

}  // namespace platform
