// The About box on Qt, offscreen: its controls at their places in dialog units, focus, text, closing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "offscreen_window.h"
#include "platform/geometry.h"
#include "platform/modal.h"
#include "platform/picture.h"
#include "platform/qt/dialog_qt.h"
#include "platform/qt/frame_window.h"

namespace {

// Runs the About box modally over `owner`; `whileOpen` sees it open and must close it.
int RunAbout(const std::function<void(QDialog*)>& whileOpen, QWidget* owner = nullptr) {
  CAboutDlg about;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    seen = dialog != nullptr;
    if (!dialog) return;
    whileOpen(dialog);
    // A check that failed before closing must not leave the test hanging.
    if (dialog->isVisible()) dialog->done(-1);
  });
  const int result = platform::RunDialog(about, owner);
  EXPECT_TRUE(seen) << "the About box was not open as the modal window";
  return result;
}

// The dialog units of the box's font, worked out here as the original dialog manager does:
// a quarter of the average width of the 52 letters, an eighth of the height. Where those would
// make the picture's 97 by 89 units smaller than its 146 by 144 pixels, they grow until they hold it.
struct Dlu {
  explicit Dlu(const QFont& font) {
    const QFontMetrics metrics(font);
    baseX =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) + 26) / 52;
    baseY = metrics.height();
    while (X(97) < 146) ++baseX;
    while (Y(89) < 144) ++baseY;
  }
  int X(int units) const { return (units * baseX + 2) / 4; }
  int Y(int units) const { return (units * baseY + 4) / 8; }
  QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
  int baseX = 0;
  int baseY = 0;
};

// The face the box's text is drawn in, as font matching found it.
QString FaceShown(QDialog* dialog) {
  auto* title = dialog->findChild<QLabel*>(QStringLiteral("control-%1").arg(IDC_ABOUT_TITLE));
  return QFontInfo(title ? title->font() : dialog->font()).family();
}

template <class W>
W* Control(QDialog* dialog, int id) {
  return dialog->findChild<W*>(QStringLiteral("control-%1").arg(id));
}

// Guards the layout: the box's size and every control at its converted place and size, the
// picture at its own size in a sunken frame, and the four centred lines.
TEST(AboutBox, ControlsAtTheirPlacesInDialogUnits) {
  RunAbout([&](QDialog* dialog) {
    const Dlu dlu(dialog->font());
    ASSERT_GT(dlu.baseX, 0);
    EXPECT_EQ(dialog->windowTitle(), "About Glowtrace");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog->size(), QSize(dlu.X(124), dlu.Y(173)));

    auto* picture = Control<QLabel>(dialog, IDC_ABOUT_PICTURE);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pos(), QPoint(dlu.X(12), dlu.Y(10)));
    EXPECT_EQ(picture->pixmap().size(), QSize(146, 144));
    EXPECT_EQ(picture->contentsRect().size(), QSize(146, 144)) << "the picture is shown at its own size";
    EXPECT_EQ(picture->frameShadow(), QFrame::Sunken);
    EXPECT_LT(picture->geometry().bottom(), Control<QLabel>(dialog, IDC_ABOUT_TITLE)->geometry().top())
        << "the picture covers the title line";

    struct Line {
      int id;
      int y;
      const char* text;
    };
    for (const Line& line : {Line{IDC_ABOUT_TITLE, 104, "Glowtrace v1.0"}, Line{IDC_ABOUT_RIGHTS, 114, nullptr},
                             Line{IDC_ABOUT_CREDIT, 124, nullptr}, Line{IDC_ABOUT_CONTACT, 134, nullptr}}) {
      auto* label = Control<QLabel>(dialog, line.id);
      ASSERT_NE(label, nullptr) << line.id;
      EXPECT_EQ(label->geometry(), dlu.Rect(7, line.y, 110, 8)) << line.id;
      EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << line.id;
      if (line.text) {
        EXPECT_EQ(label->text(), line.text);
      }
      // Each line fits its one line of width; a wrapped line would be cut off below.
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
      EXPECT_FALSE(label->text().isEmpty()) << line.id;
    }
    EXPECT_TRUE(Control<QLabel>(dialog, IDC_ABOUT_RIGHTS)->text().contains("2026"));
    EXPECT_TRUE(Control<QLabel>(dialog, IDC_ABOUT_CREDIT)->text().contains("Glowtrace developers"));

    auto* upper = Control<QFrame>(dialog, IDC_ABOUT_LINE_UPPER);
    auto* lower = Control<QFrame>(dialog, IDC_ABOUT_LINE_LOWER);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->frameShape(), QFrame::HLine);
    EXPECT_EQ(upper->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(QRect(upper->x(), upper->y(), upper->width(), 1),
              dlu.Rect(8, 145, 109, 1).adjusted(0, 0, 0, 1 - dlu.Y(1)));
    EXPECT_EQ(QRect(lower->x(), lower->y(), lower->width(), 1),
              dlu.Rect(7, 165, 110, 1).adjusted(0, 0, 0, 1 - dlu.Y(1)));

    auto* ok = Control<QPushButton>(dialog, platform::kIdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), dlu.Rect(38, 148, 50, 14));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
  });
}

