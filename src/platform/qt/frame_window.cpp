// The main window: caption from the document, fixed size, message boxes over it.
#include "platform/qt/frame_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "platform/document.h"
#include "platform/qt/box_frame.h"
#include "platform/qt/built_in_icon.h"
#include "platform/qt/dialog_qt.h"
#include "platform/qt/view_widget.h"
#include "platform/qt/window_manager_hints.h"
#include "platform/view.h"
#include "res/app_names.h"
#include "res/resource_ids.h"

namespace platform {

namespace {

// Most of the screen's width that a box may take before its lines wrap.
constexpr int kBoxWidestPercent = 75;
// A title bar's height in lines of its font.
constexpr double kTitleBarLines = 1.5;

// A message box that widens as the original platform's did: to its longest line, up to most of the
// screen, before any line wraps, and to its caption in a title bar. Qt's own box wraps at about 500
// pixels and leaves the caption 50 pixels beside its text, which a title bar cuts short.
class FittedMessageBox : public QMessageBox {
 public:
  FittedMessageBox(QWidget* owner, unsigned type) : QMessageBox(owner), icon_(BoxIcon(type)) {
    // A transient dialog of the main window with a close button only, in both Motif's and the
    // EWMH's words, for whichever the window manager reads.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    if (DrawsOwnFrame(owner)) FrameBox(this);
  }

 protected:
  // Qt sizes the box as it is shown and at every layout request after; each time, it is sized
  // again here.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    OfferCloseButtonOnly(this);
    ShowIcon();
    Fit();
    adjustPosition(parentWidget());  // centred again at its own size
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
      // Past QMessageBox's own handling, which only sizes the box its way: a shown box sized twice,
      // narrow then fitted, can be left by the window manager at the narrow size it was sent first.
      const bool handled = QDialog::event(event);
      Fit();
      return handled;
    }
    const bool handled = QMessageBox::event(event);
    // Qt draws its own icon again for a new style; a new screen may have other pixels.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ScreenChangeInternal) ShowIcon();
    return handled;
  }

 private:
  // The exclamation or information icon, from the desktop's icon theme where it has it, else the
  // built-in one; drawn at the screen's pixels, where Qt would enlarge a small picture of its own.
  static QIcon BoxIcon(unsigned type) {
    const bool information = (type & 0xF0) == kBoxIconInformation;
    const QString themed = information ? QStringLiteral("dialog-information") : QStringLiteral("dialog-warning");
    if (QIcon::hasThemeIcon(themed)) return QIcon::fromTheme(themed);
    return BuiltInIcon(kBoxIconSizes, information ? ResourceKind::InformationIcon : ResourceKind::ExclamationIcon);
  }
  void ShowIcon() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!label || icon_.isNull()) return;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    label->setPixmap(icon_.pixmap(QSize(side, side), devicePixelRatioF()));
  }

  QIcon icon_;

  void Fit() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QLayout* box = layout();
    if (!label || !box) return;
    const QScreen* on = screen();
    const int widest = on ? on->availableGeometry().width() * kBoxWidestPercent / 100 : maximumWidth();
    label->setWordWrap(false);
    box->activate();
    int width = box->totalMinimumSize().width();
    if (width > widest) {
      label->setWordWrap(true);
      width = widest;
    }
    width = std::max(width, TitleBarWidth(windowTitle()));
    box->activate();
    const int height = box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalMinimumSize().height();
    setFixedSize(width, height);
  }
};

}  // namespace

QFont TitleBarFont() {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  return font;
}

int TitleBarHeight() { return static_cast<int>(QFontMetrics(TitleBarFont()).height() * kTitleBarLines); }

int TitleBarWidth(const QString& caption, int buttons) {
  const int bar = TitleBarHeight();
  // and half a bar each side
  return QFontMetrics(TitleBarFont()).horizontalAdvance(caption) + buttons * bar + bar;
}

FrameWindow::FrameWindow() {
  setWindowTitle(QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size())));
}

FrameWindow::~FrameWindow() {
  if (GetModalUi() == this) SetModalUi(nullptr);
}

ViewWidget* FrameWindow::CreateClient(View* view, Document* document, QSize clientSize) {
  edge_ = new QFrame(this);
  edge_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  edge_->setLineWidth(2);
  auto* layout = new QVBoxLayout(edge_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  viewWidget_ = new ViewWidget(view, clientSize, edge_);
  layout->addWidget(viewWidget_);
  setCentralWidget(edge_);
  viewWidget_->setFocus(Qt::OtherFocusReason);
  // No sizing border: the frame is always exactly as large as its menu bar and view.
  this->layout()->setSizeConstraint(QLayout::SetFixedSize);

  view->Attach(viewWidget_, document);
  // The document's title is the game's state; assistive technology gets it as the window's
  // description too, with a change event each time it changes.
  const auto showTitle = [this](const std::string& title) {
    setWindowTitle(QString::fromStdString(BuildCaption(title)));
    setAccessibleDescription(QString::fromStdString(title));
  };
  document->SetTitleObserver(showTitle);
  showTitle(document->GetTitle());
  return viewWidget_;
}

void FrameWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    // The game has one size; a maximised or full-screen frame goes back to it at once.
    QTimer::singleShot(0, this,
                       [this] { setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)); });
  }
}

int FrameWindow::MessageBox(std::string_view text, unsigned type) {
  FittedMessageBox box(this, type);
  box.setWindowTitle(QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size())));
  box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  box.setTextFormat(Qt::PlainText);
  box.setIcon((type & 0xF0) == kBoxIconInformation ? QMessageBox::Information : QMessageBox::Warning);
  box.setStandardButtons(QMessageBox::Ok);
  // Push buttons carry their text alone, as the About and name entry dialogs' do.
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
  ShowViewCursorWhileBlocked();
  box.exec();
  ModalEnded();
  return kIdOk;
}

int FrameWindow::RunModal(Dialog& dialog) {
  ShowViewCursorWhileBlocked();
  const int result = RunDialog(dialog, this);
  ModalEnded();
  return result;
}

void FrameWindow::ShowViewCursorWhileBlocked() {
  if (viewWidget_) setCursor(viewWidget_->cursor());
}

// The keyboard goes back to what the box came up over: the dialog under it, or else the view, where
// the lamp keys work. Without a window manager nothing else would give it back. Once the last box
// is gone the view also hears where the pointer is, as the window system tells the window that
// comes out from under a closing one.
void FrameWindow::ModalEnded() {
  if (QWidget* under = QApplication::activeModalWidget()) {
    under->activateWindow();
    return;
  }
  activateWindow();
  unsetCursor();
  if (!viewWidget_) return;
  viewWidget_->setFocus(Qt::OtherFocusReason);
  viewWidget_->SettlePointer();
}

}  // namespace platform
