// What a view asks of its window and of time: timers, the blocking sleep, repaints, cursors, threads,
// commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

namespace platform {

enum class Cursor { Arrow, Wait, Cross };

// Redraw flags, as a view asks for them: invalidate, erase the background first, paint before returning.
enum RedrawFlags : unsigned {
  kRedrawInvalidate = 1u << 0,
  kRedrawErase = 1u << 1,
  kRedrawUpdateNow = 1u << 2,
};

class ViewHost {
 public:
  virtual ~ViewHost() = default;

  // One timer per id: starting a running id restarts its period. Ticks arrive at View::OnTimer(id).
  // Returns the id, or 0 when no timer could be made.
  virtual int SetTimer(int id, unsigned periodMs) = 0;
  // Stopping an id that does not run does nothing.
  virtual void KillTimer(int id) = 0;
  // Blocks the user-interface thread; input arriving meanwhile is handled afterwards, in order.
  virtual void Sleep(unsigned ms) = 0;
  // Repaints the whole client area (area == nullptr) or one rectangle of it, per `flags`.
  virtual void RedrawWindow(const Rect* area, unsigned flags) = 0;
  virtual void SetCursor(Cursor cursor) = 0;
  virtual Rect ClientRect() const = 0;
  // Runs `work` at once on a worker thread of its own, which the caller does not join.
  virtual void StartThread(std::function<void()> work) = 0;
  // Seconds since the epoch, as the C library's time() gives them.
  virtual std::int64_t Time() const = 0;
  // Offers command `id` along the window's command chain, as its menu item would: carried out by the
  // first target that binds it, and only while its update rule leaves it enabled.
  virtual void SendCommand(int id) = 0;
  // Tells a running screen reader a short message for the player now ("Your turn"). Nothing is
  // shown, played or timed by it; with no assistive technology listening it does nothing.
  virtual void Announce(const std::string& /*text*/) {}
};

}  // namespace platform