// The dialogs' face is DejaVu Sans Condensed (fonts-dejavu-extra). A second run of these tests
// hides it through fontconfig and says so in GLOWTRACE_TEST_FONTS; each run checks it got the
// fonts it is about, so neither passes by testing the other's case.
TEST(AboutBox, ShownInTheFaceThisRunIsAbout) {
  const char* fonts = std::getenv("GLOWTRACE_TEST_FONTS");
  const bool faceHidden = fonts && std::string(fonts) == "without-dialog-face";
  RunAbout([&](QDialog* dialog) {
    if (faceHidden) {
      EXPECT_NE(FaceShown(dialog), "DejaVu Sans Condensed") << "fontconfig still offers the dialog face";
    } else {
      EXPECT_EQ(FaceShown(dialog), "DejaVu Sans Condensed") << "the dialog face is not installed";
    }
  });
}

// Guards the box whatever face stands in and whatever its measures: the picture covers no line,
// the lines, rules and OK button follow one another without overlapping, every line has the
// height of its text, and everything lies inside the box.
TEST(AboutBox, PictureAndLinesNeverOverlap) {
  RunAbout([](QDialog* dialog) {
    SCOPED_TRACE("face " + FaceShown(dialog).toStdString());
    std::vector<QWidget*> column;
    const int topToBottom[] = {IDC_ABOUT_PICTURE, IDC_ABOUT_TITLE,      IDC_ABOUT_RIGHTS, IDC_ABOUT_CREDIT,
                               IDC_ABOUT_CONTACT, IDC_ABOUT_LINE_UPPER, platform::kIdOk,  IDC_ABOUT_LINE_LOWER};
    for (int id : topToBottom) {
      QWidget* control = Control<QWidget>(dialog, id);
      ASSERT_NE(control, nullptr) << id;
      column.push_back(control);
    }
    const QRect box(QPoint(0, 0), dialog->size());
    for (std::size_t i = 0; i < column.size(); ++i) {
      const QRect place(column[i]->mapTo(dialog, QPoint(0, 0)), column[i]->size());
      EXPECT_TRUE(box.contains(place)) << column[i]->objectName().toStdString() << " leaves the box";
      if (i + 1 < column.size()) {
        EXPECT_LE(column[i]->geometry().bottom(), column[i + 1]->geometry().top() - 1)
            << column[i]->objectName().toStdString() << " overlaps " << column[i + 1]->objectName().toStdString();
      }
      if (auto* label = qobject_cast<QLabel*>(column[i]); label && label->pixmap().isNull()) {
        EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString() << " is cut off";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
      }
    }
    auto* picture = Control<QLabel>(dialog, IDC_ABOUT_PICTURE);
    EXPECT_EQ(picture->contentsRect().size(), QSize(146, 144)) << "the picture is shown at its own size";
  });
}

