// The started application's own main window, offscreen: its menu reaches the view and the
// application, Exit closes it without a question, and the Help items open their boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/glowtrace_app.h"
#include "app/main_frame.h"
#include "game/glowtrace_view.h"
#include "offscreen_window.h"
#include "platform/modal.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/view_widget.h"
#include "platform/resources.h"
#include "support/file_bytes.h"
#include "support/frame_probe.h"
#include "support/game_rig.h"

namespace {

// The application started as the program starts it, in a scratch directory.
class MenuMainWindow : public ::testing::Test {
 protected:
  MenuMainWindow() {
    // Closing the last window would otherwise leave Qt quitting, and every later modal loop in
    // this process would return at once.
    QApplication::setQuitOnLastWindowClosed(false);
    {
      const offscreen::QuietSizeHints quiet;
      started = app.StartApplication();
    }
    if (started) offscreen::ShowActive(Frame());
  }
  ~MenuMainWindow() override { QApplication::setQuitOnLastWindowClosed(true); }

  CMainFrame* Frame() const { return static_cast<CMainFrame*>(app.MainWindow()); }
  CGlowtraceView* View() const { return static_cast<CGlowtraceView*>(app.ActiveView()); }
  QAction* Item(int command) const { return Frame()->Menu().ItemFor(command); }

  // Runs `whileOpen` on the modal window that `open` brings up; false if none came up.
  static bool WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& whileOpen) {
    const offscreen::QuietSizeHints quiet;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      seen = modal != nullptr;
      if (!modal) return;
      whileOpen(modal);
      if (modal->isVisible()) modal->close();
    });
    open();
    return seen;
  }

  ScratchDir dir;
  CGlowtraceApp app;
  bool started = false;
};

// Guards the window on the screen's pixels: what the view's window shows, grabbed at the screen's
// pixel ratio, is the frame composed for that scale, pixel for pixel. The suite runs once more at
// QT_SCALE_FACTOR=2 for this.
TEST_F(MenuMainWindow, ViewShowsTheFrameComposedForTheScreen) {
  ASSERT_TRUE(started);
  auto* widget = Frame()->findChild<platform::ViewWidget*>();
  ASSERT_NE(widget, nullptr);
  const double scale = widget->devicePixelRatioF();
  const QImage shown = widget->grab().toImage();
  const platform::Rect client = widget->ClientRect();
  const auto composed = frame_probe::Compose(*View(), client, scale);
  ASSERT_EQ(shown.width(), composed->Width());
  ASSERT_EQ(shown.height(), composed->Height());
  int wrong = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) wrong += (shown.pixel(x, y) & 0xFFFFFFu) != composed->PixelAt(x, y);
  EXPECT_EQ(wrong, 0);
}

// Guards the window icon on finer screens: asked for at a pixel ratio, it gives the icon drawn at
// that many pixels, not a smaller one enlarged. The frame hands it to the window system once its
// first frame is painted.
TEST_F(MenuMainWindow, WindowIconIsDrawnForTheScreensPixels) {
  ASSERT_TRUE(started);
  Frame()->repaint();
  for (int i = 0; i < 100 && Frame()->windowIcon().isNull(); ++i) QApplication::processEvents();
  const QIcon icon = Frame()->windowIcon();
  for (const int ratio : {1, 2}) {
    SCOPED_TRACE(ratio);
    const QImage got = icon.pixmap(QSize(32, 32), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
    const auto bytes = platform::FindResource(platform::ResourceKind::Icon, 32 * ratio);
    const QImage drawn =
        QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(got.size(), QSize(32 * ratio, 32 * ratio));
    EXPECT_EQ(got, drawn);
  }
}

// Guards the message boxes' icons on the screen's pixels: without an icon theme, the exclamation
// and information icons are the pictures drawn for that many pixels, not a smaller one enlarged
// (whose edges blur), and the OK button carries no icon. The suite runs again at 2x and 3x for this.
TEST_F(MenuMainWindow, BoxIconsAreDrawnForTheScreensPixels) {
  ASSERT_TRUE(started);
  const struct {
    unsigned type;
    platform::ResourceKind kind;
    const char* themed;
  } cases[] = {{platform::kBoxOk, platform::ResourceKind::ExclamationIcon, "dialog-warning"},
               {platform::kBoxIconInformation, platform::ResourceKind::InformationIcon, "dialog-information"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.themed);
    if (QIcon::hasThemeIcon(QString::fromLatin1(c.themed))) GTEST_SKIP() << "the icon theme has " << c.themed;
    const bool opened =
        WithModal([&] { platform::MessageBox("Icon", c.type); },
                  [&](QWidget* modal) {
                    const auto* label = modal->findChild<QLabel*>("qt_msgboxex_icon_label");
                    ASSERT_NE(label, nullptr);
                    const double scale = modal->devicePixelRatioF();
                    const QPixmap shown = label->pixmap();
                    EXPECT_EQ(shown.devicePixelRatio(), scale);
                    const int side = static_cast<int>(
                        modal->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, modal) * scale + 0.5);
                    const auto bytes = platform::FindResource(c.kind, side);
                    ASSERT_FALSE(bytes.empty()) << "no picture drawn for " << side << " pixels";
                    // Compared as a pixmap holds them, premultiplied.
                    const QImage drawn = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()))
                                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                    const QImage got = shown.toImage().convertToFormat(drawn.format());
                    ASSERT_EQ(got.size(), drawn.size());
                    int differing = 0;
                    for (int y = 0; y < got.height(); ++y)
                      for (int x = 0; x < got.width(); ++x) differing += got.pixel(x, y) != drawn.pixel(x, y);
                    EXPECT_EQ(differing, 0);
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    ASSERT_NE(box, nullptr);
                    for (const QAbstractButton* button : box->buttons())
                      EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
                  });
    EXPECT_TRUE(opened);
  }
}

// Guards the frame's chain: its menu items reach the view's Level and Sound handlers.
TEST_F(MenuMainWindow, MenuItemsReachTheView) {
  ASSERT_TRUE(started);
  ASSERT_EQ(View()->GetGameState(), Waiting);
  Item(ID_LEVEL_BEGINNER)->trigger();
  EXPECT_EQ(View()->Level(), kLevelBeginner);
  EXPECT_EQ(View()->Interval(), kLevelBeginner);
  Item(ID_SOUND_OFF)->trigger();
  EXPECT_EQ(View()->SoundOn(), 0);
  Item(ID_SOUND_ON)->trigger();
  EXPECT_EQ(View()->SoundOn(), 1);
}

// Guards File > Exit: the window closes as its close box closes it, asking nothing and writing nothing.
TEST_F(MenuMainWindow, ExitClosesTheWindowWithoutAQuestion) {
  ASSERT_TRUE(started);
  const auto scores = ReadFileBytes(dir.File("GLOWTRACE.DAT"));
  ASSERT_EQ(scores.size(), 720u);
  bool asked = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      asked = true;
      modal->close();
    }
  });
  Item(ID_APP_EXIT)->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_FALSE(asked);
  EXPECT_EQ(ReadFileBytes(dir.File("GLOWTRACE.DAT")), scores);
}

// Guards Help > How to Play on the real window: a modal box captioned with the application title,
// the information icon and one OK button.
TEST_F(MenuMainWindow, HowToPlayOpensTheInformationBox) {
  ASSERT_TRUE(started);
  const bool opened = WithModal([&] { Item(ID_HELP_HOWTOPLAY)->trigger(); },
                                [](QWidget* modal) {
                                  auto* box = qobject_cast<QMessageBox*>(modal);
                                  ASSERT_NE(box, nullptr);
                                  EXPECT_EQ(box->windowTitle(), "Glowtrace v1.0");
                                  EXPECT_EQ(box->icon(), QMessageBox::Information);
                                  EXPECT_EQ(box->buttons().size(), 1);
                                  EXPECT_TRUE(box->text().startsWith("01. Click \"New Game\" button.\n02."));
                                  box->button(QMessageBox::Ok)->click();
                                });
  EXPECT_TRUE(opened);
}

// Guards Help > About on the real window: the About box opens over the main window, owned by it.
TEST_F(MenuMainWindow, AboutOpensOverTheMainWindow) {
  ASSERT_TRUE(started);
  const bool opened = WithModal([&] { Item(ID_APP_ABOUT)->trigger(); },
                                [&](QWidget* modal) {
                                  auto* dialog = qobject_cast<QDialog*>(modal);
                                  ASSERT_NE(dialog, nullptr);
                                  EXPECT_EQ(dialog->windowTitle(), "About Glowtrace");
                                  EXPECT_EQ(dialog->parentWidget(), Frame());
                                  const QPoint offset =
                                      dialog->frameGeometry().center() - Frame()->frameGeometry().center();
                                  EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
                                  EXPECT_LE(std::abs(offset.y()), 2) << offset.y();
                                  dialog->accept();
                                });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Frame()->isVisible());
}

}  // namespace
