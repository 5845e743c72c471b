// Dialogs on Qt widgets: a QDialog laid out from the template in dialog units, run with exec().
#include <qdrawutil.h>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QValidator>
#include <map>
#include <memory>

#include "platform/dialog.h"
#include "platform/picture.h"
#include "platform/qt/box_frame.h"
#include "platform/qt/dialog_qt.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/qt_geometry.h"
#include "platform/qt/window_manager_hints.h"

namespace platform {
namespace {

// The original platform's logical inch, in pixels; dialog fonts are sized against it.
constexpr int kLogicalDpi = 96;
// Width of the modal-dialog frame drawn around a dialog that has no title bar.
constexpr int kModalFrame = 3;
// The edit box limit when none is set, as the original edit control had.
constexpr int kDefaultEditLimit = 32767;

QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont DialogFont(const DialogTemplate& layout) {
  QFont font;
  const QString face = ToQString(layout.fontFace);
  // The classic dialog faces are bitmap fonts that Debian lacks. At 8 points DejaVu Sans Condensed
  // has their 6x13 base units, so layouts made for them keep their pixel sizes.
  if (face == "MS Sans Serif" || face == "MS Shell Dlg" || face == "MS Shell Dlg 2" || face == "Microsoft Sans Serif") {
    font.setFamilies(
        {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  } else {
    font.setFamilies({face, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, (layout.fontPointSize * kLogicalDpi + 36) / 72));
  return font;
}

DialogBaseUnits MeasureBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  return BaseUnitsFromFont(
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
      metrics.height());
}

// Refuses any edit that would leave a character the filter does not accept, with a beep, so a
// key that puts nothing in the box is heard to have been refused.
class CharacterValidator : public QValidator {
 public:
  CharacterValidator(std::function<bool(char32_t)> accepts, QObject* parent)
      : QValidator(parent), accepts_(std::move(accepts)) {}

  State validate(QString& input, int& /*pos*/) const override {
    for (const char32_t c : input.toUcs4()) {
      if (!accepts_(c)) {
        QApplication::beep();
        return Invalid;
      }
    }
    return Acceptable;
  }

 private:
  std::function<bool(char32_t)> accepts_;
};

class QtDialog : public QDialog, public DialogControls {
 public:
  QtDialog(Dialog& dialog, QWidget* owner) : QDialog(owner, WindowFlagsFor(dialog.Template())), dialog_(dialog) {
    const DialogTemplate& layout = dialog.Template();
    setObjectName(QStringLiteral("dialog-%1").arg(layout.id));
    setWindowTitle(layout.caption ? ToQString(*layout.caption) : QString());
    setFont(DialogFont(layout));
    units_ = MeasureBaseUnits(font());
    for (const DialogControl& control : layout.controls) {
      if (control.kind != ControlKind::SunkenPicture) continue;
      const Picture bitmap = LoadBitmapResource(control.bitmapId);
      if (!bitmap.IsNull()) {
        units_ = UnitsHolding(units_, control.width, control.height, bitmap.width, bitmap.height, kClassicBaseUnits);
      }
    }

    if (!layout.caption) {
      insets_ = QMargins(kModalFrame, kModalFrame, kModalFrame, kModalFrame);
    } else if (layout.systemMenu && DrawsOwnFrame(owner)) {
      FrameBox(this);
      insets_ = BoxTitleBar::Insets();
    }
    client_ = new QWidget(this);
    const Rect clientRect = DluToPixels(0, 0, layout.width, layout.height, units_);
    client_->setGeometry(insets_.left(), insets_.top(), clientRect.Width(), clientRect.Height());
    FitToClient();

    QWidget* previousStop = nullptr;
    for (const DialogControl& control : layout.controls) {
      QWidget* widget = CreateControl(control);
      if (!widget) continue;
      widget->setObjectName(QStringLiteral("control-%1").arg(control.id));
      widgets_[control.id] = widget;
      if (control.flags & kControlTabStop) {
        if (previousStop) QWidget::setTabOrder(previousStop, widget);
        previousStop = widget;
      }
    }
    dialog_.Attach(this);
  }

  ~QtDialog() override { dialog_.Attach(nullptr); }

  int Run() {
    const bool defaultFocus = dialog_.OnInitDialog();
    if (ended_) return result_;
    if (defaultFocus) FocusFirst();
    GrowForTexts();
    CenterOverOwner();
    DescribeForAssistiveTechnology();
    return exec();
  }

  // --- DialogControls ---
  std::string GetText(int controlId) const override {
    const QWidget* w = Widget(controlId);
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text().toStdString();
    if (const auto* button = qobject_cast<const QPushButton*>(w)) return button->text().toStdString();
    return {};
  }

  void SetText(int controlId, const std::string& text) override {
    QWidget* w = Widget(controlId);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(ToQString(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      const DialogControl* control = dialog_.Template().Find(controlId);
      label->setText(ToQString(DisplayedStaticText(text, control ? control->flags : 0)));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setText(ToQString(text));
    }
  }

  void SetMaxChars(int controlId, std::size_t count) override {
    if (auto* edit = qobject_cast<QLineEdit*>(Widget(controlId))) {
      edit->setMaxLength(count == 0 || count > kDefaultEditLimit ? kDefaultEditLimit : static_cast<int>(count));
    }
  }

  void SetCharacterFilter(int controlId, std::function<bool(char32_t)> accepts) override {
    if (auto* edit = qobject_cast<QLineEdit*>(Widget(controlId))) {
      edit->setValidator(accepts ? new CharacterValidator(std::move(accepts), edit) : nullptr);
    }
  }

  void SetFocus(int controlId) override {
    if (QWidget* w = Widget(controlId)) w->setFocus(Qt::TabFocusReason);
  }

  void EndDialog(int result) override {
    ended_ = true;
    result_ = result;
    done(result);
  }

  // --- QDialog: Enter, Esc and the close box go through the dialog's own handlers ---
  void accept() override { dialog_.OnOK(); }
  void reject() override { dialog_.OnCancel(); }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (dialog_.Template().systemMenu) OfferCloseButtonOnly(this);
  }
  void paintEvent(QPaintEvent* event) override {
    QDialog::paintEvent(event);
    if (dialog_.Template().caption) return;
    // A dialog without a title bar still has its raised modal frame.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
  }

 private:
  static Qt::WindowFlags WindowFlagsFor(const DialogTemplate& layout) {
    if (!layout.caption) return Qt::Dialog | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (layout.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
  }

  QWidget* Widget(int controlId) const {
    const auto it = widgets_.find(controlId);
    return it == widgets_.end() ? nullptr : it->second;
  }

  QWidget* CreateControl(const DialogControl& control) {
    const QRect place = ToQRect(DluToPixels(control.x, control.y, control.width, control.height, units_));
    const Qt::FocusPolicy focus = (control.flags & kControlTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    switch (control.kind) {
      case ControlKind::StaticLeft:
      case ControlKind::StaticCentered: {
        auto* label = new QLabel(client_);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop |
                            (control.kind == ControlKind::StaticCentered ? Qt::AlignHCenter : Qt::AlignLeft));
        label->setText(ToQString(DisplayedStaticText(control.text, control.flags)));
        label->setGeometry(place);
        return label;
      }
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(client_);
        edit->setText(ToQString(control.text));
        edit->setMaxLength(kDefaultEditLimit);
        edit->setFocusPolicy(focus);
        edit->setGeometry(place);
        return edit;
      }
      case ControlKind::DefaultButton:
      case ControlKind::Button: {
        auto* button = new QPushButton(ToQString(control.text), client_);
        button->setAutoDefault(true);
        button->setDefault(control.kind == ControlKind::DefaultButton);
        button->setFocusPolicy(focus);
        button->setGeometry(place);
        const int id = control.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
          if (id == kIdOk) {
            dialog_.OnOK();
          } else if (id == kIdCancel) {
            dialog_.OnCancel();
          } else {
            dialog_.OnCommand(id);
          }
        });
        return button;
      }
      case ControlKind::SunkenPicture: {
        auto* picture = new QLabel(client_);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setLineWidth(1);
        const Picture bitmap = LoadBitmapResource(control.bitmapId);
        QSize size(place.width(), place.height());
        if (!bitmap.IsNull()) {
          // Drawn for the screen's pixels, at the bitmap's own size in client pixels.
          const double scale = client_->devicePixelRatioF();
          const Picture& shown = Rendition(bitmap, scale, 0, 0);
          const QImage image(reinterpret_cast<const uchar*>(shown.pixels.data()), shown.width, shown.height,
                             static_cast<qsizetype>(shown.width) * 4, QImage::Format_RGB32);
          QPixmap pixmap = QPixmap::fromImage(image.copy());
          pixmap.setDevicePixelRatio(scale);
          picture->setPixmap(pixmap);
          // A picture control takes its bitmap's size, whatever the template says.
          size = QSize(bitmap.width + 2, bitmap.height + 2);
        }
        picture->setGeometry(QRect(place.topLeft(), size));
        return picture;
      }
      case ControlKind::EtchedLine: {
        auto* line = new QFrame(client_);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        line->setLineWidth(1);
        line->setGeometry(place.x(), place.y(), place.width(), 2);
        return line;
      }
    }
    return nullptr;
  }

  // A screen reader reads a dialog by its name and description: the caption, or for a dialog
  // without one its first line of text, and all its text in order.
  void DescribeForAssistiveTechnology() {
    QStringList lines;
    for (const QLabel* label : client_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (!label->text().isEmpty()) lines << label->text();  // pictures have none
    }
    setAccessibleName(!windowTitle().isEmpty() ? windowTitle() : lines.value(0));
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
    // An edit box is labelled by its prompt, so a screen reader reads the prompt with the field.
    // A buddy would make an ampersand in the prompt a mnemonic and change how it looks, so such
    // a prompt names the box instead.
    for (const DialogControl& control : dialog_.Template().controls) {
      auto* label = qobject_cast<QLabel*>(Widget(control.labelId));
      auto* edit = qobject_cast<QLineEdit*>(Widget(control.id));
      if (control.labelId == 0 || !label || !edit) continue;
      if (label->text().contains(QLatin1Char('&'))) {
        edit->setAccessibleName(label->text());
      } else {
        label->setBuddy(edit);
      }
    }
  }

  // A text longer than the control its template sized (a translation, a wider face) widens that
  // control about its centre. When that takes a control past the layout's left margin or its right
  // one, the dialog widens by as much on each side and every control moves along, so the layout
  // keeps its centre and its margins. A caption longer than the title bar of the dialog's width
  // has room for, beside the window icon and the close button, widens it the same way. A text that
  // fits changes nothing.
  void GrowForTexts() {
    const DialogTemplate& layout = dialog_.Template();
    const int width = client_->width();
    int margin = width;
    for (const DialogControl& control : layout.controls) {
      margin = std::min(margin, DluToPixels(control.x, control.y, control.width, control.height, units_).left);
    }
    int overflow = 0;
    for (const DialogControl& control : layout.controls) {
      QWidget* widget = Widget(control.id);
      if (!widget || TextWidth(widget) <= widget->width()) continue;
      const int needed = TextWidth(widget);
      QRect place = widget->geometry();
      place.moveLeft(place.left() - (needed - place.width()) / 2);
      place.setWidth(needed);
      widget->setGeometry(place);
      overflow = std::max({overflow, margin - place.left(), place.right() + 1 - (width - margin)});
    }
    if (layout.caption && layout.systemMenu) {
      overflow = std::max(overflow, (TitleBarWidth(windowTitle(), kTitleBarCloseOnly) - width + 1) / 2);
    }
    if (overflow <= 0) return;
    for (QWidget* widget : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      widget->move(widget->x() + overflow, widget->y());
    }
    client_->resize(width + 2 * overflow, client_->height());
    FitToClient();
  }

  // The window's size: its client area and the frame round it.
  void FitToClient() {
    setFixedSize(client_->width() + insets_.left() + insets_.right(),
                 client_->height() + insets_.top() + insets_.bottom());
  }

  // The width a one-line text or a button's text needs; 0 for a control that wraps or shows none.
  int TextWidth(const QWidget* widget) const {
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
      // Room for the button's frame and focus mark: a dialog unit's worth on each side.
      return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + 2 * units_.x;
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label || label->text().isEmpty() || label->text().contains(QLatin1Char('\n'))) return 0;
    const QFontMetrics metrics = label->fontMetrics();
    if (label->height() >= 2 * metrics.lineSpacing()) return 0;  // room for more lines: it wraps
    return metrics.horizontalAdvance(label->text()) + 2 * label->margin() + 2 * label->frameWidth();
  }

  void FocusFirst() {
    const DialogTemplate& layout = dialog_.Template();
    const DialogControl* target = nullptr;
    for (const DialogControl& control : layout.controls) {
      if (control.flags & kControlInitialFocus) {
        target = &control;
        break;
      }
      if (!target && (control.flags & kControlTabStop)) target = &control;
    }
    if (target) SetFocus(target->id);
  }

  void CenterOverOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect over = owner ? owner->frameGeometry() : area;
    // The whole window, title bar and frame included, is centred; the platform knows their size
    // once the window exists.
    create();
    const QSize size = frameGeometry().size();
    QPoint topLeft(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    if (!area.isEmpty()) {
      // Never partly off the screen, as the original dialog manager kept them.
      topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
      topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    move(topLeft);
  }

  Dialog& dialog_;
  DialogBaseUnits units_;
  QWidget* client_ = nullptr;
  QMargins insets_;  // from the window's edges to its client area
  std::map<int, QWidget*> widgets_;
  bool ended_ = false;
  int result_ = kIdCancel;
};

}  // namespace

int RunDialog(Dialog& dialog, QWidget* owner) {
  QtDialog window(dialog, owner);
  return window.Run();
}

}  // namespace platform
