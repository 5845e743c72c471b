// Worker threads kept for the next piece of work, at the priority that sound wants.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs `work` at once on a thread of its own: one left parked by earlier work where there is one,
// else a new one. Each thread takes the audio priority (TakeAudioPriorityHere) before its first
// work, or, where only rtkit grants it, asks for it once that work is done; it keeps it while
// parked, which costs nothing until work comes. A thread of long standing that is woken is on a
// core at once; a thread made for each piece of work would wait, on a busy machine, behind the
// ordinary threads already there. The threads are never ended: at any one time a program has few
// workers (a tone's, and the one it cuts off).
void RunOnWorkerThread(std::function<void()> work);

// Makes a worker thread ahead of any work where none is spare, so that the next work (a tone's,
// after the player's press) finds one parked at its priority; a new thread would wait behind the
// busy threads of a loaded machine. Where one is spare, or being made, it does nothing.
void KeepAWorkerThreadParked();

struct WorkerThreadCounts {
  std::size_t made = 0;    // since the process began, every one still there
  std::size_t parked = 0;  // waiting for work now
};
WorkerThreadCounts CountWorkerThreads();

}  // namespace platform
