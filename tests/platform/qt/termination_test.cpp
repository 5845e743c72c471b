// Termination signals in the Qt back end: the open box ends, then the close comes from the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>

#include "platform/modal.h"
#include "platform/qt/termination.h"

namespace {

// Runs the event loop until `done` holds, for a bounded number of rounds; true if it holds.
template <typename Done>
bool ProcessUntil(const Done& done) {
  for (int round = 0; round < 1000 && !done(); ++round) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// Guards the signal path: SIGTERM while a box is open marks the program as closing, ends the box
// as OK, and asks for the close once; a second signal asks nothing more; the signals' old
// handling is back when the watch ends.
TEST(TerminationSignals, OpenBoxEndsAndOneCloseFollows) {
  int closes = 0;
  {
    const platform::TerminationWatch watch([&] { ++closes; });
    QMessageBox box(QMessageBox::Warning, "Glowtrace v1.0", "open");
    bool rescued = false;
    // Only if the signal never ends the box: the test fails instead of hanging.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
      rescued = true;
      box.reject();
    });
    rescue.start(20000);
    QTimer::singleShot(0, [] { raise(SIGTERM); });
    box.exec();
    EXPECT_FALSE(rescued) << "the signal did not end the box";
    EXPECT_TRUE(platform::IsClosing());
    EXPECT_TRUE(ProcessUntil([&] { return closes == 1; }));
    raise(SIGHUP);
    ProcessUntil([] { return false; });
    EXPECT_EQ(closes, 1);
  }
  platform::SetClosing(false);
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
