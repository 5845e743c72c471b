// The main window: caption from the document, fixed size, message boxes over it.
#include "platform/qt/frame_window.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "platform/document.h"
#include "platform/qt/view_widget.h"
#include "platform/view.h"
#include "res/app_names.h"

namespace platform {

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
    QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)); });
  }
}

int FrameWindow::MessageBox(std::string_view text, unsigned type) {
  QMessageBox box(this);
  box.setWindowTitle(QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size())));
  box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  box.setTextFormat(Qt::PlainText);
  box.setIcon((type & 0xF0) == kBoxIconInformation ? QMessageBox::Information : QMessageBox::Warning);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  ModalEnded();
  return kIdOk;
}

int FrameWindow::RunModal(Dialog& dialog) {
  const int result = RunDialog(dialog, this);
  ModalEnded();
  return result;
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
  if (!viewWidget_) return;
  viewWidget_->setFocus(Qt::OtherFocusReason);
  viewWidget_->SettlePointer();
}

}  // namespace platform
