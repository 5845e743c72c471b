// The virtual-time platform: timers in a queue ordered by due time, sleeps that move the clock.
#include "support/fake_platform.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/commands.h"

namespace fake {

Host::Host() : previousUi_(platform::GetModalUi()) { platform::SetModalUi(this); }

// Restores the previous modal UI only while this host is still the installed one, so a later
// installation is left alone.
Host::~Host() {
  if (platform::GetModalUi() == this) platform::SetModalUi(previousUi_);
}

// The earliest timer is searched for afresh on each turn, since a handler may start or stop
// timers. With equal due times the lowest id fires first.
void Host::Advance(std::int64_t ms) {
  const std::int64_t target = nowMs_ + ms;
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (next == timers_.end() || it->second.dueMs < next->second.dueMs) next = it;
    }
    if (next == timers_.end() || next->second.dueMs > target) break;
    // A handler that slept may have moved the clock past this due time, and the clock must not run
    // back. A 150 ms timer whose tick at 150 sleeps 400 fires its next tick at 550, and the one
    // after is due at 700.
    nowMs_ = std::max(nowMs_, next->second.dueMs);
    // The id is copied and the next due time set before the handler runs, because the handler may
    // kill or reset this very timer.
    const int id = next->first;
    // Like a window timer: the next tick is one period after this one is handled; missed ticks merge.
    next->second.dueMs = nowMs_ + std::max<unsigned>(next->second.periodMs, 1);
    if (view_) view_->OnTimer(id);
    CheckLimit();
  }
  nowMs_ = std::max(nowMs_, target);
  CheckLimit();
}

// The condition is tested before any time passes, so one that already holds costs nothing.
bool Host::RunUntil(const std::function<bool()>& done, std::int64_t limitMs) {
  const std::int64_t end = nowMs_ + limitMs;
  while (!done()) {
    if (nowMs_ >= end) return false;
    Advance(1);
  }
  return true;
}

void Host::ClearRecords() {
  repaints.clear();
  cursors.clear();
  boxes.clear();
  timerCalls.clear();
  sleeps.clear();
  commands.clear();
  pointerNotices.clear();
  announcements.clear();
  dialogsRun = 0;
}

void Host::RunPendingThreads() {
  // The list is taken out first, so threads started by this work wait for the next call.
  auto threads = std::move(pendingThreads);
  pendingThreads.clear();
  for (auto& work : threads) work();
}

// Setting a running timer restarts its period. A period of 0 counts as 1 ms; otherwise Advance
// would fire it for ever at the same moment.
int Host::SetTimer(int id, unsigned periodMs) {
  timers_[id] = {periodMs, nowMs_ + std::max<unsigned>(periodMs, 1)};
  timerCalls.push_back({nowMs_, true, id, periodMs});
  return id;
}

void Host::KillTimer(int id) {
  timers_.erase(id);
  timerCalls.push_back({nowMs_, false, id, 0});
}

// Moves the clock without firing timers; those that fell due fire at the next Advance. The sleep
// that breaks the limit is not recorded.
void Host::Sleep(unsigned ms) {
  if (ms == 0) ++emptySleeps_;
  nowMs_ += ms;
  CheckLimit();
  sleeps.push_back(ms);
}

void Host::CheckLimit() const {
  // Reaching the limit exactly passes: with a limit of 1000, time 1000 is accepted, and one empty
  // sleep more makes 1001 and throws.
  if (nowMs_ + emptySleeps_ <= virtualTimeLimitMs) return;
  const std::string what = "the fake host's virtual time passed its limit of " + std::to_string(virtualTimeLimitMs) +
                           " ms (" + std::to_string(sleeps.size()) +
                           " sleeps so far): a wait that never ends, or a test that needs a higher limit";
  // Also said here, in case the exception leaves through a destructor and ends the program.
  std::fprintf(stderr, "%s\n", what.c_str());
  throw VirtualTimeExhausted(what);
}

void Host::RedrawWindow(const platform::Rect* area, unsigned /*flags*/) {
  // Recorded before the hook runs, so onRepaint already finds this repaint in the list.
  repaints.push_back({nowMs_, area ? std::optional(*area) : std::nullopt, probe ? probe() : 0});
  if (onRepaint) onRepaint(area);
}

void Host::SetCursor(platform::Cursor cursor) {
  cursor_ = cursor;
  cursors.push_back({nowMs_, cursor});
}

void Host::StartThread(std::function<void()> work) {
  // Counted before the work runs, so inline work sees itself included.
  ++threadsStarted;
  if (runThreadsInline) {
    work();
  } else {
    pendingThreads.push_back(std::move(work));
  }
}

void Host::SendCommand(int id) {
  commands.push_back(id);
  const platform::CommandRouter router([this] {
    return platform::CommandRouter::Chain{dynamic_cast<platform::CommandTarget*>(view_), application};
  });
  router.Execute(id);
}

int Host::MessageBox(std::string_view text, unsigned type) {
  boxes.push_back({nowMs_, std::string(text), type});
  ++openModals_;
  if (onMessageBox) onMessageBox(boxes.back());
  --openModals_;
  OnModalEnded();
  return platform::kIdOk;
}

int Host::RunModal(platform::Dialog& dialog) {
  ++dialogsRun;
  ++openModals_;
  const int result = onDialog ? onDialog(dialog) : platform::kIdCancel;
  --openModals_;
  OnModalEnded();
  return result;
}

void Host::OnModalEnded() {
  // For a box opened from a dialog, the box's end leaves the count at 1 and says nothing; the
  // dialog's end brings it to 0 and tells the view.
  if (openModals_ > 0) return;  // the view is still under another one
  pointerNotices.push_back({nowMs_, pointer});
  if (view_) view_->PointerSettled(pointer);
}

Sound::Sound() : previous_(platform::GetSoundOutput()) { platform::SetSoundOutput(this); }

Sound::~Sound() {
  if (platform::GetSoundOutput() == this) platform::SetSoundOutput(previous_);
}

// The lock lets real worker threads record calls while the test reads copies of the lists.
void Sound::Stop() {
  std::lock_guard lock(mutex_);
  calls_.push_back({false, 0});
}

void Sound::PlayResource(int id) {
  std::lock_guard lock(mutex_);
  calls_.push_back({true, id});
  // One entry per play and none for stops, taken under the same lock as the call itself.
  kept_at_plays_.push_back(keeping_);
}

void Sound::KeepReady(bool keep) {
  std::lock_guard lock(mutex_);
  keeping_ = keep;
  keep_calls_.push_back(keep);
}

std::vector<bool> Sound::KeepReadyCalls() const {
  std::lock_guard lock(mutex_);
  return keep_calls_;
}

std::vector<bool> Sound::KeptAtPlays() const {
  std::lock_guard lock(mutex_);
  return kept_at_plays_;
}

void Sound::Prepare() {
  std::lock_guard lock(mutex_);
  ++prepares_;
}

int Sound::Prepares() const {
  std::lock_guard lock(mutex_);
  return prepares_;
}

std::vector<Sound::Call> Sound::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// The current keep-ready wish survives, so a play after Clear still records whether the output was
// being kept.
void Sound::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  prepares_ = 0;
  keep_calls_.clear();
  kept_at_plays_.clear();
}

}  // namespace fake
