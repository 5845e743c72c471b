// Real-time scheduling for the threads that carry a tone to the sound server.
#pragma once

#include <string>

namespace platform {

// The round-robin real-time priority those threads run at: above every ordinary thread, so that on a
// busy machine a tone is not queued behind other programs, and below the sound servers' own
// threads (PulseAudio's sink runs at 5, PipeWire's graph at 20 or more), which must not wait for it.
inline constexpr int kAudioThreadPriority = 3;

// The longest a real-time thread of this process may run without blocking, in microseconds; past it
// the kernel ends the process rather than let it hold a core. rtkit grants priority only to a
// process bounded so, at 200 ms or less.
inline constexpr long kAudioThreadBudgetUs = 200'000;

// Gives the calling thread the audio priority itself, where this process may (CAP_SYS_NICE, or an
// RLIMIT_RTPRIO such as Debian's audio group gets), bounding this process's real-time threads first
// (kAudioThreadBudgetUs). Processes the thread starts run at the ordinary
// policy. Returns whether the thread now runs at the audio priority.
bool TakeAudioPriorityHere();

// Asks the desktop's rtkit, on the system bus, for the calling thread's audio priority, bounding
// this process's real-time threads first as it requires. Blocks for a round trip on the bus; where
// there is no system bus, returns false at once.
bool AskRtkitForAudioPriority();
// The same on the bus at `system_bus` (a D-Bus address), not the one the environment names.
bool AskRtkitForAudioPriority(const std::string& system_bus);

// The one, else the other.
bool TakeAudioPriority();

}  // namespace platform
