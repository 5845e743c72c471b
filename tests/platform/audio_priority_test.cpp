// rtkit's grant of the audio priority over D-Bus: asked for the calling thread, with this process's
// real-time threads bounded as rtkit demands, and nothing taken where it refuses or no bus answers.
#include "platform/audio_priority.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "support/real_time.h"
#include "support/scratch_dir.h"
#include "support/wait_until.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr const char* kRtkit = "org.freedesktop.RealtimeKit1";

bool ThreadIsRealTime(pid_t thread) {
  const int policy = sched_getscheduler(thread) & ~SCHED_RESET_ON_FORK;
  return policy == SCHED_RR || policy == SCHED_FIFO;
}

// A bus of the test's own with a stand-in for rtkit on it, which answers MakeThreadRealtime as
// rtkit does: it refuses a process whose real-time threads are not bounded to its limit, and
// grants by setting the thread's policy (which the test's rights allow) or refuses outright. The
// real rtkit-daemon wants polkit and a login seat on the machine's own system bus, which a test
// cannot start; RtkitOnTheSystemBus below meets it where a desktop runs it.
class RtkitStandIn {
 public:
  enum class Answer { Grant, Refuse };

  explicit RtkitStandIn(Answer answer) : answer_(answer) {
    const std::string socket = (scratch_.Path() / "bus").string();
    address_ = "unix:path=" + socket;
    const std::string listen = "--address=" + address_;
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", listen.c_str(), nullptr};
    if (posix_spawnp(&daemon_, "dbus-daemon", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      daemon_ = -1;
      return;
    }
    if (!WaitUntil([&] { return std::filesystem::exists(socket); }, 10s)) return;
    DBusError error;
    dbus_error_init(&error);
    connection_ = dbus_connection_open_private(address_.c_str(), &error);
    if (connection_ && dbus_bus_register(connection_, &error) &&
        dbus_bus_request_name(connection_, kRtkit, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      serving_ = std::thread([this] { Serve(); });
    }
    dbus_error_free(&error);
  }

  ~RtkitStandIn() {
    stop_ = true;
    if (serving_.joinable()) serving_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
  }

  bool Running() const { return serving_.joinable(); }
  const std::string& Address() const { return address_; }
  int Calls() const { return calls_; }
  pid_t AskedThread() const { return asked_thread_; }
  unsigned AskedPriority() const { return asked_priority_; }

 private:
  void Serve() {
    while (!stop_) {
      dbus_connection_read_write(connection_, 20);
      while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
        if (dbus_message_is_method_call(message, kRtkit, "MakeThreadRealtime")) Reply(message);
        dbus_message_unref(message);
      }
    }
  }

  void Reply(DBusMessage* call) {
    ++calls_;
    dbus_uint64_t thread = 0;
    dbus_uint32_t priority = 0;
    dbus_message_get_args(call, nullptr, DBUS_TYPE_UINT64, &thread, DBUS_TYPE_UINT32, &priority, DBUS_TYPE_INVALID);
    asked_thread_ = static_cast<pid_t>(thread);
    asked_priority_ = priority;
    rlimit limit{};
    getrlimit(RLIMIT_RTTIME, &limit);
    const bool bounded = limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= 200'000;
    sched_param param{};
    param.sched_priority = static_cast<int>(priority);
    const bool granted = answer_ == Answer::Grant && bounded && priority <= 20 &&
                         sched_setscheduler(asked_thread_, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
    DBusMessage* reply = granted ? dbus_message_new_method_return(call)
                                 : dbus_message_new_error(call, "org.freedesktop.DBus.Error.AccessDenied",
                                                          bounded ? "refused" : "RLIMIT_RTTIME not bounded");
    dbus_connection_send(connection_, reply, nullptr);
    dbus_connection_flush(connection_);
    dbus_message_unref(reply);
  }

  Answer answer_;
  ScratchDir scratch_;
  std::string address_;
  pid_t daemon_ = -1;
  DBusConnection* connection_ = nullptr;
  std::thread serving_;
  std::atomic<bool> stop_{false};
  std::atomic<int> calls_{0};
  std::atomic<pid_t> asked_thread_{0};
  std::atomic<unsigned> asked_priority_{0};
};

struct Asked {
  bool granted = false;
  pid_t thread = 0;
  bool real_time_after = false;
};

// Asks on a new thread of the test's, so that the test's own stays ordinary.
Asked AskOnANewThread(const std::string& bus) {
  Asked asked;
  std::thread([&] {
    asked.thread = gettid();
    asked.granted = platform::AskRtkitForAudioPriority(bus);
    asked.real_time_after = ThreadIsRealTime(0);
  }).join();
  return asked;
}

TEST(Rtkit, GrantsTheAskingThreadTheAudioPriority) {
  if (!MayTakeRealTimePriority()) GTEST_SKIP() << "the stand-in cannot grant real-time priority without the rights";
  RtkitStandIn rtkit(RtkitStandIn::Answer::Grant);
  if (!rtkit.Running()) GTEST_SKIP() << "dbus-daemon did not start a bus for the stand-in";
  const Asked asked = AskOnANewThread(rtkit.Address());
  EXPECT_TRUE(asked.granted);
  EXPECT_TRUE(asked.real_time_after);
  EXPECT_EQ(rtkit.Calls(), 1);
  EXPECT_EQ(rtkit.AskedThread(), asked.thread) << "rtkit was asked for another thread than the caller";
  EXPECT_EQ(rtkit.AskedPriority(), static_cast<unsigned>(platform::kAudioThreadPriority));
}

TEST(Rtkit, ARefusalOrNoBusLeavesTheThreadOrdinary) {
  RtkitStandIn rtkit(RtkitStandIn::Answer::Refuse);
  if (!rtkit.Running()) GTEST_SKIP() << "dbus-daemon did not start a bus for the stand-in";
  const Asked refused = AskOnANewThread(rtkit.Address());
  EXPECT_FALSE(refused.granted);
  EXPECT_FALSE(refused.real_time_after);
  EXPECT_EQ(rtkit.Calls(), 1);

  const auto start = std::chrono::steady_clock::now();
  const Asked no_bus =
      AskOnANewThread("unix:path=" + (std::filesystem::temp_directory_path() / "no-such-bus").string());
  EXPECT_FALSE(no_bus.granted);
  EXPECT_FALSE(no_bus.real_time_after);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "a missing bus was waited for";
}

// The desktop's own rtkit, where this machine's system bus has one.
TEST(Rtkit, GrantsOnTheDesktopsOwnSystemBus) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
  const bool present = bus && dbus_bus_name_has_owner(bus, kRtkit, &error);
  if (bus) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
  dbus_error_free(&error);
  if (!present) GTEST_SKIP() << "no rtkit-daemon on this machine's system bus (a desktop's runs it with polkit)";
  bool granted = false;
  std::thread([&] { granted = platform::AskRtkitForAudioPriority(); }).join();
  EXPECT_TRUE(granted);
}

}  // namespace
