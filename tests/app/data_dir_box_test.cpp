// The box that tells a player whose data directory could not be used where the scores go instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include "app/glowtrace_app.h"
#include "offscreen_window.h"
#include "support/scratch_dir.h"

namespace {

struct SeenBox {
  std::string caption;
  std::string text;
};

// Starts the application as the program does after a failed --data-dir and collects, closing each,
// the boxes that come up while it starts.
std::vector<SeenBox> BoxesWhileStarting(CGlowtraceApp& app) {
  std::vector<SeenBox> seen;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
    box->accept();
  });
  watch.start(10);
  const offscreen::QuietSizeHints quiet;
  EXPECT_TRUE(app.StartApplication());
  return seen;
}

// Guards the message a menu-started game gives when its data directory is unusable: one box,
// captioned as the game's other boxes are, naming the directory, the reason and the working
// directory the scores go to; and none at all when the directory was fine.
TEST(DataDirectoryBox, ToldOnceWhereTheScoresGo) {
  QApplication::setQuitOnLastWindowClosed(false);
  ScratchDir dir;
  {
    CGlowtraceApp app;
    app.NoteDataDirectoryFailure("/home/ann/.local/share/glowtrace",
                                 "/home/ann/.local/share/glowtrace: Not a directory");
    const std::vector<SeenBox> seen = BoxesWhileStarting(app);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Glowtrace v1.0");
    EXPECT_EQ(seen[0].text,
              "The scores cannot be kept in /home/ann/.local/share/glowtrace (/home/ann/.local/share/glowtrace: Not a "
              "directory).\n\nThey are kept in " +
                  dir.Path().string() + " instead.");
  }
  {
    CGlowtraceApp app;
    EXPECT_TRUE(BoxesWhileStarting(app).empty());
  }
  QApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace
