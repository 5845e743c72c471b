// The view's window on Qt: it delivers timers, mouse, key and paint events to a View and serves its calls.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/host.h"

namespace platform {

class View;

class ViewWidget : public QWidget, public ViewHost {
  Q_OBJECT

 public:
  ViewWidget(View* view, QSize clientSize, QWidget* parent = nullptr);
  ~ViewWidget() override;

  int SetTimer(int id, unsigned periodMs) override;
  void KillTimer(int id) override;
  void Sleep(unsigned ms) override;
  void RedrawWindow(const Rect* area, unsigned flags) override;
  void SetCursor(Cursor cursor) override;
  Rect ClientRect() const override;
  void StartThread(std::function<void()> work) override;
  std::int64_t Time() const override;
  void SendCommand(int id) override;
  void Announce(const std::string& text) override;

  View* GetView() const { return view_; }

  // Tells the view where the pointer is now, though it has not moved: the window over the view
  // changed under it.
  void SettlePointer();

  // Counts paints, for the benchmarks and real-window tests.
  std::uint64_t PaintCount() const { return paintCount_; }
  // Called as each paint ends, for the benchmarks that time what the window shows.
  void SetPaintObserver(std::function<void()> observer) { paintObserver_ = std::move(observer); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The pointer came in, perhaps without moving (a window above went away): the view hears where.
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Repaint(const Rect* area, unsigned flags);
  void FlushAnnouncement();
  // The original view saw no mouse messages outside its client area, even while a button was held.
  bool InClient(const QPoint& p) const;

  struct Timer;
  void OnTimerExpired(int id, const Timer* timer);

  View* view_;
  std::map<int, std::unique_ptr<Timer>> timers_;  // by our id
  std::uint64_t paintCount_ = 0;
  std::function<void()> paintObserver_;
  std::string announcement_;  // said since control was last in the event loop
};

}  // namespace platform
