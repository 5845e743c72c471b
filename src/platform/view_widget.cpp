// Qt events in, view handlers out; the view's timers, sleeps, repaints and cursors.
#include "platform/view_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <ctime>
#include <thread>

#include "platform/dc_impl.h"
#include "platform/view.h"

namespace platform {

// Passes Qt's paint, timer and mouse events to the view's handlers, and carries out the view's
// requests for timers, repaints and cursors on the widget. Two maps, changed together, tie the
// view's timer ids to Qt's: one finds the Qt timer to kill, the other the view's id when a timer
// fires.
ViewWidget::ViewWidget(View* view, QSize clientSize, QWidget* parent) : QWidget(parent), view_(view) {
  setFixedSize(clientSize);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
}

ViewWidget::~ViewWidget() {
  for (const auto& [ours, qt] : qtTimerOf_) killTimer(qt);
}

int ViewWidget::SetTimer(int id, unsigned periodMs) {
  // Setting an id again replaces its timer; otherwise the old Qt timer would run on with its map
  // entry overwritten.
  KillTimer(id);
  // Qt takes a signed int, so 3,000,000,000 ms is capped at 2,147,483,647 instead of turning
  // negative.
  const int qt = startTimer(static_cast<int>(std::min<unsigned>(periodMs, 0x7FFFFFFF)), Qt::PreciseTimer);
  if (qt != 0) {
    qtTimerOf_[id] = qt;
    ourTimerOf_[qt] = id;
  }
  return id;
}

void ViewWidget::KillTimer(int id) {
  const auto it = qtTimerOf_.find(id);
  if (it == qtTimerOf_.end()) return;
  killTimer(it->second);
  ourTimerOf_.erase(it->second);
  qtTimerOf_.erase(it);
}

// Blocks the calling thread, so on the UI thread no event or queued repaint is handled meanwhile.
void ViewWidget::Sleep(unsigned ms) { QThread::msleep(ms); }

void ViewWidget::RedrawWindow(const Rect* area, unsigned flags) {
  if (!(flags & kRedrawInvalidate)) return;
  const QRect r = area ? QRect(area->left, area->top, area->Width(), area->Height()) : rect();
  if (flags & kRedrawUpdateNow) {
    // Paints before returning, while update() only queues an area for the event loop to paint
    // later.
    repaint(r);
  } else {
    update(r);
  }
}

void ViewWidget::SetCursor(Cursor cursor) {
  switch (cursor) {
    case Cursor::Arrow: setCursor(Qt::ArrowCursor); break;
    case Cursor::Wait: setCursor(Qt::WaitCursor); break;
    case Cursor::Cross: setCursor(Qt::CrossCursor); break;
  }
}

Rect ViewWidget::ClientRect() const { return {0, 0, width(), height()}; }

void ViewWidget::StartThread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

std::int64_t ViewWidget::Time() const { return static_cast<std::int64_t>(std::time(nullptr)); }

void ViewWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  Dc::Impl impl{&painter, event->rect()};
  Dc dc(&impl);
  painter.setClipRect(event->rect());
  view_->OnEraseBkgnd(dc);
  view_->OnDraw(dc);
  ++paintCount_;
  if (paintObserver_) paintObserver_();
}

void ViewWidget::timerEvent(QTimerEvent* event) {
  const auto it = ourTimerOf_.find(event->timerId());
  // The id goes by value, so the handler may kill or reset its own timer, which erases this entry.
  if (it != ourTimerOf_.end()) view_->OnTimer(it->second);
}

// With a width of 100, x from 0 to 99 is inside; 99.6 rounds to 100 and is outside.
bool ViewWidget::InClient(const QPoint& p) const { return rect().contains(p); }

namespace {
Point ToPoint(const QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  return {p.x(), p.y()};
}
}  // namespace

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (InClient(event->position().toPoint())) view_->OnMouseMove(0, ToPoint(event));
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_->OnLButtonDown(0, ToPoint(event));
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this in place of the second press, so OnLButtonDown is not called for it.
  if (event->button() == Qt::LeftButton) view_->OnLButtonDblClk(0, ToPoint(event));
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && InClient(event->position().toPoint())) {
    view_->OnLButtonUp(0, ToPoint(event));
  }
}

}  // namespace platform
