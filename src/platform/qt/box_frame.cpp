// A box's own title bar and edge, for Wayland desktops where Qt would draw the frame itself.
#include "platform/qt/box_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/qt/frame_window.h"
#include "platform/translate.h"

namespace platform {
namespace {

// The edge round a framed box, in pixels.
constexpr int kEdge = 1;
// The cross on the close button, as a share of the bar's height.
constexpr double kCrossShare = 0.4;

// Whole device pixels for `logical` pixels at `scale`, at least one.
int DevicePixels(double logical, double scale) { return std::max(1, static_cast<int>(std::lround(logical * scale))); }

}  // namespace

bool DrawsOwnFrame(const QWidget* owner) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
  const QWidget* window = owner ? owner->window() : nullptr;
  const QWindow* handle = window ? window->windowHandle() : nullptr;
  // Qt's frame on Wayland is part of the window's own surface, told as its frame margins; a frame
  // the compositor draws, or none at all, leaves them empty.
  return handle && handle->isVisible() && !handle->frameMargins().isNull();
}

BoxCloseButton::BoxCloseButton(QWidget* bar) : QAbstractButton(bar) {
  setFocusPolicy(Qt::NoFocus);
  // Hovering repaints the button, and so the bar beneath it.
  setAttribute(Qt::WA_Hover);
  setAccessibleName(QString::fromStdString(Translate("Dialog", "Close")));
}

void BoxCloseButton::paintEvent(QPaintEvent* /*event*/) {}

BoxTitleBar::BoxTitleBar(QWidget* box) : QWidget(box), close_(new BoxCloseButton(this)) {
  setObjectName(QStringLiteral("box-title-bar"));
  connect(close_, &QAbstractButton::clicked, this, [this] { window()->close(); });
  box->installEventFilter(this);
  Place();
}

QMargins BoxTitleBar::Insets() { return {kEdge, kEdge + TitleBarHeight(), kEdge, kEdge}; }

QRect BoxTitleBar::CloseButton() const {
  const int side = height();
  return {width() - side / 2 - side, 0, side, side};
}

void BoxTitleBar::Place() {
  const QWidget* box = parentWidget();
  setGeometry(kEdge, kEdge, box->width() - 2 * kEdge, TitleBarHeight());
  close_->setGeometry(CloseButton());
}

void BoxTitleBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const bool active = isActiveWindow();
  const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Disabled;
  painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Window));
  const QColor ink = palette().color(group, QPalette::WindowText);
  const int side = height();

  // The window icon, as the desktop's frames show it, in the square after the left margin.
  const QIcon icon = window()->windowIcon();
  const int iconSide = QFontMetrics(TitleBarFont()).height();
  if (!icon.isNull()) {
    const QRect place(side / 2 + (side - iconSide) / 2, (side - iconSide) / 2, iconSide, iconSide);
    painter.drawPixmap(place, icon.pixmap(place.size(), devicePixelRatioF(), active ? QIcon::Normal : QIcon::Disabled));
  }

  // The caption centred between the icon and the close button, which take squares of the same
  // size, so centred in the bar; a box is as wide as its caption needs.
  // It starts on a whole pixel, so its glyphs come out alike whatever the bar's width.
  const QFont font = TitleBarFont();
  const QFontMetrics metrics(font);
  const QString caption = window()->windowTitle();
  const int room = width() - 2 * (side / 2 + side);
  const int textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(caption)));
  painter.setFont(font);
  painter.setPen(ink);
  painter.setClipRect(QRect(side / 2 + side, 0, room, side));
  painter.drawText(QPoint(side / 2 + side + (room - textWidth) / 2, (side - metrics.height()) / 2 + metrics.ascent()),
                   caption);
  painter.setClipping(false);

  // The close button: a cross of whole device pixels, on a darker square while pressed or hovered.
  const QRect button = CloseButton();
  if (close_->isDown() || close_->underMouse()) {
    painter.fillRect(button.adjusted(2, 2, -2, -2),
                     palette().color(QPalette::Active, close_->isDown() ? QPalette::Mid : QPalette::Midlight));
  }
  const double scale = devicePixelRatioF();
  painter.save();
  painter.scale(1 / scale, 1 / scale);
  const int cross = DevicePixels(side * kCrossShare, scale);
  const int stroke = DevicePixels(1.0, scale);
  const int left = DevicePixels(button.x(), scale) + (DevicePixels(button.width(), scale) - cross) / 2;
  const int top = DevicePixels(button.y(), scale) + (DevicePixels(button.height(), scale) - cross) / 2;
  for (int row = 0; row < cross - stroke + 1; ++row) {
    painter.fillRect(left + row, top + row, stroke, stroke, ink);
    painter.fillRect(left + cross - stroke - row, top + row, stroke, stroke, ink);
  }
  painter.restore();
}

void BoxTitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The compositor moves the window with the pointer from here, as it would a title bar of its own.
  if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
}

bool BoxTitleBar::eventFilter(QObject* watched, QEvent* event) {
  auto* box = parentWidget();
  if (watched != box) return false;
  switch (event->type()) {
    case QEvent::Resize: Place(); break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange: update(); break;
    case QEvent::Paint: {
      // The edge, before the box paints its content inside it.
      QPainter painter(box);
      painter.setPen(Qt::NoPen);
      painter.setBrush(palette().color(QPalette::Active, QPalette::Dark));
      const QRect all = box->rect();
      painter.drawRect(QRect(0, 0, all.width(), kEdge));
      painter.drawRect(QRect(0, all.height() - kEdge, all.width(), kEdge));
      painter.drawRect(QRect(0, 0, kEdge, all.height()));
      painter.drawRect(QRect(all.width() - kEdge, 0, kEdge, all.height()));
      break;
    }
    default: break;
  }
  return false;
}

void FrameBox(QWidget* box) {
  // Qt drops the frameless hint from a window that asks for title-bar parts; the bar has them all.
  box->setWindowFlags((box->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
  box->setContentsMargins(BoxTitleBar::Insets());
  new BoxTitleBar(box);
  // The close shortcut that a desktop's frame gives every window, where the compositor does not.
  auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), box);
  QObject::connect(close, &QShortcut::activated, box, &QWidget::close);
}

}  // namespace platform
