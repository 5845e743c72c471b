// A platform that runs in virtual time and records what the game asked of it, for the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/artwork.h"
#include "platform/commands.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/modal.h"
#include "platform/sound_output.h"
#include "platform/view.h"

namespace fake {

struct Repaint {
  std::int64_t timeMs;
  std::optional<platform::Rect> area;  // nullopt: the whole view
  int probe;                           // what the test's probe returned at the repaint (say, the lit lamp)
};

struct CursorChange {
  std::int64_t timeMs;
  platform::Cursor cursor;
};

struct Box {
  std::int64_t timeMs;
  std::string text;
  unsigned type;
};

// The view told where the pointer was as the last open box or dialog ended.
struct PointerNotice {
  std::int64_t timeMs;
  platform::Point pointer;
};

// A message the view had a screen reader say.
struct Announcement {
  std::int64_t timeMs;
  std::string text;
  friend bool operator==(const Announcement&, const Announcement&) = default;
};

struct TimerCall {
  std::int64_t timeMs;
  bool start;  // false: stopped
  int id;
  unsigned periodMs;
};

// Virtual time one test may spend on one host. The longest test apart from the soaks needs about a
// quarter of it; a wait that never ends reaches it in a fraction of a second of real time.
inline constexpr std::int64_t kVirtualTimeLimitMs = 3600 * 1000;

// Thrown by the host when a test has spent its virtual time, so a spinning wait ends the test as a
// failure (gtest reports the exception with its message) instead of sleeping without end.
class VirtualTimeExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Host : public platform::ViewHost, public platform::ModalUi {
 public:
  Host();
  ~Host() override;

  // The view whose OnTimer the clock drives.
  void SetView(platform::View* view) { view_ = view; }

  // --- virtual time ---
  std::int64_t Now() const { return nowMs_; }
  // Moves the clock on by `ms`, firing every timer that falls due on the way, in order.
  void Advance(std::int64_t ms);
  // Fires timers until `done` holds or `limitMs` of virtual time have passed; true if it holds.
  bool RunUntil(const std::function<bool()>& done, std::int64_t limitMs = 600000);
  // The virtual time this host may spend; a soak that plays for days of it raises the limit.
  std::int64_t virtualTimeLimitMs = kVirtualTimeLimitMs;
  bool TimerRunning(int id) const { return timers_.count(id) != 0; }
  unsigned TimerPeriod(int id) const { return timers_.at(id).periodMs; }

  // --- what happened ---
  std::vector<Repaint> repaints;
  std::vector<CursorChange> cursors;
  std::vector<Box> boxes;
  std::vector<TimerCall> timerCalls;
  std::vector<std::int64_t> sleeps;  // their lengths
  std::vector<int> commands;
  std::vector<PointerNotice> pointerNotices;
  std::vector<Announcement> announcements;
  int dialogsRun = 0;
  platform::Cursor CurrentCursor() const { return cursor_; }
  void ClearRecords();

  // --- how the test answers ---
  std::function<int()> probe;                            // recorded with each repaint
  std::function<void(const platform::Rect*)> onRepaint;  // runs at each repaint
  std::function<void(const Box&)> onMessageBox;          // runs while a box is "open"
  std::function<int(platform::Dialog&)> onDialog;        // answers a modal dialog
  bool runThreadsInline = true;                          // else threads wait in pendingThreads
  std::vector<std::function<void()>> pendingThreads;
  int threadsStarted = 0;
  void RunPendingThreads();
  std::int64_t epochSeconds = 1700000000;
  platform::Rect client{0, 0, kClientWidth, kClientHeight};
  // Where the pointer is when a box or dialog ends, in client coordinates; off the view unless a
  // test puts it there.
  platform::Point pointer{-1, -1};
  // Where a sent command goes when the view has no handler for it, as the real frame offers it to
  // the application object last; none unless a test sets one.
  platform::CommandTarget* application = nullptr;

  // ViewHost
  int SetTimer(int id, unsigned periodMs) override;
  void KillTimer(int id) override;
  void Sleep(unsigned ms) override;
  void RedrawWindow(const platform::Rect* area, unsigned flags) override;
  void SetCursor(platform::Cursor cursor) override;
  platform::Rect ClientRect() const override { return client; }
  void StartThread(std::function<void()> work) override;
  std::int64_t Time() const override { return epochSeconds + nowMs_ / 1000; }
  // Records the command and offers it along the chain a main frame has: the view, then the
  // application object.
  void SendCommand(int id) override;
  void Announce(const std::string& text) override { announcements.push_back({nowMs_, text}); }

  // ModalUi
  int MessageBox(std::string_view text, unsigned type) override;
  int RunModal(platform::Dialog& dialog) override;

 private:
  struct Timer {
    unsigned periodMs;
    std::int64_t dueMs;
  };
  platform::View* view_ = nullptr;
  std::int64_t nowMs_ = 0;
  // Sleeps of no length, each counted as a millisecond against the limit, so spinning on them ends too.
  std::int64_t emptySleeps_ = 0;
  // Throws VirtualTimeExhausted once the clock (with the empty sleeps) is past the limit.
  void CheckLimit() const;
  std::map<int, Timer> timers_;
  platform::Cursor cursor_ = platform::Cursor::Arrow;
  int openModals_ = 0;  // boxes and dialogs open now, one inside the other
  // As the main window does when a box or dialog over it ends.
  void OnModalEnded();
  platform::ModalUi* previousUi_;
};

// Sound output that records stops and plays; plays return at once. Installed while it lives.
class Sound : public platform::SoundOutput {
 public:
  Sound();
  ~Sound() override;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  struct Call {
    bool play;  // false: stop
    int id;
    friend bool operator==(const Call&, const Call&) = default;
  };
  void Stop() override;
  void PlayResource(int id) override;
  void Prepare() override;
  void KeepReady(bool keep) override;
  std::vector<Call> Calls() const;
  // How many times Prepare was called; plays and stops are in Calls.
  int Prepares() const;
  // Each KeepReady's wish in turn, and for each play whether the output was being kept ready.
  std::vector<bool> KeepReadyCalls() const;
  std::vector<bool> KeptAtPlays() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  int prepares_ = 0;
  bool keeping_ = false;
  std::vector<bool> keep_calls_;
  std::vector<bool> kept_at_plays_;
  platform::SoundOutput* previous_;
};

}  // namespace fake
