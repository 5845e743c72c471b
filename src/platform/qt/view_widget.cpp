// Qt events in, view handlers out; the view's timers, sleeps, repaints and cursors.
#include "platform/qt/view_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/qt/drawing.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_geometry.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/view_accessible.h"
#include "platform/view.h"
#include "platform/worker_threads.h"

namespace platform {

ViewWidget::ViewWidget(View* view, QSize clientSize, QWidget* parent) : QWidget(parent), view_(view) {
  // A view shown in a Qt window draws everything, its fonts and images too, with Qt.
  UseQtDrawing();
  setFixedSize(clientSize);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  InstallAccessibility();
}

// A window timer is a timerfd: the kernel keeps its period to the microsecond, where the event
// loop's own timers round every wait up to the next whole millisecond. Ticks that fall due while
// the view is busy come as one call, as window timers always have.
struct ViewWidget::Timer {
  int fd = -1;
  QSocketNotifier* notifier = nullptr;  // owned by the widget; deleted later, never from its signal
};

ViewWidget::~ViewWidget() {
  while (!timers_.empty()) KillTimer(timers_.begin()->first);
}

int ViewWidget::SetTimer(int id, unsigned periodMs) {
  KillTimer(id);
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0) return 0;
  const std::uint64_t ns = std::max<std::uint64_t>(periodMs, 1) * 1000000u;
  timespec period{};
  period.tv_sec = static_cast<time_t>(ns / 1000000000u);
  period.tv_nsec = static_cast<long>(ns % 1000000000u);
  const itimerspec firstAndEvery{period, period};
  if (timerfd_settime(fd, 0, &firstAndEvery, nullptr) != 0) {
    ::close(fd);
    return 0;
  }
  auto timer = std::make_unique<Timer>();
  timer->fd = fd;
  timer->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  const Timer* key = timer.get();
  connect(timer->notifier, &QSocketNotifier::activated, this, [this, id, key] { OnTimerExpired(id, key); });
  timers_[id] = std::move(timer);
  return id;
}

void ViewWidget::KillTimer(int id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // Disabled before its descriptor closes, and deleted once control is back in the event loop,
  // since a view may kill the timer from the very call it made.
  it->second->notifier->setEnabled(false);
  it->second->notifier->deleteLater();
  ::close(it->second->fd);
  timers_.erase(it);
}

void ViewWidget::OnTimerExpired(int id, const Timer* timer) {
  const auto it = timers_.find(id);
  if (it == timers_.end() || it->second.get() != timer) return;  // killed or set anew meanwhile
  std::uint64_t expirations = 0;
  if (read(timer->fd, &expirations, sizeof expirations) != sizeof expirations) return;
  view_->OnTimer(id);
}

void ViewWidget::Sleep(unsigned ms) {
  FlushAnnouncement();
  SleepAnsweringAccessibility(ms);
}

// Every change that the view shows comes with a repaint, so that is when assistive technology is told.
void ViewWidget::RedrawWindow(const Rect* area, unsigned flags) {
  Repaint(area, flags);
  AccessibleViewChanged(this);
}

void ViewWidget::Repaint(const Rect* area, unsigned flags) {
  if (!(flags & kRedrawInvalidate)) return;
  if (!(flags & kRedrawUpdateNow)) {
    update(area ? ToQRect(*area) : rect());
    return;
  }
  if (area) {
    repaint(ToQRect(*area));
    return;
  }
  // A hidden widget paints nothing now and everything when shown, so only a visible one narrows.
  if (!isVisible()) {
    repaint();
    return;
  }
  QRegion changed;
  for (const Rect& part : view_->ChangedArea(ClientRect()).parts) {
    if (!part.IsEmpty()) changed += ToQRect(part);
  }
  if (!changed.isEmpty()) repaint(changed);
}

void ViewWidget::SetCursor(Cursor cursor) {
  switch (cursor) {
    case Cursor::Arrow: setCursor(Qt::ArrowCursor); break;
    case Cursor::Wait: setCursor(Qt::WaitCursor); break;
    case Cursor::Cross: setCursor(Qt::CrossCursor); break;
  }
  if (QApplication::activeModalWidget()) {
    if (auto* frame = qobject_cast<FrameWindow*>(window())) frame->ShowViewCursorWhileBlocked();
  }
}

Rect ViewWidget::ClientRect() const { return {0, 0, width(), height()}; }

void ViewWidget::StartThread(std::function<void()> work) { RunOnWorkerThread(std::move(work)); }

void ViewWidget::SendCommand(int id) {
  if (auto* frame = qobject_cast<FrameWindow*>(window())) frame->RouteCommand(id);
}

// Messages said in one go (a score, then the showing that follows it) are told as one, since a
// screen reader breaks off what it says when the focus moves on. They go out when control is back
// in the event loop, or before a sleep, which would hold them back.
void ViewWidget::Announce(const std::string& text) {
  if (text.empty() || !QAccessible::isActive()) return;
  if (announcement_.empty()) {
    QMetaObject::invokeMethod(this, &ViewWidget::FlushAnnouncement, Qt::QueuedConnection);
  } else {
    announcement_ += ", ";
  }
  announcement_ += text;
}

void ViewWidget::FlushAnnouncement() {
  if (announcement_.empty()) return;
  AccessibleAnnounce(this, announcement_);
  announcement_.clear();
}

std::int64_t ViewWidget::Time() const { return static_cast<std::int64_t>(std::time(nullptr)); }

void ViewWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PainterDc::Impl impl{&painter, event->rect(), devicePixelRatioF()};
  impl.areaIsWhole = event->region().rectCount() == 1;
  impl.parts = event->region();
  PainterDc dc(&impl);
  painter.setClipRect(event->rect());
  view_->OnEraseBkgnd(dc);
  view_->OnDraw(dc);
  ++paintCount_;
  if (paintObserver_) paintObserver_();
}

bool ViewWidget::InClient(const QPoint& p) const { return rect().contains(p); }

namespace {
Point ToPoint(const QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  return {p.x(), p.y()};
}
}  // namespace

void ViewWidget::SettlePointer() {
  const QPoint p = mapFromGlobal(QCursor::pos());
  view_->PointerSettled({p.x(), p.y()});
}

void ViewWidget::enterEvent(QEnterEvent* event) {
  const QPoint p = event->position().toPoint();
  view_->PointerSettled({p.x(), p.y()});
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (InClient(event->position().toPoint())) view_->OnMouseMove(0, ToPoint(event));
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_->OnLButtonDown(0, ToPoint(event));
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_->OnLButtonDblClk(0, ToPoint(event));
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (InClient(event->position().toPoint())) {
    view_->OnLButtonUp(0, ToPoint(event));
  } else {
    view_->OnLButtonUpOutside();
  }
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
  if (!view_->OnKeyDown(ToKeyStroke(*event))) QWidget::keyPressEvent(event);
}

void ViewWidget::keyReleaseEvent(QKeyEvent* event) {
  if (!view_->OnKeyUp(ToKeyStroke(*event))) QWidget::keyReleaseEvent(event);
}

void ViewWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  view_->OnKillFocus();
}

}  // namespace platform