// Guards the picture on finer screens: drawn for the screen's device pixels from the finer art, at
// its own size in client pixels. The suite runs once more at QT_SCALE_FACTOR=2 for this.
TEST(AboutBox, PictureIsDrawnForTheScreensPixels) {
  RunAbout([&](QDialog* dialog) {
    auto* label = Control<QLabel>(dialog, IDC_ABOUT_PICTURE);
    ASSERT_NE(label, nullptr);
    const double scale = label->devicePixelRatioF();
    RecordProperty("scale", std::to_string(scale));
    const QPixmap pixmap = label->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), scale);
    EXPECT_EQ(label->contentsRect().size(), QSize(146, 144)) << "client pixels";
    const platform::Picture about = platform::LoadBitmapResource(IDB_ABOUT);
    const platform::Picture& shown = platform::Rendition(about, scale, 0, 0);
    ASSERT_EQ(pixmap.size(), QSize(platform::DeviceEdge(146, scale), platform::DeviceEdge(144, scale)));
    const QImage image = pixmap.toImage();
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) wrong += (image.pixel(x, y) & 0xFFFFFFu) != (shown.At(x, y) & 0xFFFFFFu);
    EXPECT_EQ(wrong, 0);
    dialog->done(0);
  });
}

// Guards the ampersand rule of the title line: shown as typed, never taken as a mnemonic mark.
TEST(AboutBox, TitleLineShowsAmpersandsAsTyped) {
  const platform::DialogTemplate layout = CAboutDlg::Layout();
  const platform::DialogControl* title = layout.Find(IDC_ABOUT_TITLE);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->flags & platform::kControlNoPrefix);
}

// Guards the focus: OK holds it when the box opens and is the only control that can take it.
TEST(AboutBox, OkIsTheOnlyControlTakingFocus) {
  RunAbout([](QDialog* dialog) {
    auto* ok = Control<QPushButton>(dialog, platform::kIdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(dialog->focusWidget(), ok);
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
      if (child == ok || !child->objectName().startsWith("control-")) continue;
      EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
    }
  });
}

// Guards the four ways out: OK and Enter end it with OK, Esc and the close box with Cancel; each closes it.
TEST(AboutBox, ClosesWithOkEnterEscAndTheCloseBox) {
  struct Way {
    const char* name;
    std::function<void(QDialog*)> close;
    int result;
  };
  const auto key = [](int k) {
    return [k](QDialog* dialog) {
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
      QApplication::sendEvent(dialog->focusWidget() ? dialog->focusWidget() : dialog, &press);
    };
  };
  const Way ways[] = {
      {"OK", [](QDialog* d) { Control<QPushButton>(d, platform::kIdOk)->click(); }, platform::kIdOk},
      {"Enter", key(Qt::Key_Return), platform::kIdOk},
      {"Esc", key(Qt::Key_Escape), platform::kIdCancel},
      {"close box", [](QDialog* d) { d->close(); }, platform::kIdCancel},
  };
  for (const Way& way : ways) {
    bool closed = false;
    const int result = RunAbout([&](QDialog* dialog) {
      way.close(dialog);
      closed = !dialog->isVisible();
    });
    EXPECT_TRUE(closed) << way.name;
    EXPECT_EQ(result, way.result) << way.name;
  }
}

// Guards the placing: the box opens centred over the window that owns it.
TEST(AboutBox, CentredOverTheMainWindow) {
  QMainWindow owner;
  owner.setGeometry(150, 120, 794, 600);
  ASSERT_TRUE(offscreen::ShowActive(&owner));
  RunAbout(
      [&](QDialog* dialog) {
        // Within a pixel or two: the frame margins round, and a box of odd size cannot sit exactly central.
        const QRectF box = dialog->frameGeometry().toRectF();
        const QRectF over = owner.frameGeometry().toRectF();
        EXPECT_LE(std::abs(box.center().x() - over.center().x()), 2.0) << box.x() << " " << over.x();
        EXPECT_LE(std::abs(box.center().y() - over.center().y()), 2.0) << box.y() << " " << over.y();
        dialog->accept();
      },
      &owner);
}

// Guards the modal loop: timer ticks keep arriving while the box is open, as the game's need to.
TEST(AboutBox, TimerTicksGoOnWhileOpen) {
  int ticks = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (++ticks == 3) {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }
  });
  CAboutDlg about;
  QTimer::singleShot(0, [&] { ticker.start(); });
  platform::RunDialog(about, nullptr);
  ticker.stop();
  EXPECT_GE(ticks, 3);
}

}  // namespace
