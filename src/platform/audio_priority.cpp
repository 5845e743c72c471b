// Real-time priority taken directly or granted by rtkit over D-Bus.
#include "platform/audio_priority.h"

#include <dbus/dbus.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// A bus that does not answer in this time is taken as no rtkit.
constexpr int kRtkitReplyBoundMs = 1000;
// Where the system bus is when the environment does not say (libdbus's own default).
constexpr const char* kSystemBusAddress = "unix:path=/var/run/dbus/system_bus_socket";

bool ThisThreadIsRealTime() {
  const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
  return policy == SCHED_RR || policy == SCHED_FIFO;
}

// Bounds the CPU time this process's real-time threads may take without blocking, where it is not
// bounded as tightly already.
bool BoundRealTimeThreads() {
  rlimit limit{};
  if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
  const auto budget = static_cast<rlim_t>(kAudioThreadBudgetUs);
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= budget && limit.rlim_cur <= limit.rlim_max) {
    return true;
  }
  limit.rlim_max = limit.rlim_max == RLIM_INFINITY ? budget : std::min(limit.rlim_max, budget);
  limit.rlim_cur = limit.rlim_max;
  return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

}  // namespace

bool TakeAudioPriorityHere() {
  if (ThisThreadIsRealTime()) return true;
  if (!BoundRealTimeThreads()) return false;
  sched_param param{};
  param.sched_priority = kAudioThreadPriority;
  // 0 is the calling thread, not the whole process, on Linux.
  return sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
}

bool AskRtkitForAudioPriority() {
  const char* named = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  return AskRtkitForAudioPriority(named && *named ? named : kSystemBusAddress);
}

bool AskRtkitForAudioPriority(const std::string& system_bus) {
  if (ThisThreadIsRealTime()) return true;
  if (!BoundRealTimeThreads()) return false;
  dbus_threads_init_default();
  DBusError error;
  dbus_error_init(&error);
  // A connection of its own: the toolkit's shared one belongs to its own thread.
  DBusConnection* bus = dbus_connection_open_private(system_bus.c_str(), &error);
  if (bus && !dbus_bus_register(bus, &error)) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    bus = nullptr;
  }
  bool granted = false;
  if (bus) {
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    DBusMessage* call = dbus_message_new_method_call("org.freedesktop.RealtimeKit1", "/org/freedesktop/RealtimeKit1",
                                                     "org.freedesktop.RealtimeKit1", "MakeThreadRealtime");
    const dbus_uint64_t thread = static_cast<dbus_uint64_t>(gettid());
    const dbus_uint32_t priority = kAudioThreadPriority;
    if (call &&
        dbus_message_append_args(call, DBUS_TYPE_UINT64, &thread, DBUS_TYPE_UINT32, &priority, DBUS_TYPE_INVALID)) {
      DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kRtkitReplyBoundMs, &error);
      if (reply) {
        granted = !dbus_set_error_from_message(&error, reply);
        dbus_message_unref(reply);
      }
    }
    if (call) dbus_message_unref(call);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
  dbus_error_free(&error);
  // rtkit gives the policy with resetting on fork, as TakeAudioPriorityHere does.
  return granted && ThisThreadIsRealTime();
}

bool TakeAudioPriority() { return TakeAudioPriorityHere() || AskRtkitForAudioPriority(); }

}  // namespace platform
